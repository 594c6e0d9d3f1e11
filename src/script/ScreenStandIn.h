#pragma once

#include <string>

#include "engine/object/Component.h"

// Stands in for a screen an event script opens before that screen exists (the
// monster box, the lab, the shop, the ending): it stays a moment, then closes
// the way the real screen will — it clears the flags the screen owns and
// unloads its own scene, or hands over to the scene it names — so a script
// waiting on the screen goes on.
class ScreenStandIn : public Component {
public:
    int frames = 90;
    // Cleared on closing: the menu flag (box, lab, shop) and the shop flag.
    bool clearMenueFlag = true;
    bool clearShopFlag = false;
    // Where the ending returns the player: the camera scene, then this map with
    // the player at `position`. Empty: the stand-in unloads its own scene.
    std::string returnMap;
    Vec3 position;

protected:
    void start() override;

private:
    Routine run();
};

#pragma once

#include <string>

#include "engine/object/Component.h"

// Stands in for a screen that does not exist yet (the field menu, the monster
// box, the lab, the shop, the ending): it stays a moment, then closes the way
// the real screen will — it clears the flags the screen owns, makes the map
// named in SysDB.sceneName active again and unloads its own scene, or hands
// over to the scene it names — so the field, or a script waiting on the
// screen, goes on.
class ScreenStandIn : public Component {
public:
    int frames = 90;
    // The field menu raises the menu and event flags itself as it opens (the
    // box, lab and shop find them raised by the script that opened them) and
    // clears both as it closes.
    bool opensMenu = false;
    // After `frames`, waits for a tap or the Z key before closing, as the menu
    // waits for its close button; otherwise it closes by itself.
    bool waitForTap = false;
    // Cleared on closing: the menu flag (box, lab, shop) and the shop flag.
    bool clearMenueFlag = true;
    bool clearShopFlag = false;
    // Where the ending returns the player: the camera scene, then this map with
    // the player at `position`. Empty: the stand-in unloads its own scene.
    std::string returnMap;
    Vec3 position;

protected:
    void awake() override;
    void start() override;

private:
    Routine run();
};

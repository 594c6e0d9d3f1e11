#pragma once

#include "engine/object/Component.h"

class Text;

// Stands in for the battle until it exists: shows the enemy group that was
// drawn, then ends the battle as a won one after a moment, so the field comes
// back as it does after a real battle.
class BattleStandIn : public Component {
public:
    // How long the stand-in lasts.
    int frames = 90;
    // Shows the IDs of the enemy group (optional).
    Text* groupText = nullptr;

protected:
    void start() override;

private:
    Routine run();
};

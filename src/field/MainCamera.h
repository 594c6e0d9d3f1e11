#pragma once

#include "data/BattleDB.h"
#include "engine/core/Vec.h"
#include "engine/object/Component.h"

// On "Main Camera": follows the player after every frame's updates (unless a
// script has detached the camera), carries the registered sky along, and lifts
// the black cover shortly after the field appears.
class MainCamera : public Component {
public:
    GameObject* player = nullptr;
    // The black cover "black" under the child "Advertisement".
    GameObject* canvas = nullptr;
    Vec3 cameraPosition;
    GameObject* skyBack = nullptr;
    GameObject* playerT = nullptr;
    int sx = 0;
    int sy = 0;
    int ssg = 0;
    BattleDB* batDB = nullptr;

    // The player sits this far above the centre of the view: the lower part of
    // the portrait screen is taken by the touch pad and the windows.
    static constexpr float kPlayerAboveCentre = 5.0f;
    // The sky hangs this far above the follow position.
    static constexpr float kSkyAbove = 6.0f;

    void skySet(GameObject* sky, int x, int y, int sg);
    Routine fade();

    // Where the camera goes for the player's current position.
    Vec3 followPosition() const;

protected:
    void awake() override;
    void lateUpdate() override;
};

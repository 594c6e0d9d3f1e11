#pragma once

#include "engine/core/Vec.h"
#include "engine/object/Component.h"

// The darkness overlay of a dark map: it stays centred on the player while the
// player is in the dark part of the map, and is left behind elsewhere.
class DarkMask : public Component {
public:
    GameObject* player = nullptr;
    Vec3 pos;

    // The dark part of its map (the same region as the dark map's music).
    static bool inDarkRegion(Vec3 at) { return at.y > 30.0f || at.x < -47.0f; }

protected:
    void awake() override;
    void update() override;
};

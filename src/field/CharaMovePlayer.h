#pragma once

#include "engine/core/Vec.h"

class GameObject;

// What characters need of the player's movement: the way it last walked, and
// turning it toward someone it talks to.
class CharaMovePlayer {
public:
    virtual ~CharaMovePlayer() = default;
    virtual Vec2 facing() const = 0;
    virtual void face(Vec2 dire) = 0;
};

// The player's side of that, from the components of the object "Player"; null
// when it has none.
CharaMovePlayer* charaMovePlayerOf(GameObject& player);

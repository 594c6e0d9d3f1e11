#pragma once

#include "engine/object/Component.h"

class BoxCollider2D;
class CharaMove;
class CircleCollider2D;
class EventExist;
class Hasu;
class Sprite;
class SpriteRenderer;

// A map object with two looks chosen by its event flag (<= 0 the first, > 0 the
// second): type 0 is wood that becomes a bouncing mushroom, type 1 a lotus leaf
// that is absent or present. Scripts that switch the look also set the flag, so
// the look survives leaving the map.
class MushRoom : public Component {
public:
    static constexpr int kWoodOrMushroom = 0;
    static constexpr int kLotusLeaf = 1;
    static constexpr int kMushroomOrder = 9;
    static constexpr int kWoodOrder = 10;

    // Editor fields.
    Sprite* mush = nullptr;  // the mushroom, or the leaf
    Sprite* wood = nullptr;  // the wood, or the empty water
    int type = kWoodOrMushroom;

    // Working state.
    BoxCollider2D* box = nullptr;
    CircleCollider2D* cir = nullptr;
    SpriteRenderer* sp = nullptr;
    GameObject* tra = nullptr;
    CharaMove* cha = nullptr;
    EventExist* flag = nullptr;
    Hasu* hasu = nullptr;
    GameObject* shade = nullptr;
    GameObject* wave = nullptr;

    // Stepping on the mushroom runs its bounce script; the wood is solid and talks.
    void ToMushroom();
    void ToWood();
    void ToHasu();
    void ToNotHasu();

protected:
    void start() override;

private:
    void findParts();
};

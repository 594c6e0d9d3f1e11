/*
 * Converts movement vectors to the animator's eight facing numbers and turns the player's figure.
 * playerDirection takes a vector, playerRotation steps from the current facing, and
 * faceWhileMoving feeds playerDirection on each moving step. All of them keep direction_ in line
 * with the animator.
 */
#include "field/PlayerMoveFacing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "field/PlayerMove.h"

int directionNumber(Vec2 v) {
    const float a = std::atan2(v.y, v.x) * (180.0f / 3.14159265f);
    // Left straddles the seam at 180 degrees, so it needs two tests. The rest run upward by angle,
    // each relying on the earlier ones: (1, 1) gives 45 degrees, hence 8.
    if (a >= 157.5f || a < -157.5f) return 4;
    if (a < -112.5f) return 1;
    if (a < -67.5f) return 2;
    if (a < -22.5f) return 3;
    if (a < 22.5f) return 5;
    if (a < 67.5f) return 8;
    if (a < 112.5f) return 7;
    return 6;
}

int turnedDirection(int direction, bool clockwise) {
    // Indexed by the current facing; following the entries from 1 gives 4, 6, 7, 8, 5, 3, 2 and
    // back to 1.
    static constexpr std::array<int, 9> kClockwise{1, 4, 1, 2, 6, 3, 7, 8, 5};
    static constexpr std::array<int, 9> kAnticlockwise{1, 2, 3, 5, 1, 8, 4, 6, 7};
    if (direction < 0 || direction > 8) return 1;
    return clockwise ? kClockwise[static_cast<size_t>(direction)] : kAnticlockwise[static_cast<size_t>(direction)];
}


void PlayerMove::playerDirection(Vec2 dire) {
    if (!Anim) Anim = gameObject().getComponent<Animator>();
    const int d = directionNumber(dire);
    if (Anim) {
        Anim->setInteger("moving", 1);
        if (Anim->getInteger("direction") != d) Anim->setInteger("direction", d);
    }
    direction_ = d;
}

void PlayerMove::playerRotation(bool clock) {
    if (!Anim) Anim = gameObject().getComponent<Animator>();
    // The animator's value wins over direction_ when there is an animator.
    const int current = Anim ? Anim->getInteger("direction") : direction_;
    const int d = turnedDirection(current, clock);
    if (Anim) {
        Anim->setInteger("moving", 1);
        Anim->setInteger("direction", d);
    }
    direction_ = d;
}

// A skater may turn the figure round to slide backwards; the turn takes a few steps.
void PlayerMove::faceWhileMoving(Vec2 v) {
    Vec2 facing = v;
    if (Skate) {
        // At 10 degrees per moving step a full turn takes 18 steps.
        skateDir = std::clamp(skateDir + (backSkate ? 10 : -10), 0, 180);
        const float a = static_cast<float>(skateDir) * (3.14159265f / 180.0f);
        const float c = std::cos(a), s = std::sin(a);
        facing = {v.x * c - v.y * s, v.x * s + v.y * c};
    }
    playerDirection(facing);
    AnimFlag = true;
    // Stores the real movement, not the turned figure: a skater sliding right backwards shows
    // facing 4 while dir still points right.
    dir = v;
}

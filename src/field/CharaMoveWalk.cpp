// How a field character moves every physics step: wandering, chasing, turning
// on the spot, standing still during events, and moves asked for by scripts.
#include <cmath>
#include <numbers>

#include "data/SysDB.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "field/CharaMove.h"

namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kCircleTurn = 0.25f;  // radians of facing per step when circling
}  // namespace

void CharaMove::fixedUpdate() {
    // Drawn every step, used or not, so the sequence does not depend on the mode.
    const float u = Random::global().value01();
    if (notCharacter) return;
    Vec2 v = stepVelocity(u);
    if (v.x != 0.0f || v.y != 0.0f) {
        v = v * (speed / v.length());
        if (Anim) Anim->speed = speed * 1.25f;
        charaDirection(v);
    } else if (Anim) {
        Anim->speed = 0.0f;
        Anim->setInteger("moving", 0);
    }
    charaVelocity = v;
    // Circling turns the figure on the spot; it never travels.
    if (customMove == 1) charaVelocity = {};
    if (charaVelocity.x != 0.0f || charaVelocity.y != 0.0f) moveBy(charaVelocity);
}

Vec2 CharaMove::stepVelocity(float u) {
    Vec2 v = charaVelocity;
    if (chase) {
        if (colliPlayer || !chaseTarget)
            v = {};
        else
            v = (chaseTarget->position() - gameObject().position()).xy();
    }
    if (random) {
        moveTime += 1.0f;
        if (moveTime > movePase + restPase) {
            moveTime = 0.0f;
            v = {std::cos(kTwoPi * u), std::sin(kTwoPi * u)};
        } else if (moveTime > movePase) {
            v = {};
        }
    }
    if (customMove == 1) {
        moveTime += 1.0f;
        v = {std::cos(moveTime * kCircleTurn), std::sin(moveTime * kCircleTurn)};
    }
    if (SysDB.eventFlag && customMove != 1) v = {};
    if (EventMove.x != 0.0f || EventMove.y != 0.0f || EventMove.z != 0.0f) {
        v = EventMove.xy();
        stop = true;
    } else if (stop) {
        v = {};
        stop = false;
    }
    return v;
}

// Through the body when there is one, so walls stop the character.
void CharaMove::moveBy(Vec2 delta) {
    if (auto* body = gameObject().getComponent<Rigidbody2D>(); body && body->isActiveAndEnabled()) {
        body->moveAndSlide(delta);
        return;
    }
    gameObject().setPosition(gameObject().position() + Vec3{delta});
}

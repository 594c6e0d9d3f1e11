/*
 * Ends a figure's attack and fades the figure when it falls or is revived. The animator's
 * "attackFinish" event clears the attack parameter and the flag shared through SysDB, while death
 * and life each start a routine that waits 20 frames and then recolours the picture and its
 * "shade" over 30.
 */
#include "battle/Monster.h"

#include "battle/PictureColor.h"
#include "data/SysDB.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClipField.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/ComponentRegistry.h"

namespace {
const auto registration = ComponentType<Monster>("Monster")
                              .field("AttackDelay", &Monster::AttackDelay)
                              .field("AttackEffect", &Monster::AttackEffect)
                              .field("AttackSE", &Monster::AttackSE);
}  // namespace

void Monster::awake() {
    if (auto* animator = gameObject().getComponent<Animator>())
        animator->addEventListener("attackFinish", lifeToken(), [this] { attackFinish(); });
}

void Monster::attackFinish() {
    if (auto* animator = gameObject().getComponent<Animator>()) animator->setBool("attack", false);
    // Stands outside the animator check, so the shared flag drops even for a figure without one.
    SysDB.animationFlag = false;
}

// Fall and revival are separate routines on purpose: when both run, the one
// started later finishes later and leaves its colour.
void Monster::death() { startRoutine(vanish()); }
void Monster::life() { startRoutine(appear()); }

void Monster::colorFigure(float alpha) {
    const Color c{1, 1, 1, alpha};
    setPictureColor(gameObject(), c);
    if (GameObject* shade = gameObject().findChild("shade")) setPictureColor(*shade, c);
}

Routine Monster::vanish() {
    co_await frames(20);
    for (int i = 1; i <= 30; ++i) {
        // Alpha goes from 29/30 to exactly 0 on the last step.
        colorFigure(static_cast<float>(30 - i) / 30.0f);
        co_await nextFrame();
    }
}

Routine Monster::appear() {
    co_await frames(20);
    for (int i = 1; i <= 30; ++i) {
        // The last step is 30/30, which leaves the figure fully opaque.
        colorFigure(static_cast<float>(i) / 30.0f);
        co_await nextFrame();
    }
}

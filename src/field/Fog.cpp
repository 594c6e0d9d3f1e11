/*
 * Sets the layer's position each frame from the start stored in awake(), so rounding errors don't
 * build up.
 */
#include "field/Fog.h"

#include "engine/object/GameObject.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/ComponentRegistry.h"

namespace {
const auto registration = ComponentType<Fog>("Fog").field("speed", &Fog::speed);
}  // namespace

void Fog::awake() {
    trans = &gameObject();
    pos = trans->position();
    aim = kDrift;
    // Started last, because drift() uses trans, pos and aim.
    startRoutine(drift());
}

Routine Fog::drift() {
    for (;;) {
        // A cycle of no frames would spin without ever yielding.
        if (speed <= 0) co_return;
        for (int i = 0; i < speed; ++i) {
            // At speed 1000, step 500 is offset by (10, -7.5).
            trans->setPosition(pos + aim * (static_cast<float>(i) / static_cast<float>(speed)));
            co_await nextFrame();
        }
    }
}

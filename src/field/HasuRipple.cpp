/*
 * Runs one coroutine per ripple that scales the object from its starting size toward `grow` times
 * that size while its alpha falls toward zero, then destroys the object.
 */
#include "field/HasuRipple.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/ComponentRegistry.h"

namespace {
const auto registration = ComponentType<HasuRipple>("HasuRipple")
                              .field("lifetime", &HasuRipple::lifetime)
                              .field("grow", &HasuRipple::grow);
}  // namespace

void HasuRipple::start() { startRoutine(spread()); }

Routine HasuRipple::spread() {
    // At least one frame, so the division below never has a zero divisor.
    const int64_t total = std::max<int64_t>(1, framesForSeconds(std::clamp(lifetime, 0.0f, 60.0f)));
    const float growBy = std::clamp(grow, 0.1f, 10.0f);
    auto* renderer = gameObject().getComponent<SpriteRenderer>();
    const float alpha = renderer ? renderer->color.a : 1.0f;
    const Vec3 scale = gameObject().localScale();
    for (int64_t i = 0; i < total; ++i) {
        // Stays below 1: with 4 frames it ends at 0.75, so `grow` 1.8 gives a last scale of 1.6.
        const float done = static_cast<float>(i) / static_cast<float>(total);
        gameObject().setLocalScale(scale * (1.0f + (growBy - 1.0f) * done));
        if (renderer) renderer->color.a = alpha * (1.0f - done);
        co_await nextFrame();
    }
    world().destroy(&gameObject());
}

/*
 * Runs a per-frame routine that holds a print's opacity, fades it and then destroys the object.
 */
#include "field/PlayerMoveFootprintFade.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/ComponentRegistry.h"

namespace {
const auto registration = ComponentType<FootprintFade>("FootprintFade").field("lifetime", &FootprintFade::lifetime);
}  // namespace

void FootprintFade::start() { startRoutine(fadeAway()); }

Routine FootprintFade::fadeAway() {
    // Limits the lifetime to between 0 and 600 seconds before it becomes a frame count.
    const int64_t total = framesForSeconds(std::clamp(lifetime, 0.0f, 600.0f));
    auto* renderer = gameObject().getComponent<SpriteRenderer>();
    const float alpha = renderer ? renderer->color.a : 1.0f;
    for (int64_t i = 0; i < total; ++i) {
        if (renderer) {
            const float left = static_cast<float>(total - i) / static_cast<float>(total);
            // Scales the sprite's own starting alpha: of 100 frames, frame 50 still has all of it
            // and frame 75 has half.
            renderer->color.a = alpha * std::min(1.0f, 2.0f * left);
        }
        co_await nextFrame();
    }
    world().destroy(&gameObject());
}

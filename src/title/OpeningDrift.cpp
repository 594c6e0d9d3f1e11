/*
 * Moves and scales an object along an ease-out curve each time it is enabled, starting from the
 * position and scale saved in awake().
 */
#include "title/OpeningDrift.h"

#include "engine/object/GameObject.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/ComponentRegistry.h"

namespace {
const auto registration = ComponentType<OpeningDrift>("OpeningDrift")
                              .field("offset", &OpeningDrift::offset)
                              .field("frames", &OpeningDrift::frames)
                              .field("endScale", &OpeningDrift::endScale);
}  // namespace

void OpeningDrift::awake() {
    home_ = gameObject().localPosition();
    homeScale_ = gameObject().localScale();
}

void OpeningDrift::onEnable() { startRoutine(drift()); }

Routine OpeningDrift::drift() {
    GameObject& o = gameObject();
    // Zero or negative frames count as 1, which keeps the division below valid.
    const int total = frames > 0 ? frames : 1;
    for (int f = 0; f <= total; ++f) {
        const float t = static_cast<float>(f) / static_cast<float>(total);
        // Fast first, slow at the end: halfway, t = 0.5 gives 0.75 of the way.
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        o.setLocalPosition(home_ + offset * eased);
        o.setLocalScale(homeScale_ * (1.0f + (endScale - 1.0f) * eased));
        co_await nextFrame();
    }
}

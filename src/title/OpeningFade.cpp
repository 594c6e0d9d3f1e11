/*
 * Fades an object's graphics in, holds them and fades them out when it is enabled. awake() records
 * the graphics on the object and below it, each with its own alpha, and setOpacity() scales those
 * alphas, so play() works with one factor from 0 to 1.
 */
#include "title/OpeningFade.h"

#include "engine/object/GameObject.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiGraphic.h"

namespace {
const auto registration = ComponentType<OpeningFade>("OpeningFade")
                              .field("afterHidden", &OpeningFade::afterHidden)
                              .field("delay", &OpeningFade::delay)
                              .field("fadeFrames", &OpeningFade::fadeFrames)
                              .field("holdFrames", &OpeningFade::holdFrames)
                              .field("once", &OpeningFade::once);

void collect(GameObject& o, std::vector<UiGraphic*>& out) {
    for (const auto& c : o.components())
        if (auto* g = dynamic_cast<UiGraphic*>(c.get())) out.push_back(g);
    for (const auto& child : o.children()) collect(*child, out);
}
}  // namespace

void OpeningFade::awake() {
    std::vector<UiGraphic*> graphics;
    collect(gameObject(), graphics);
    for (UiGraphic* g : graphics) parts_.push_back({g, g->color.a});
}

void OpeningFade::setOpacity(float k) {
    // Scaling the recorded alpha keeps a half-transparent part in proportion: 0.5 at k = 0.5 gives
    // 0.25.
    for (auto& p : parts_) p.graphic->color.a = p.alpha * k;
}

void OpeningFade::onEnable() {
    // Hidden before the test of once, so a repeated showing stays invisible.
    setOpacity(0.0f);
    if (once && played_) return;
    startRoutine(play());
}

Routine OpeningFade::play() {
    if (afterHidden) {
        GameObject* cover = afterHidden;
        co_await until([cover] { return !cover->activeInHierarchy(); });
    }
    co_await frames(delay);
    // Set after the waits: a showing counts for once when its fade starts.
    played_ = true;
    const int fade = fadeFrames > 0 ? fadeFrames : 1;
    for (int f = 1; f <= fade; ++f) {
        setOpacity(static_cast<float>(f) / static_cast<float>(fade));
        co_await nextFrame();
    }
    co_await frames(holdFrames);
    // Starts one step below full, which the hold has just shown.
    for (int f = fade - 1; f >= 0; --f) {
        setOpacity(static_cast<float>(f) / static_cast<float>(fade));
        co_await nextFrame();
    }
}

/*
 * Draws the touch pad from the same pointerVector test that steers the player, so the picture
 * agrees with the steering areas. Each frame it works out whether the pointer is on the pad, on
 * the map or neither, then places the knob, tints the pad and shows or hides the mark. knobAt_
 * carries the knob's place between frames.
 */
#include "field/PlayerMovePad.h"

#include <algorithm>

#include "data/SysDB.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "field/FieldCanvas.h"
#include "field/PlayerMoveInput.h"

namespace {
const auto registration = ComponentType<TouchPadView>("TouchPadView")
                              .field("ring", &TouchPadView::ring)
                              .field("knob", &TouchPadView::knob)
                              .field("mark", &TouchPadView::mark)
                              .field("easeBack", &TouchPadView::easeBack);

// Canvas units (origin bottom-left) to the canvas object's own space (origin centre).
constexpr Vec2 kCanvasCentre{414.0f, 737.5f};
// The canvas point (414, 1000) becomes (0, 262.5).
Vec3 local(Vec2 canvasPoint) { return Vec3(canvasPoint - kCanvasCentre); }

constexpr float kIdleAlpha = 0.55f;
constexpr float kHeldAlpha = 0.9f;
constexpr float kBusyAlpha = 0.2f;
}  // namespace

void TouchPadView::start() {
    knobAt_ = FieldCanvas::kPadCentre;
    if (ring) ring->setLocalPosition(local(FieldCanvas::kPadCentre));
    if (knob) knob->setLocalPosition(local(knobAt_));
    if (mark) mark->setActive(false);
}

void TouchPadView::tint(GameObject* o, float alpha) {
    if (!o) return;
    if (auto* image = o->getComponent<Image>()) image->color.a = alpha;
}

void TouchPadView::update() {
    const Input& input = world().input();
    const bool busy = SysDB.eventFlag || SysDB.menueFlag || SysDB.battleFlag;
    std::optional<PlayerSteer::PointerSteer> steer;
    Vec2 p;
    // While an event, menu or battle runs, steer stays empty, so the knob eases home and the mark
    // hides even under a held finger.
    if (input.pointerHeld() && !busy) {
        p = FieldCanvas::fromScreen(input.pointerPosition());
        steer = PlayerSteer::pointerVector(p);
    }

    const bool onPad = steer && steer->onPad;
    if (onPad) {
        knobAt_ = p;
    } else {
        // With 0.35, a knob 100 units out is at 65 after one frame and 42.25 after two. The clamp
        // keeps it from overshooting the centre or drifting away.
        knobAt_ = knobAt_ + (FieldCanvas::kPadCentre - knobAt_) * std::clamp(easeBack, 0.0f, 1.0f);
    }
    if (knob) knob->setLocalPosition(local(knobAt_));

    const float alpha = busy ? kBusyAlpha : (onPad ? kHeldAlpha : kIdleAlpha);
    tint(ring, alpha);
    tint(knob, alpha);

    const bool onMap = steer && !steer->onPad;
    if (mark) {
        // Moved before it is activated, so the mark does not appear at its previous place.
        if (onMap) mark->setLocalPosition(local(p));
        if (mark->activeSelf() != onMap) mark->setActive(onMap);
    }
}

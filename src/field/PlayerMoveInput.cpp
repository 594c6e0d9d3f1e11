/*
 * Stateless helpers that turn keys and pointer positions into steering vectors, shared by the
 * player's movement and the pad display.
 */
#include "field/PlayerMoveInput.h"

#include "field/FieldCanvas.h"

namespace PlayerSteer {
namespace {
float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
}  // namespace

Vec2 keyVector(bool right, bool left, bool up, bool down) {
    return {static_cast<float>((right ? 1 : 0) - (left ? 1 : 0)), static_cast<float>((up ? 1 : 0) - (down ? 1 : 0))};
}

std::optional<PointerSteer> pointerVector(Vec2 p) {
    // Measured from the anchor, not the figure: a pointer at (414, 900) gives (0, -100) and steers
    // down.
    if (p.y > kMapAreaBottom) return PointerSteer{p - kMapAreaAnchor, false};
    if (distance(p, FieldCanvas::kPadCentre) <= FieldCanvas::kPadRadius)
        return PointerSteer{p - FieldCanvas::kPadCentre, true};
    return std::nullopt;
}

Vec2 unitOrZero(Vec2 v) {
    const float length = v.length();
    // Written as a negated test so that a NaN length also yields zero.
    if (!(length >= 1e-5f)) return {0.0f, 0.0f};
    return v * (1.0f / length);
}

bool inTalkBand(Vec2 p) {
    return p.y > kTalkBandBottom && p.y < kMapAreaBottom &&
           distance(p, FieldCanvas::kPadCentre) > FieldCanvas::kPadRadius;
}
}  // namespace PlayerSteer

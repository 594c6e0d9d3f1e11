/*
 * Converts pointer positions and tests them against the menu region.
 */
#include "field/FieldCanvas.h"

#include <cmath>

#include "engine/input/InputScriptPlayer.h"

namespace FieldCanvas {
Vec2 fromScreen(Vec2 screen) { return screenToCanvas(screen); }

bool opensMenu(Vec2 p) {
    if (!(p.y > 154.0f && p.y < 407.0f)) return false;
    const float dx = p.x - kPadCentre.x;
    const float dy = p.y - kPadCentre.y;
    // Below the pad counts too: (414, 200) is 207 from the centre.
    return std::sqrt(dx * dx + dy * dy) > kPadRadius;
}
}  // namespace FieldCanvas

#pragma once

#include "engine/core/Vec.h"

// The field's pointer regions, in canvas units with the origin at the
// bottom-left of the 828 x 1475 canvas.
namespace FieldCanvas {
// Centre and radius of the movement touch pad.
inline constexpr Vec2 kPadCentre{414.0f, 407.0f};
inline constexpr float kPadRadius = 200.0f;

// A pointer position in screen pixels to field canvas units.
Vec2 fromScreen(Vec2 screen);

// A release here opens the field menu: inside the band 154 < y < 407 and
// beside the touch pad.
bool opensMenu(Vec2 canvasPoint);
}  // namespace FieldCanvas

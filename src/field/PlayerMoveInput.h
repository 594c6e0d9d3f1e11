#pragma once

#include <optional>

#include "engine/core/Vec.h"

// How the held arrow keys and the pointer steer the player. Pointer points are in
// field canvas units (origin bottom-left of the 828 x 1475 canvas).
namespace PlayerSteer {
// Above this line the pointer is on the map: the player walks toward that side of
// the screen, seen from a point above the pad.
inline constexpr float kMapAreaBottom = 660.0f;
inline constexpr Vec2 kMapAreaAnchor{414.0f, 1000.0f};
// Below it, between the pad and the map, lies the band where a tap talks.
inline constexpr float kTalkBandBottom = 407.0f;

// -1, 0 or 1 per axis: opposite keys cancel.
Vec2 keyVector(bool right, bool left, bool up, bool down);

struct PointerSteer {
    Vec2 vector;
    // The drag is on the touch pad: its release must not open the menu.
    bool onPad = false;
};
// The steer of a held pointer, or nothing where the pointer does not steer (the
// keys then keep their say).
std::optional<PointerSteer> pointerVector(Vec2 canvasPoint);

// Unit length, or zero for a vector too short to have a direction.
Vec2 unitOrZero(Vec2 v);

// In the talk band beside the pad (also where a tap turns a skater round).
bool inTalkBand(Vec2 canvasPoint);
}  // namespace PlayerSteer

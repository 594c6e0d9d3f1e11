#pragma once

#include "engine/core/Vec.h"

// Facing numbers of field figures, as their animators read them:
//   6 7 8      up-left    up    up-right
//   4   5      left             right
//   1 2 3      down-left  down  down-right
// From the angle of a vector in 45-degree sectors centred on the eight
// directions; the zero vector faces right.
int directionNumber(Vec2 v);

// One step round the compass: clockwise on screen, or the other way. An unset
// facing (0) becomes down-left either way.
int turnedDirection(int direction, bool clockwise);

#pragma once

#include "engine/core/Vec.h"

// The eight facing numbers of field figures, from the angle of a vector:
// 1 down-left, 2 down, 3 down-right, 4 left, 5 right, 6 up-left, 7 up,
// 8 up-right. A zero vector faces right.
int charaDirectionNumber(Vec2 dire);

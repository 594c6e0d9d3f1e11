/*
 * Sorts a vector's angle into eight 45-degree sectors, half open so that a boundary such as 22.5
 * belongs to just one.
 */
#include "field/CharaMoveDirection.h"

#include <cmath>
#include <numbers>

int charaDirectionNumber(Vec2 dire) {
    const float a = std::atan2(dire.y, dire.x) * 180.0f / std::numbers::pi_v<float>;
    if (a >= -22.5f && a < 22.5f) return 5;
    if (a >= 22.5f && a < 67.5f) return 8;
    if (a >= 67.5f && a < 112.5f) return 7;
    if (a >= 112.5f && a < 157.5f) return 6;
    if (a >= -157.5f && a < -112.5f) return 1;
    if (a >= -112.5f && a < -67.5f) return 2;
    if (a >= -67.5f && a < -22.5f) return 3;
    // Left straddles the wrap at 180 degrees, so it takes what remains at both ends.
    return 4;
}

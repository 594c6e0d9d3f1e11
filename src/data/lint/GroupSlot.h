#pragma once

#include <cmath>

// The enemy ID in one slot of an encounter group: the float truncated to int,
// -1 for an empty slot. Huge values are clamped (still no enemy of that ID)
// rather than overflowing the conversion.
inline int enemyInSlot(float slot) {
    constexpr float huge = 1.0e9f;
    if (std::isnan(slot) || slot < 0.0f) return -1;
    return slot >= huge ? static_cast<int>(huge) : static_cast<int>(slot);
}

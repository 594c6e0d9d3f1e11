#pragma once

#include "engine/core/Screen.h"
#include "engine/core/Vec.h"

// The viewport (normalised) that shows the design canvas's shape on a screen of
// another shape: full width with bars above and below on taller screens, full
// height with bars left and right on wider ones.
inline constexpr float kDesignAspect = 1.7814009f;  // 1475 / 828, height over width

inline Rect aspectFitViewport(float screenWidth, float screenHeight, float design = kDesignAspect) {
    if (!(screenWidth > 0) || !(screenHeight > 0)) return {0, 0, 1, 1};
    const float r = screenHeight / screenWidth;
    if (r >= design) return {0, (1 - design / r) / 2, 1, design / r};
    return {(1 - r / design) / 2, 0, r / design, 1};
}

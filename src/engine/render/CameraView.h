#pragma once

#include "engine/core/Vec.h"

// One camera's mapping of world units onto the pixels of the frame being drawn.
// Target pixels have their origin at the top-left, as the renderer wants them.
struct CameraView {
    Vec2 center;              // world point at the middle of the viewport
    float halfHeight = 5.0f;  // world units from the centre to the top edge
    float halfWidth = 5.0f;
    Rect pixels;              // the viewport in target pixels, (x, y) = top-left corner
    float pixelsPerUnit = 1.0f;
    int layerMask = -1;

    Vec2 toPixels(Vec2 world) const {
        return {pixels.x + (world.x - (center.x - halfWidth)) * pixelsPerUnit,
                pixels.y + ((center.y + halfHeight) - world.y) * pixelsPerUnit};
    }
    // The world rectangle the viewport shows.
    Rect worldRect() const { return {center.x - halfWidth, center.y - halfHeight, 2 * halfWidth, 2 * halfHeight}; }
};

inline bool overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

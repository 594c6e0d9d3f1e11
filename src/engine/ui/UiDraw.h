#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vec.h"

class Canvas;
class GameObject;
class RenderTarget;

// Where one user-interface object lands in the frame being drawn, in target pixels
// (origin top-left): its centre and the half-extent vectors of its rectangle's
// x and y sides (rotation and mirroring included).
struct ScreenQuad {
    Vec2 centre;
    Vec2 halfX;
    Vec2 halfY;

    float width() const { return 2.0f * halfX.length(); }
    float height() const { return 2.0f * halfY.length(); }
    float angleDegrees() const;
    bool mirrored() const;
    Rect bounds() const;  // axis-aligned, top-left origin
};

// What a canvas element needs to draw itself.
class UiDraw {
public:
    UiDraw(RenderTarget& target, const Canvas& canvas) : target_(target), canvas_(canvas) {}

    RenderTarget& target() const { return target_; }
    const Canvas& canvas() const { return canvas_; }

    // World point to target pixels (origin top-left).
    Vec2 toPixels(Vec3 world) const;
    // The object's layout rectangle on screen.
    ScreenQuad quadOf(const GameObject& object) const;
    // Target pixels per canvas unit along x and y.
    Vec2 pixelsPerCanvasUnit() const;
    // Target pixels per unit of the object's own space, vertically.
    float pixelsPerLocalUnit(const GameObject& object) const;

    void fillQuad(const ScreenQuad& quad, Color color) const;

private:
    RenderTarget& target_;
    const Canvas& canvas_;
};

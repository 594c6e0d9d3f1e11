#pragma once

#include "engine/core/Vec.h"
#include "engine/object/Component.h"

// A user-interface surface of 828 x 1475 units (the design screen) with its origin
// at the centre. Drawn over the whole screen, its object sits at the screen centre
// in pixels with one unit = one design pixel, so the world position of anything on
// it is a screen position in pixels (origin bottom-left). Drawn by a camera, it
// fills that camera's view in the world, and screen points reach it through the
// camera. A canvas under another canvas is part of the outer one.
class Canvas : public Component {
public:
    static constexpr float kWidth = 828.0f;
    static constexpr float kHeight = 1475.0f;

    int sortingOrder = 0;          // canvases draw in ascending order, then in scene order
    GameObject* camera = nullptr;  // the object whose camera draws it; none = over the screen

    // False for a canvas nested in another one.
    bool isRoot() const;
    // Puts a root canvas's object where the screen or the camera's view says (the
    // screen size or the camera may have changed since the last frame).
    void refreshPlacement();

    // Between world positions and screen pixels (origin bottom-left) for what is
    // drawn on this canvas.
    Vec2 worldToScreen(Vec3 world) const;
    Vec3 screenToWorld(Vec2 screen) const;

protected:
    void awake() override { refreshPlacement(); }
    void onEnable() override { refreshPlacement(); }
};

// The root canvas an object is drawn on (itself included); nullptr off any canvas.
Canvas* rootCanvasOf(const GameObject& object);

#pragma once

#include "engine/core/Vec.h"

class GameObject;

// Hit rectangles of screen buttons, computed once when a screen starts.

// Canvas-local kind: the position of `obj` in the space of the canvas `canv`,
// with the accumulated scale of its ancestors as width and height. The pivot is
// the centre and nothing is rotated.
Rect ReRectPosition(const GameObject& obj, const GameObject& canv);
// The accumulated scale of `obj` itself and its ancestors below `canv`.
Vec2 ReRectScale(const GameObject& obj, const GameObject& canv);
// The button's rectangle in canvas-local units.
Rect canvasLocalButtonRect(const GameObject& obj, const GameObject& canv);

// Screen-pixel kind: the canvas is drawn over the screen, so a control's world
// position is in pixels.
Rect screenPixelButtonRect(const GameObject& obj);

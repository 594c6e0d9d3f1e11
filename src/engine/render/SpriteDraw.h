#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vec.h"
#include "engine/render/CameraView.h"

class RenderTarget;
class Sprite;

// Draws a sprite's whole picture over a world rectangle as a camera sees it, tinted,
// mirrored and turned (counter-clockwise degrees) about `pivot`, a world point.
// Sprite renderers and tile layers share it.
struct SpriteDrawing {
    Rect world;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    float rotation = 0.0f;
    Vec2 pivot;
};
void drawSprite(RenderTarget& target, const CameraView& view, const Sprite& sprite, const SpriteDrawing& how);

#pragma once

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShownRaster.h"

class Sprite;

// Draws a sprite at its object's position, rotation and scale, tinted by color
// (alpha included), mirrored about the pivot by flipX / flipY.
class SpriteRenderer : public Renderer {
public:
    Sprite* sprite = nullptr;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    std::optional<Rect> worldBounds() const override;
    void draw(const CameraView& view, RenderTarget& target) override;

    // The sprite's corners in the world: where it is drawn (also for tests and hit checks).
    Rect worldRect() const;

private:
    ShownRaster raster_;
};

#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

class Sprite;

// Draws the Tilemap on its object: each tile's picture (rule tiles as their
// neighbours choose, animated tiles at the world's time) over its cell, anchored
// at the cell's lower-left corner, tinted by color. sortingOrder places the layer
// among the world's renderers (layers drawn over the player have an order above 10);
// within one order, layers draw before sprites and in layer order. Disabled = not
// drawn; the layer's tiles still count (marker layers).
class TilemapRenderer : public Renderer {
public:
    Color color = Color::white();
    // Picture pixels per world unit (the map's tile width): one tile is one unit.
    float pixelsPerUnit = 32.0f;

    TilemapRenderer() = default;
    TilemapRenderer(const TilemapRenderer& other);

    float sortY() const override;
    void draw(const CameraView& view, RenderTarget& target) override;

private:
    Sprite* pictureOf(const std::string& path);
    std::unordered_map<std::string, Sprite*> pictures_;  // nullptr = could not be loaded
};

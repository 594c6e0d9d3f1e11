#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/tilemap/TileChunks.h"

class Sprite;
class Tilemap;

// Draws the Tilemap on its object: each tile's picture (rule tiles as their
// neighbours choose, animated tiles at the world's time) over its cell, anchored
// at the cell's lower-left corner, tinted by color. sortingOrder places the layer
// among the world's renderers (layers drawn over the player have an order above 10);
// within one order, layers draw before sprites and in layer order. Disabled = not
// drawn; the layer's tiles still count (marker layers).
//
// A layer without animated tiles is drawn once into chunk pictures of 4 x 4 cells
// at the size they are shown, and each frame copies those one to one; a changed
// tile redraws the chunks at once. A hidden layer (the field under a battle) lets
// its chunks go.
class TilemapRenderer : public Renderer {
public:
    Color color = Color::white();
    // Picture pixels per world unit (the map's tile width): one tile is one unit.
    float pixelsPerUnit = 32.0f;

    TilemapRenderer() = default;
    TilemapRenderer(const TilemapRenderer& other);

    float sortY() const override;
    void draw(const CameraView& view, RenderTarget& target) override;
    void onDisable() override;

    // Chunk pictures drawn so far (each is drawn again only when a tile changes).
    int chunksDrawn() const { return chunks_.drawn(); }
    long chunkPixels() const { return chunks_.heldPixels(); }

private:
    friend class TileChunks;
    Sprite* pictureOf(const std::string& path);
    // Draws the tiles of cells minX..maxX, minY..maxY into whatever `view` maps to.
    // With `intoChunk` a tile lands on an empty cell as it is (no blending), so the
    // chunk keeps the pictures' own transparency for when it is laid over the frame.
    void drawCells(const Tilemap& map, const CameraView& view, RenderTarget& target, int minX, int minY, int maxX,
                   int maxY, bool intoChunk);
    bool animated(const Tilemap& map);

    std::unordered_map<std::string, Sprite*> pictures_;  // nullptr = could not be loaded
    TileChunks chunks_;
    uint64_t animatedRevision_ = ~uint64_t{0};
    bool animated_ = false;
};

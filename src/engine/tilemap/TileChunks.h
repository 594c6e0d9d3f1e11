#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/CameraView.h"
#include "engine/tilemap/ChunkCover.h"
#include "engine/tilemap/Vec3Int.h"

class RenderTarget;
class TilemapRenderer;
class Tilemap;
struct SDL_Texture;

// The chunk pictures of one tile layer: 4 x 4 cells drawn once at the size they
// are shown, laid over the frame with one-to-one copies. They are drawn again when
// the layer changes (its revision), when the zoom changes, or for another target.
// Chunks long out of sight are let go.
class TileChunks {
public:
    // Small enough that the chunks over the frame hold little beyond it (a side of
    // 8 cells held 60 % more pixels than the frame shows, per opaque layer).
    static constexpr int kCells = 4;
    static constexpr float kMaxSide = 2048.0f;  // pixels; closer views draw tiles one by one

    TileChunks() = default;
    ~TileChunks();
    TileChunks(const TileChunks&) = delete;
    TileChunks& operator=(const TileChunks&) = delete;

    void draw(TilemapRenderer& layer, const Tilemap& map, const CameraView& view, RenderTarget& target,
              int64_t frame);
    int drawn() const { return drawn_; }
    // Pixels held by the chunk pictures kept now.
    long heldPixels() const;
    void clear();

private:
    struct Chunk {
        SDL_Texture* texture = nullptr;  // nullptr: no tile reaches it
        int width = 0;
        int height = 0;
        int64_t seen = 0;
        ChunkCover cover;  // what of the picture to lay over the frame, and how
        // Where each cover rectangle lies in `texture` when the picture was packed
        // (opaque first, then blended); empty: at its own place.
        std::vector<SDL_Point> packedAt;
    };
    // Swaps a mostly empty chunk's picture for one holding only its cover, or none.
    static void pack(Chunk& c, RenderTarget& target, const std::vector<uint32_t>& pixels);
    Chunk& chunkAt(TilemapRenderer& layer, const Tilemap& map, const CameraView& view, RenderTarget& target,
                   Vec3Int key);

    std::unordered_map<Vec3Int, Chunk> chunks_;
    RenderTarget* target_ = nullptr;
    uint64_t targetSerial_ = 0;
    uint64_t revision_ = ~uint64_t{0};
    float pixelsPerUnit_ = 0;
    int drawn_ = 0;
};

#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/object/Component.h"
#include "engine/tilemap/Tile.h"
#include "engine/tilemap/Vec3Int.h"

class Grid;
class TileSet;

// One tile layer: a sparse field of cells (x, y, z) that each hold a tile or
// nothing. Cells are relative to the layer's object, in the cell size of the Grid
// above it (1 x 1 world units without one). Storage is in 16 x 16 chunks, so
// negative and far-apart cells cost nothing in between.
class Tilemap : public Component {
public:
    // Per-cell picture transforms, as the editor stores them.
    enum Flags : uint8_t { FlipX = 1, FlipY = 2, FlipDiagonal = 4 };
    static constexpr int kChunkSize = 16;

    Tilemap() = default;
    Tilemap(const Tilemap& other);

    const Tile* getTile(Vec3Int cell) const;
    bool hasTile(Vec3Int cell) const { return getTile(cell) != nullptr; }
    uint8_t getTileFlags(Vec3Int cell) const;
    // nullptr clears the cell. The tile's set must stay alive while the map holds it
    // (tiles copied from this map or from sets passed to useTileSet do).
    void setTile(Vec3Int cell, const Tile* tile, uint8_t flags = 0);
    void clearAllTiles();

    size_t tileCount() const { return count_; }
    // Smallest box holding every used cell; false when the map is empty.
    bool usedBounds(Vec3Int& min, Vec3Int& max) const;
    // Grows with every change, so derived data (colliders) can tell it is stale.
    uint64_t revision() const { return revision_; }

    // Calls f(cell, tile, flags) for every used cell, chunk by chunk.
    template <class F>
    void forEachTile(F&& f) const {
        for (auto& [key, chunk] : chunks_) {
            for (int i = 0; i < kChunkSize * kChunkSize; ++i) {
                const Cell& c = chunk->cells[static_cast<size_t>(i)];
                if (c.tile)
                    f(Vec3Int{key.x * kChunkSize + i % kChunkSize, key.y * kChunkSize + i / kChunkSize, key.z}, *c.tile,
                      c.flags);
            }
        }
    }
    // Same, for the cells with minX <= x <= maxX and minY <= y <= maxY, in drawing
    // order: lower depths first, then rows from the top down, each left to right.
    template <class F>
    void forEachTileIn(int minX, int minY, int maxX, int maxY, F&& f) const {
        std::vector<std::pair<Vec3Int, const Chunk*>> seen;
        for (auto& [key, chunk] : chunks_) {
            const long long x0 = static_cast<long long>(key.x) * kChunkSize, y0 = static_cast<long long>(key.y) * kChunkSize;
            if (x0 + kChunkSize - 1 < minX || x0 > maxX || y0 + kChunkSize - 1 < minY || y0 > maxY) continue;
            seen.push_back({key, chunk.get()});
        }
        std::sort(seen.begin(), seen.end(), [](const auto& a, const auto& b) {
            if (a.first.z != b.first.z) return a.first.z < b.first.z;
            if (a.first.y != b.first.y) return a.first.y > b.first.y;
            return a.first.x < b.first.x;
        });
        for (auto& [key, chunk] : seen) {
            const int x0 = key.x * kChunkSize, y0 = key.y * kChunkSize;
            for (int row = kChunkSize - 1; row >= 0; --row) {
                const int y = y0 + row;
                if (y < minY || y > maxY) continue;
                for (int col = 0; col < kChunkSize; ++col) {
                    const int x = x0 + col;
                    const Cell& c = chunk->cells[static_cast<size_t>(row * kChunkSize + col)];
                    if (c.tile && x >= minX && x <= maxX) f(Vec3Int{x, y, key.z}, *c.tile, c.flags);
                }
            }
        }
    }

    // Keeps a tile set alive as long as this map (tiles placed from it stay valid).
    void useTileSet(std::shared_ptr<const TileSet> set);
    const std::vector<std::shared_ptr<const TileSet>>& tileSets() const { return sets_; }

    // Coordinates, through the Grid above (or this object alone).
    Vec3 cellSize() const;
    Vec3Int worldToCell(Vec3 world) const;
    Vec3 cellToWorld(Vec3Int cell) const;  // lower-left corner
    Vec3 getCellCenterWorld(Vec3Int cell) const;
    const Grid* layoutGrid() const;

private:
    struct Cell {
        const Tile* tile = nullptr;
        uint8_t flags = 0;
    };
    struct Chunk {
        std::array<Cell, kChunkSize * kChunkSize> cells{};
        int used = 0;
    };
    static Vec3Int chunkOf(Vec3Int cell);
    static size_t indexIn(Vec3Int cell);

    std::unordered_map<Vec3Int, std::unique_ptr<Chunk>> chunks_;
    std::vector<std::shared_ptr<const TileSet>> sets_;
    size_t count_ = 0;
    uint64_t revision_ = 0;
    // usedBounds as of boundsRevision_: drawing asks every frame, tiles rarely change.
    mutable uint64_t boundsRevision_ = ~uint64_t{0};
    mutable Vec3Int boundsMin_{};
    mutable Vec3Int boundsMax_{};
};

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/tilemap/Tile.h"

// The tiles of one tile set file (or of one set embedded in a map), by id.
class TileSet {
public:
    static constexpr int kMaxTiles = 65536;

    explicit TileSet(std::string name) : name_(std::move(name)) {}
    TileSet(const TileSet&) = delete;
    TileSet& operator=(const TileSet&) = delete;

    const std::string& name() const { return name_; }

    // Adds a tile under `id` (the next free id when -1). Returns nullptr when the id
    // is taken or out of range.
    Tile* add(std::unique_ptr<Tile> tile, int id = -1);
    template <class T = Tile, class... Args>
    T* make(int id, Args&&... args) {
        auto t = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = t.get();
        return add(std::move(t), id) ? raw : nullptr;
    }

    const Tile* tile(int id) const;
    Tile* tile(int id);
    // One past the highest id in use.
    int idLimit() const { return static_cast<int>(tiles_.size()); }
    int tileCount() const { return count_; }

    // Pixel size of one tile as authored: pictures are drawn at this many pixels per
    // world unit.
    int tileWidth = 32;
    int tileHeight = 32;

private:
    std::string name_;
    std::vector<std::unique_ptr<Tile>> tiles_;
    int count_ = 0;
};

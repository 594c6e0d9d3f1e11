/*
 * Keeps tiles in a vector indexed by id and owned through unique_ptr, with null slots for unused
 * ids; add fills a slot at most once and stamps the tile with its id and set.
 */
#include "engine/tilemap/TileSet.h"

Tile* TileSet::add(std::unique_ptr<Tile> tile, int id) {
    if (!tile) return nullptr;
    // With only ids 0 and 5 taken, the next is 6: gaps are not refilled.
    if (id < 0) id = static_cast<int>(tiles_.size());
    if (id >= kMaxTiles) return nullptr;
    if (static_cast<size_t>(id) >= tiles_.size()) tiles_.resize(static_cast<size_t>(id) + 1);
    if (tiles_[static_cast<size_t>(id)]) return nullptr;
    tile->id_ = id;
    tile->set_ = this;
    tiles_[static_cast<size_t>(id)] = std::move(tile);
    ++count_;
    return tiles_[static_cast<size_t>(id)].get();
}

const Tile* TileSet::tile(int id) const {
    if (id < 0 || static_cast<size_t>(id) >= tiles_.size()) return nullptr;
    return tiles_[static_cast<size_t>(id)].get();
}

Tile* TileSet::tile(int id) {
    if (id < 0 || static_cast<size_t>(id) >= tiles_.size()) return nullptr;
    return tiles_[static_cast<size_t>(id)].get();
}

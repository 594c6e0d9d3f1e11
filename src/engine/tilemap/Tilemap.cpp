/*
 * Keeps tiles in a hash map of chunks, each created by the first tile placed in it and freed with
 * its last. An access splits the cell into a chunk key and an index inside that chunk. Edits keep
 * the tile count and the revision in step with the contents, and usedBounds compares revisions to
 * tell whether its stored box still holds.
 */
#include "engine/tilemap/Tilemap.h"

#include <algorithm>
#include <climits>

#include "engine/object/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tilemap/Grid.h"
#include "engine/tilemap/TileSet.h"

namespace {
const auto registration = ComponentType<Tilemap>("Tilemap");

// Rounds down for a positive d, where plain division rounds toward zero: -1 / 16 is 0, but cell -1
// belongs to chunk -1. -16 divides evenly and needs no correction.
int floorDiv(int v, int d) {
    int q = v / d;
    if ((v % d != 0) && (v < 0)) --q;
    return q;
}
}  // namespace

// Chunks are duplicated so the maps can be edited apart, while the tile sets are shared, which
// keeps the copied tile pointers valid. The revision and the stored bounds start afresh.
Tilemap::Tilemap(const Tilemap& other) : Component(other), sets_(other.sets_), count_(other.count_) {
    for (auto& [key, chunk] : other.chunks_) chunks_.emplace(key, std::make_unique<Chunk>(*chunk));
}

Vec3Int Tilemap::chunkOf(Vec3Int cell) {
    return {floorDiv(cell.x, kChunkSize), floorDiv(cell.y, kChunkSize), cell.z};
}

size_t Tilemap::indexIn(Vec3Int cell) {
    // Cell (-1, 2) lies in chunk column -1, so lx is -1 + 16 = 15, ly is 2 and the index is 2 * 16
    // + 15 = 47.
    const int lx = cell.x - floorDiv(cell.x, kChunkSize) * kChunkSize;
    const int ly = cell.y - floorDiv(cell.y, kChunkSize) * kChunkSize;
    return static_cast<size_t>(ly * kChunkSize + lx);
}

const Tile* Tilemap::getTile(Vec3Int cell) const {
    auto it = chunks_.find(chunkOf(cell));
    if (it == chunks_.end()) return nullptr;
    return it->second->cells[indexIn(cell)].tile;
}

uint8_t Tilemap::getTileFlags(Vec3Int cell) const {
    auto it = chunks_.find(chunkOf(cell));
    if (it == chunks_.end()) return 0;
    return it->second->cells[indexIn(cell)].flags;
}

void Tilemap::setTile(Vec3Int cell, const Tile* tile, uint8_t flags) {
    const Vec3Int key = chunkOf(cell);
    auto it = chunks_.find(key);
    if (it == chunks_.end()) {
        // Clearing a cell in an absent chunk must not create one.
        if (!tile) return;
        it = chunks_.emplace(key, std::make_unique<Chunk>()).first;
    }
    Chunk& chunk = *it->second;
    Cell& c = chunk.cells[indexIn(cell)];
    // Writing what is already there leaves the revision alone, so derived data isn't rebuilt for
    // nothing.
    if (c.tile == tile && c.flags == (tile ? flags : 0)) return;
    if (!c.tile && tile) {
        ++chunk.used;
        ++count_;
    } else if (c.tile && !tile) {
        --chunk.used;
        --count_;
    }
    c.tile = tile;
    c.flags = tile ? flags : 0;
    ++revision_;
    // Has to come last: chunk and c refer into the memory this frees.
    if (chunk.used == 0) chunks_.erase(it);
}

void Tilemap::clearAllTiles() {
    if (chunks_.empty()) return;
    chunks_.clear();
    count_ = 0;
    ++revision_;
}

bool Tilemap::usedBounds(Vec3Int& min, Vec3Int& max) const {
    if (count_ == 0) return false;
    if (boundsRevision_ != revision_) {
        Vec3Int lo{INT_MAX, INT_MAX, INT_MAX}, hi{INT_MIN, INT_MIN, INT_MIN};
        forEachTile([&](Vec3Int c, const Tile&, uint8_t) {
            lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
            hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
        });
        boundsMin_ = lo;
        boundsMax_ = hi;
        boundsRevision_ = revision_;
    }
    min = boundsMin_;
    max = boundsMax_;
    return true;
}

void Tilemap::useTileSet(std::shared_ptr<const TileSet> set) {
    if (set && std::find(sets_.begin(), sets_.end(), set) == sets_.end()) sets_.push_back(std::move(set));
}

const Grid* Tilemap::layoutGrid() const {
    // The nearest Grid above wins; one on this object is the last resort.
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (auto* g = o->getComponent<Grid>()) return g;
    return gameObject().getComponent<Grid>();
}

Vec3 Tilemap::cellSize() const {
    const Grid* g = layoutGrid();
    return g ? g->cellSize : Vec3{1, 1, 1};
}

Vec3Int Tilemap::worldToCell(Vec3 world) const {
    return Grid::localToCell(gameObject().worldToLocal(world), cellSize());
}

Vec3 Tilemap::cellToWorld(Vec3Int cell) const {
    const Vec3 s = cellSize();
    return gameObject().localToWorld({cell.x * s.x, cell.y * s.y, cell.z * s.z});
}

Vec3 Tilemap::getCellCenterWorld(Vec3Int cell) const {
    const Vec3 s = cellSize();
    // Centred in x and y only; z stays on the cell's own plane.
    return gameObject().localToWorld({(cell.x + 0.5f) * s.x, (cell.y + 0.5f) * s.y, cell.z * s.z});
}

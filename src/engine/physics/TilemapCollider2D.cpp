/*
 * Turns solid tiles into boxes and circles, using few boxes where cells fill completely. The
 * signature changes with the map's revision, cell size or solid setting, and that makes the
 * physics world call buildShapes again. Building collects full cells in a sorted set, joins
 * neighbours in a row into runs, and stacks equal runs of adjacent rows into rectangles.
 */
#include "engine/physics/TilemapCollider2D.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tilemap/Tilemap.h"

namespace {
const auto registration = ComponentType<TilemapCollider2D>("TilemapCollider2D")
                              .field("allTilesSolid", &TilemapCollider2D::allTilesSolid)
                              .field<bool>("isTrigger", &TilemapCollider2D::isTrigger)
                              .field<float>("friction", &TilemapCollider2D::friction);
}

void TilemapCollider2D::appendSignature(std::vector<float>& out) const {
    const Tilemap* map = gameObject().getComponent<Tilemap>();
    const uint64_t rev = map ? map->revision() : 0;
    // Split so a float holds each part exactly.
    out.push_back(static_cast<float>(rev & 0xFFFFF));
    out.push_back(static_cast<float>((rev >> 20) & 0xFFFFF));
    // The last part has 24 bits, as many as a float's significand holds. Revision 1048577 is
    // stored as 1, 1, 0.
    out.push_back(static_cast<float>(rev >> 40));
    // Tells a missing map from one at revision 0.
    out.push_back(map ? 1.0f : 0.0f);
    out.push_back(allTilesSolid ? 1.0f : 0.0f);
    if (map) {
        const Vec3 s = map->cellSize();
        out.insert(out.end(), {s.x, s.y, static_cast<float>(map->tileCount())});
    }
}

void TilemapCollider2D::buildShapes(ShapeSink& sink) const {
    const Tilemap* map = gameObject().getComponent<Tilemap>();
    if (!map) return;
    const Vec3 cs = map->cellSize();
    // Full cells by row, then runs merged downward into rectangles.
    std::set<std::pair<int, int>> full;  // (y, x)
    map->forEachTile([&](Vec3Int cell, const Tile& tile, uint8_t) {
        if (!allTilesSolid && !tile.solid()) return;
        if (tile.shapes().empty() || allTilesSolid) {
            // Depth is dropped, so stacked tiles give one entry. With y first, the set iterates
            // row by row and left to right, which the run building relies on.
            full.insert({cell.y, cell.x});
            return;
        }
        for (const TileShape& s : tile.shapes()) {
            // Shape centres are in cell fractions: cell 3, centre 0.5 and cell width 2 give x = 7.
            const Vec2 c{(cell.x + s.center.x) * cs.x, (cell.y + s.center.y) * cs.y};
            if (s.kind == TileShape::Kind::Circle)
                sink.circle(c, s.size.x * cs.x / 2);
            else
                sink.box(c, {s.size.x * cs.x, s.size.y * cs.y});
        }
    });
    struct Run {
        int x0, x1, y0, y1;
    };
    std::map<std::pair<int, int>, Run> open;  // (x0, x1) -> run reaching the previous row
    std::vector<Run> done;
    int row = 0;
    bool first = true;
    // Extends a rectangle when the row has a run with the same ends directly after it. Cells 2..4
    // in rows 0 and 1 become one box; 2..3 in row 2 starts another. Rectangles that were not
    // extended move to `done`, also when a row was empty in between.
    auto flushRow = [&](int y, const std::vector<std::pair<int, int>>& runs) {
        std::map<std::pair<int, int>, Run> next;
        for (auto& r : runs) {
            auto it = open.find(r);
            if (it != open.end() && it->second.y1 == y - 1) {
                Run grown = it->second;
                grown.y1 = y;
                next[r] = grown;
                open.erase(it);
            } else {
                next[r] = Run{r.first, r.second, y, y};
            }
        }
        for (auto& [k, run] : open) done.push_back(run);
        open = std::move(next);
    };
    std::vector<std::pair<int, int>> runs;
    for (auto it = full.begin(); it != full.end();) {
        const int y = it->first;
        if (!first && y != row) {
            flushRow(row, runs);
            runs.clear();
        }
        first = false;
        row = y;
        int x0 = it->second, x1 = x0;
        ++it;
        while (it != full.end() && it->first == y && it->second == x1 + 1) {
            x1 = it->second;
            ++it;
        }
        runs.push_back({x0, x1});
    }
    // The loop flushes a row when the next one begins, so the last row is flushed here, unless
    // there were no cells.
    if (!first) flushRow(row, runs);
    for (auto& [k, run] : open) done.push_back(run);
    for (const Run& r : done) {
        // Run ends are inclusive, hence the + 1: cells 2..4 of width 1 give width 3 and centre
        // 3.5.
        const float w = static_cast<float>(r.x1 - r.x0 + 1) * cs.x, h = static_cast<float>(r.y1 - r.y0 + 1) * cs.y;
        sink.box({r.x0 * cs.x + w / 2, r.y0 * cs.y + h / 2}, {w, h});
    }
}

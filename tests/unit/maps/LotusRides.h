#pragma once

// Where lotus leaves take a rider on a loaded map: a leaf carries its rider over
// the ride cells ("hasuChip_0") joined to its own, and the rider hops off onto a
// landing cell ("hasuChip_1") beside any of them.

#include <cmath>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/tilemap/Tile.h"
#include "engine/tilemap/Tilemap.h"
#include "field/Hasu.h"

namespace lotus {

using Cell = std::pair<int, int>;
using Cells = std::set<Cell>;

// The player's circle, which the leaf's trigger must touch for a tap to board.
constexpr float kPlayerRadius = 0.28f;

inline Tilemap* chips(World& world) {
    GameObject* o = world.find("hasuChip");
    return o ? o->getComponent<Tilemap>() : nullptr;
}

inline bool chipIs(const Tilemap& chips, Cell c, const char* name) {
    const Tile* t = chips.getTile({c.first, c.second});
    return t && t->name() == name;
}
inline bool rides(const Tilemap& m, Cell c) { return chipIs(m, c, "hasuChip_0"); }
inline bool lands(const Tilemap& m, Cell c) { return chipIs(m, c, "hasuChip_1"); }

inline Cell cellOf(Vec3 p) { return {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))}; }

inline std::vector<Hasu*> leaves(const std::vector<GameObject*>& roots) {
    std::vector<Hasu*> out;
    std::vector<GameObject*> todo = roots;
    while (!todo.empty()) {
        GameObject* o = todo.back();
        todo.pop_back();
        if (auto* h = o->getComponent<Hasu>()) out.push_back(h);
        for (auto& c : o->children()) todo.push_back(c.get());
    }
    return out;
}

// The ride cells side by side with `from` (a leaf never leaves them).
inline Cells region(const Tilemap& m, Cell from) {
    Cells seen;
    if (!rides(m, from)) return seen;
    std::vector<Cell> todo{from};
    seen.insert(from);
    while (!todo.empty() && seen.size() < 100000) {
        const Cell c = todo.back();
        todo.pop_back();
        for (Cell d : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
            const Cell n{c.first + d.first, c.second + d.second};
            if (seen.count(n) || !rides(m, n)) continue;
            seen.insert(n);
            todo.push_back(n);
        }
    }
    return seen;
}

// Where a rider on ride cell `c` hops to, as the leaf writes it, and onto which
// landing cell; false when no landing cell is beside it.
inline bool hopFrom(const Tilemap& m, Cell c, Vec3& to, Cell& landing) {
    const Cell dir[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    for (int i = 0; i < 8; ++i) {
        const Cell l{c.first + dir[i].first, c.second + dir[i].second};
        if (!lands(m, l)) continue;
        const float a = i == 1 || i == 6 || i == 7 ? -0.5f : 0.0f;
        to = {static_cast<float>(l.first) + 1.0f + a, static_cast<float>(l.second) + 1.0f, 0.0f};
        landing = l;
        return true;
    }
    return false;
}

// The landing cells a ride on `leaf` can end on.
inline Cells landingsOf(const Tilemap& m, const Hasu& leaf) {
    Cells out;
    for (Cell c : region(m, cellOf(leaf.ridingPoint()))) {
        Vec3 to;
        Cell l;
        if (hopFrom(m, c, to, l)) out.insert(l);
    }
    return out;
}

// A tap boards `leaf` from a player standing in the middle of cell `c`.
inline bool boardsFrom(const Hasu& leaf, Cell c) {
    const auto* trigger = leaf.gameObject().getComponent<CircleCollider2D>();
    if (!trigger || !trigger->isTrigger) return false;
    const Vec3 p = leaf.gameObject().position();
    const float dx = c.first + 0.5f - p.x - trigger->offset.x, dy = c.second + 0.5f - p.y - trigger->offset.y;
    return std::hypot(dx, dy) < trigger->radius + kPlayerRadius;
}

// Adds to `cells` (reachable on foot) what leaves make reachable: boarding a leaf
// from a reachable cell reaches every landing cell of its ride, and from there
// whatever `onFoot` walks to. Leaves shown only after a flag count as there.
inline void addRides(World& world, const std::vector<GameObject*>& mapRoots, Cells& cells,
                     const std::function<Cells(Cell)>& onFoot) {
    Tilemap* m = chips(world);
    if (!m) return;
    const auto all = leaves(mapRoots);
    for (bool grew = true; grew;) {
        grew = false;
        for (Hasu* leaf : all) {
            bool boards = false;
            for (Cell c : cells)
                if (boardsFrom(*leaf, c)) boards = true;
            if (!boards) continue;
            for (Cell l : landingsOf(*m, *leaf)) {
                if (cells.count(l)) continue;
                const Cells more = onFoot(l);
                if (more.empty()) continue;
                cells.insert(more.begin(), more.end());
                grew = true;
            }
        }
    }
}

}  // namespace lotus

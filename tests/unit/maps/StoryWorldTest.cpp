// The story over all shipped maps: who is still there after the ending, who
// fills the monster file, and which battle kinds the story fights.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "data/GameDatabases.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/scene/Scene.h"
#include "engine/tilemap/TiledMap.h"
#include "engine/tilemap/Tilemap.h"
#include "field/EventExist.h"
#include "ShippedMapRoom.h"
#include "script/MessageNPC.h"
#include "title/Ending.h"

namespace {
namespace fs = std::filesystem;

using shipped::objectsOf;
std::vector<std::string> shippedMaps() { return shipped::mapNames(); }

// Splits both scripts of an NPC into lines and each line at its colons, so field 0 is the command
// and the rest are its arguments: "FileRegister:2" gives {"FileRegister", "2"}. A blank line
// yields one empty field, so callers may read f[0] without checking the size first.
std::vector<std::vector<std::string>> scriptLines(const MessageNPC& npc) {
    std::vector<std::vector<std::string>> out;
    for (const auto* script : {&npc.message, &npc.startEvent})
        for (const std::string& block : *script) {
            size_t from = 0;
            while (from < block.size()) {
                size_t end = block.find('\n', from);
                if (end == std::string::npos) end = block.size();
                std::vector<std::string> fields;
                size_t f = from;
                for (;;) {
                    const size_t colon = block.find(':', f);
                    // The search runs past the end of the line, so a colon found beyond end
                    // belongs to a later line and must not split this one.
                    if (colon == std::string::npos || colon > end) {
                        fields.push_back(block.substr(f, end - f));
                        break;
                    }
                    fields.push_back(block.substr(f, colon - f));
                    f = colon + 1;
                }
                out.push_back(std::move(fields));
                // Steps over the newline. On the last line this goes past the block's size and
                // ends the loop, so a trailing newline adds no extra line.
                from = end + 1;
            }
        }
    return out;
}

struct Box {
    float x0, y0, x1, y1;
    // Points on an edge count as outside, so a wall that ends exactly at a cell's centre does not
    // block that cell.
    bool contains(float x, float y) const { return x > x0 && x < x1 && y > y0 && y < y1; }
};

// World rectangle of a collider, centred on position plus offset; scale and rotation are not
// applied. Position 4, offset 0.5 and size 2 give x from 3.5 to 5.5.
Box boxOf(const GameObject& o, const BoxCollider2D& b) {
    const Vec3 p = o.position();
    return {p.x + b.offset.x - b.size.x / 2, p.y + b.offset.y - b.size.y / 2, p.x + b.offset.x + b.size.x / 2,
            p.y + b.offset.y + b.size.y / 2};
}

struct StoryWorldTest : ShippedMapRoom {

    // Cells the player can walk from the map's ways in ("To..." areas), with
    // every solid object standing (a guardian not yet beaten blocks its pass).
    std::set<std::pair<int, int>> walkedCells(Scene& scene) {
        std::vector<Box> walls;
        std::vector<GameObject*> entries;
        for (GameObject* o : objectsOf(scene)) {
            auto* b = o->getComponent<BoxCollider2D>();
            if (b && !b->isTrigger) walls.push_back(boxOf(*o, *b));
            // rfind with position 0 can match only at the start of the name, so this is a prefix
            // test.
            if (b && b->isTrigger && o->name().rfind("To", 0) == 0) entries.push_back(o);
        }
        std::vector<Tilemap*> layers;
        // The grid is looked up in the world, not in the given scene, so that scene must be the
        // one loaded. Without a grid there are no layers and no cell is walkable.
        if (GameObject* grid = world.find("Grid"))
            for (auto& c : grid->children())
                if (auto* m = c->getComponent<Tilemap>()) layers.push_back(m);
        // A cell is walkable when Ground3 has a tile there, no layer has a solid tile on it and no
        // wall covers its centre. A cell without a Ground3 tile is refused even if nothing blocks
        // it, which keeps the flood inside the map.
        auto walkable = [&](int x, int y) {
            bool ground = false;
            for (Tilemap* m : layers) {
                const Tile* t = m->getTile({x, y, 0});
                if (!t) continue;
                if (m->gameObject().name() == "Ground3") ground = true;
                const auto* c = m->gameObject().getComponent<TilemapCollider2D>();
                // A solid tile on any layer decides at once, even if ground was already found on
                // another one.
                if (c && !c->isTrigger && (c->allTilesSolid || t->solid())) return false;
            }
            for (const Box& w : walls)
                if (w.contains(x + 0.5f, y + 0.5f)) return false;
            return ground;
        };
        std::set<std::pair<int, int>> seen;
        std::queue<std::pair<int, int>> todo;
        for (GameObject* e : entries) {
            const Box r = boxOf(*e, *e->getComponent<BoxCollider2D>());
            // floor matters for negative coordinates: -1.5 has to start at cell -2, while a bare
            // cast would give -1. Rounding outwards may take in cells whose centre is outside the
            // area; contains drops those.
            for (int y = static_cast<int>(std::floor(r.y0)); y < r.y1; ++y)
                for (int x = static_cast<int>(std::floor(r.x0)); x < r.x1; ++x)
                    if (r.contains(x + 0.5f, y + 0.5f) && walkable(x, y) && seen.insert({x, y}).second)
                        todo.push({x, y});
        }
        // The cap bounds the time spent on a map whose ground is unexpectedly large.
        while (!todo.empty() && seen.size() < 200000) {
            auto [x, y] = todo.front();
            todo.pop();
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                if (!seen.count({x + dx, y + dy}) && walkable(x + dx, y + dy)) {
                    // Marked when queued rather than when taken out, so a cell reached from two
                    // sides is queued once.
                    seen.insert({x + dx, y + dy});
                    todo.push({x + dx, y + dy});
                }
        }
        return seen;
    }

    // A solid NPC blocks its own cell, so the test asks for a walked cell close by. From a cell's
    // centre a diagonal neighbour is about 1.41 away and passes; two cells straight on is 2.0 and
    // fails.
    static bool nextTo(const std::set<std::pair<int, int>>& cells, const GameObject& o) {
        const Vec3 p = o.position();
        for (auto [x, y] : cells)
            if (std::hypot(x + 0.5f - p.x, y + 0.5f - p.y) < 1.6f) return true;
        return false;
    }
};

// The ending writes -1 into Event[0..26]; an object tied to such an index
// would be gone from the world after the ending unless it never vanishes.
TEST_F(StoryWorldTest, NobodyIsTiedToAFlagTheEndingWipes) {
    const std::vector<int> after = Ending::defaultFlags();
    // Stops here on a wrong size, because the loop below indexes the list with any number under
    // kFlagCount.
    ASSERT_EQ(after.size(), static_cast<size_t>(Ending::kFlagCount));
    for (const std::string& name : shippedMaps()) {
        SCOPED_TRACE(name);
        Scene* scene = load(name);
        ASSERT_NE(scene, nullptr) << world.scenes().lastError();
        for (GameObject* o : objectsOf(*scene)) {
            auto* exist = o->getComponent<EventExist>();
            if (!exist || exist->notVanish) continue;
            const int k = exist->EventFlagNumber;
            if (k < 0 || k >= Ending::kFlagCount) continue;
            EXPECT_NE(after[static_cast<size_t>(k)], -1)
                << o->name() << " is tied to Event[" << k << "], which the ending sets to -1";
        }
    }
}

// Each of the six file groups is written into the monster file by someone the
// player can walk up to, on a map the roads from Village1 lead to.
TEST_F(StoryWorldTest, EveryFileGroupIsRegisteredBySomeoneReachable) {
    std::map<std::string, std::set<std::string>> roads;
    std::map<int, std::vector<std::string>> registrars;
    for (const std::string& name : shippedMaps()) {
        SCOPED_TRACE(name);
        Scene* scene = load(name);
        ASSERT_NE(scene, nullptr) << world.scenes().lastError();
        const auto cells = walkedCells(*scene);
        for (GameObject* o : objectsOf(*scene)) {
            auto* npc = o->getComponent<MessageNPC>();
            if (!npc) continue;
            for (const auto& f : scriptLines(*npc)) {
                // Roads are taken from the script of every NPC, whether or not the player can walk
                // up to that NPC.
                if (f[0] == "MapChange" && f.size() > 1) roads[name].insert(f[1]);
                if (f[0] != "FileRegister" || f.size() < 2) continue;
                EXPECT_TRUE(nextTo(cells, *o)) << o->name() << " registers a group but cannot be walked up to";
                auto* exist = o->getComponent<EventExist>();
                EXPECT_TRUE(exist && exist->EventFlagNumber >= Ending::kFlagCount)
                    << o->name() << " needs a flag of its own the ending leaves alone";
                // The map name goes before the slash; the road check below cuts it out again with
                // find('/').
                registrars[std::stoi(f[1])].push_back(name + "/" + o->name());
            }
        }
    }
    std::set<std::string> reached{"Village1"};
    std::queue<std::string> todo;
    todo.push("Village1");
    while (!todo.empty()) {
        const std::string at = todo.front();
        todo.pop();
        // A map without a MapChange line gets an empty set from operator[], which simply ends that
        // branch of the search.
        for (const std::string& to : roads[at])
            if (reached.insert(to).second) todo.push(to);
    }
    for (int group = 0; group <= 5; ++group) {
        SCOPED_TRACE("group " + std::to_string(group));
        // operator[] adds an empty list for a missing group, but the assertion then ends the test,
        // so who.front() below never meets an empty list.
        ASSERT_FALSE(registrars[group].empty()) << "nobody registers it";
        for (const std::string& who : registrars[group])
            EXPECT_TRUE(reached.count(who.substr(0, who.find('/')))) << who << " is on a map no road leads to";
    }
    // Catches a script that registers a group number outside 0 to 5, which the loop above would
    // not look at.
    for (const auto& [group, who] : registrars) EXPECT_TRUE(group >= 0 && group <= 5) << who.front();
}

// Every battle kind that refuses escape is fought somewhere in the story.
TEST_F(StoryWorldTest, TheStoryFightsEveryKindThatRefusesEscape) {
    // Collects argument 6 of each BattleStart line; shorter lines are passed over.
    std::set<int> kinds;
    for (const std::string& name : shippedMaps()) {
        Scene* scene = load(name);
        ASSERT_NE(scene, nullptr) << world.scenes().lastError();
        for (GameObject* o : objectsOf(*scene))
            if (auto* npc = o->getComponent<MessageNPC>())
                for (const auto& f : scriptLines(*npc))
                    if (f[0] == "BattleStart" && f.size() > 6) kinds.insert(std::stoi(f[6]));
    }
    for (int kind = 1; kind <= 15; ++kind) EXPECT_TRUE(kinds.count(kind)) << "no story battle of kind " << kind;
}

}  // namespace

/*
 * Checks the shipped maps that have lotus leaves, by loading each one and comparing its leaves,
 * its marker layer and its ground. pondMaps picks the maps, and each test loads them again one at
 * a time. The helpers look layers up by name in the shared world, so they answer for the map
 * loaded at that moment. walkable judges a single cell, onFoot spreads from it, and the lotus
 * functions add the rides across water. Together they show that leaves can be boarded, left and
 * reached.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <queue>
#include <string>
#include <vector>

#include "LotusRides.h"
#include "ShippedMapRoom.h"
#include "data/GameDatabases.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/scene/Scene.h"
#include "engine/tilemap/TiledMap.h"
#include "engine/tilemap/TilemapRenderer.h"
#include "field/EventExist.h"
#include "field/HasuRipple.h"
#include "field/MushRoom.h"
#include "script/MessageNPC.h"

namespace {
namespace fs = std::filesystem;
using lotus::Cell;
using lotus::Cells;

// The shipped maps that float lotus leaves.
struct LotusPondTest : ShippedMapRoom {
    // Loads the shipped maps one after another and keeps the names of those with at least one
    // leaf. Only names are returned, because the loop moves on to other maps; callers load a map
    // again before they look at it. A map that fails to load is left out here.
    std::vector<std::string> pondMaps() {
        std::vector<std::string> ponds;
        for (auto& name : shipped::mapNames()) {
            Scene* s = world.scenes().loadSceneNow("Scenes/" + name);
            if (s && !lotus::leaves(s->rootObjects()).empty()) ponds.push_back(name);
        }
        return ponds;
    }

    static std::vector<GameObject*> everything(Scene& scene) { return shipped::objectsOf(scene); }

    // Looks only at direct children of Grid, and gives an empty list when there is no Grid.
    std::vector<Tilemap*> layers() {
        std::vector<Tilemap*> out;
        if (GameObject* grid = world.find("Grid"))
            for (auto& c : grid->children())
                if (auto* m = c->getComponent<Tilemap>()) out.push_back(m);
        return out;
    }
    // Null means no Ground3 layer or no tile in that cell. Water has a tile here too, so a
    // non-null answer alone does not mean dry land; the tests tell water by the tile being solid.
    const Tile* ground(Cell c) {
        GameObject* g = world.find("Ground3");
        auto* m = g ? g->getComponent<Tilemap>() : nullptr;
        return m ? m->getTile({c.first, c.second}) : nullptr;
    }

    // Ground under it, no wall tile and no solid object box over its middle.
    bool walkable(Cell c, Scene& scene) {
        if (!ground(c)) return false;
        for (Tilemap* m : layers()) {
            const Tile* t = m->getTile({c.first, c.second});
            const auto* wall = m->gameObject().getComponent<TilemapCollider2D>();
            // A layer blocks only if it has a collider that is not a trigger. With allTilesSolid
            // each tile present blocks, whatever its own solid flag says.
            if (t && wall && !wall->isTrigger && (wall->allTilesSolid || t->solid())) return false;
        }
        for (GameObject* o : everything(scene)) {
            auto* box = o->getComponent<BoxCollider2D>();
            // Triggers and inactive objects do not stop the player, so they must not cut the
            // walkable area.
            if (!box || box->isTrigger || !o->activeInHierarchy()) continue;
            const Vec3 p = o->position();
            // Distance from the cell's middle to the box's centre. For cell (3, 2) and a 2 by 2
            // box at (4, 2) without offset this gives -0.5 and 0.5, both under the half size 1, so
            // the cell is blocked. A middle exactly on the edge stays free.
            const float x = c.first + 0.5f - p.x - box->offset.x, y = c.second + 0.5f - p.y - box->offset.y;
            if (std::abs(x) < box->size.x / 2 && std::abs(y) < box->size.y / 2) return false;
        }
        return true;
    }
    // Breadth-first fill over the four direct neighbours, with no diagonal steps. A start that is
    // not walkable gives an empty set. Cells without ground are not walkable, which keeps the fill
    // within the map's ground.
    Cells onFoot(Cell from, Scene& scene) {
        Cells seen;
        if (!walkable(from, scene)) return seen;
        std::queue<Cell> todo;
        todo.push(from);
        seen.insert(from);
        // The limit ends the fill on a very large area; the result is then only part of what can
        // be reached.
        while (!todo.empty() && seen.size() < 200000) {
            const Cell c = todo.front();
            todo.pop();
            for (Cell d : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
                const Cell n{c.first + d.first, c.second + d.second};
                if (seen.count(n) || !walkable(n, scene)) continue;
                // Marked as seen when queued, not when taken out, so a cell with several seen
                // neighbours enters the queue once.
                seen.insert(n);
                todo.push(n);
            }
        }
        return seen;
    }
};

// The other tests loop over pondMaps and would check nothing if it came back empty; this one makes
// sure that a known pond is in the list.
TEST_F(LotusPondTest, TheForestPondFloatsLeaves) {
    const auto ponds = pondMaps();
    EXPECT_NE(std::find(ponds.begin(), ponds.end(), "Forest1"), ponds.end());
}

// A leaf is found by its name, floats on marked water, hops with its own script
// and sound, and leaves ripples that go away.
TEST_F(LotusPondTest, EveryLeafIsNamedOnceAndFloatsOnMarkedWater) {
    for (const std::string& name : pondMaps()) {
        SCOPED_TRACE(name);
        Scene* scene = world.scenes().loadSceneNow("Scenes/" + name);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(contentErrorCount(), 0);
        Tilemap* chips = lotus::chips(world);
        ASSERT_NE(chips, nullptr) << "a map with leaves needs the hasuChip layer";
        EXPECT_EQ(chips->gameObject().parent(), world.find("Grid"));
        EXPECT_FALSE(chips->gameObject().getComponent<TilemapRenderer>()->enabled()) << "markers are never drawn";
        EXPECT_EQ(chips->gameObject().getComponent<TilemapCollider2D>(), nullptr) << "markers never block";
        const auto all = everything(*scene);
        for (Hasu* leaf : lotus::leaves(scene->rootObjects())) {
            const GameObject& o = leaf->gameObject();
            SCOPED_TRACE(o.name());
            // The leaf itself is in the list, so a count of 1 means that no other object shares
            // its name.
            EXPECT_EQ(std::count_if(all.begin(), all.end(), [&](GameObject* g) { return g->name() == o.name(); }), 1)
                << "the boarding hop finds the leaf by its name";
            EXPECT_NE(o.getComponent<AudioSource>(), nullptr);
            auto* trigger = o.getComponent<CircleCollider2D>();
            // A useful leaf needs the circle as a trigger, so that touching it is noticed without
            // pushing the player away.
            if (leaf->useful) {
                ASSERT_NE(trigger, nullptr);
                EXPECT_TRUE(trigger->isTrigger);
            } else {
                EXPECT_EQ(trigger, nullptr) << "a drifting leaf carries no one, so it cannot be boarded";
            }
            auto* npc = o.getComponent<MessageNPC>();
            ASSERT_NE(npc, nullptr);
            EXPECT_GE(npc->message.size(), 1u);
            // The cell comes from the riding point rather than from the object's position, since
            // that is the point the ride is worked out from.
            const Cell at = lotus::cellOf(leaf->ridingPoint());
            EXPECT_TRUE(lotus::rides(*chips, at)) << "its riding point is on no ride cell";
            ASSERT_NE(ground(at), nullptr);
            EXPECT_TRUE(ground(at)->solid()) << "it floats on water";
            ASSERT_NE(leaf->wave, nullptr);
            EXPECT_FALSE(leaf->wave->activeSelf()) << "the ripple is a hidden template";
            EXPECT_NE(leaf->wave->getComponent<HasuRipple>(), nullptr) << "ripples must fade and go";
        }
    }
}

// Ride cells are water and landing cells ground, and every hop a leaf writes
// lands the rider on ground.
TEST_F(LotusPondTest, EveryRideEndsOnGround) {
    for (const std::string& name : pondMaps()) {
        SCOPED_TRACE(name);
        Scene* scene = world.scenes().loadSceneNow("Scenes/" + name);
        ASSERT_NE(scene, nullptr);
        Tilemap* chips = lotus::chips(world);
        ASSERT_NE(chips, nullptr);
        // The marker layer may hold only two tiles: hasuChip_0 for ride cells, which need solid
        // ground tiles, and hasuChip_1 for landing cells, which need to be walkable. A tile with
        // another name is reported as a failure.
        chips->forEachTile([&](Vec3Int c, const Tile& t, uint8_t) {
            const Tile* g = ground({c.x, c.y});
            if (t.name() == "hasuChip_0")
                EXPECT_TRUE(g && g->solid()) << "ride cell (" << c.x << ", " << c.y << ") is not water";
            else if (t.name() == "hasuChip_1")
                EXPECT_TRUE(walkable({c.x, c.y}, *scene)) << "landing cell (" << c.x << ", " << c.y << ") is no ground";
            else
                ADD_FAILURE() << "unknown marker " << t.name();
        });
        for (Hasu* leaf : lotus::leaves(scene->rootObjects())) {
            // A drifting leaf carries no one, so it has no hops to test.
            if (!leaf->useful) continue;
            SCOPED_TRACE(leaf->gameObject().name());
            int hops = 0;
            for (Cell c : lotus::region(*chips, lotus::cellOf(leaf->ridingPoint()))) {
                Vec3 to;
                Cell landing;
                // Not each ride cell offers a way off; those without a hop are passed over and do
                // not count. The landing cell is filled in as well, but the check below uses the
                // point the rider is really moved to.
                if (!lotus::hopFrom(*chips, c, to, landing)) continue;
                ++hops;
                // The player's circle sits just under the point it is moved to.
                const Cell stands = lotus::cellOf(to - Vec3{0.0f, 0.05f, 0.0f});
                EXPECT_TRUE(walkable(stands, *scene))
                    << "a hop from (" << c.first << ", " << c.second << ") lands in (" << stands.first << ", "
                    << stands.second << ")";
            }
            // Without this count a leaf with no hop at all would pass, as the loop would have had
            // nothing to check.
            EXPECT_GT(hops, 0) << "this leaf cannot be left anywhere";
            EXPECT_GE(lotus::landingsOf(*chips, *leaf).size(), 2u) << "a ride goes from one shore to another";
        }
    }
}

// From the map's ways in, on foot and by leaf, every landing cell can be reached
// and every leaf boarded: nothing across the water is cut off.
TEST_F(LotusPondTest, EveryLandingAndLeafCanBeReachedFromTheWaysIn) {
    for (const std::string& name : pondMaps()) {
        SCOPED_TRACE(name);
        Scene* scene = world.scenes().loadSceneNow("Scenes/" + name);
        ASSERT_NE(scene, nullptr);
        Cells cells;
        if (GameObject* events = world.find("Events"))
            for (auto& e : events->children()) {
                // rfind with position 0 tests only the start of the name, so this keeps the
                // children whose names begin with "To".
                if (e->name().rfind("To", 0) != 0) continue;
                // The areas of the ways in are merged. A way in that lies on a blocked cell adds
                // nothing, which is fine as long as another one gives a start.
                const Cells more = onFoot(lotus::cellOf(e->position()), *scene);
                cells.insert(more.begin(), more.end());
            }
        ASSERT_FALSE(cells.empty());
        const size_t walked = cells.size();
        // Extends the walked cells with what the leaves open up. The callback lets it continue on
        // foot from a landing, under the same walking rules as above.
        lotus::addRides(world, scene->rootObjects(), cells, [&](Cell c) { return onFoot(c, *scene); });
        // The size before the rides was kept for this comparison: if no cell was added, the leaves
        // lead only to places already reached on foot.
        EXPECT_GT(cells.size(), walked) << "the leaves reach nothing new";
        Tilemap* chips = lotus::chips(world);
        chips->forEachTile([&](Vec3Int c, const Tile& t, uint8_t) {
            if (t.name() == "hasuChip_1")
                EXPECT_TRUE(cells.count({c.x, c.y})) << "landing cell (" << c.x << ", " << c.y << ") is cut off";
        });
        for (Hasu* leaf : lotus::leaves(scene->rootObjects())) {
            if (!leaf->useful) continue;
            bool boards = false;
            // Uses the extended set, so a leaf that can be boarded only from a far shore still
            // counts if another leaf leads there.
            for (Cell c : cells)
                if (lotus::boardsFrom(*leaf, c)) boards = true;
            EXPECT_TRUE(boards) << leaf->gameObject().name() << " cannot be boarded from any shore";
        }
    }
}

// A leaf that comes only with a flag carries its two looks and its shade and
// ripple, and someone on the map calls it: the same flag, and a script that
// says ToHasu with its name and sets the flag so it stays.
TEST_F(LotusPondTest, AFlagLeafHasItsLooksAndSomeoneWhoCallsIt) {
    // Counted over all pond maps together, since a single map may well have no such leaf; the
    // check at the end fails if none was found anywhere.
    int flagLeaves = 0;
    for (const std::string& name : pondMaps()) {
        SCOPED_TRACE(name);
        Scene* scene = world.scenes().loadSceneNow("Scenes/" + name);
        ASSERT_NE(scene, nullptr);
        const auto all = everything(*scene);
        for (Hasu* leaf : lotus::leaves(scene->rootObjects())) {
            GameObject& o = leaf->gameObject();
            auto* mush = o.getComponent<MushRoom>();
            // A leaf without a MushRoom does not depend on a flag and has nothing to check here.
            if (!mush) continue;
            SCOPED_TRACE(o.name());
            ++flagLeaves;
            EXPECT_EQ(mush->type, MushRoom::kLotusLeaf);
            EXPECT_TRUE(mush->mush && mush->wood) << "both looks are needed";
            EXPECT_NE(o.findChild("shade"), nullptr);
            EXPECT_NE(o.findChild("wave"), nullptr);
            auto* flag = o.getComponent<EventExist>();
            ASSERT_NE(flag, nullptr);
            EXPECT_GT(flag->EventFlagNumber, 26) << "the ending rewrites flags 0-26";
            bool called = false;
            for (GameObject* g : all) {
                auto* e = g->getComponent<EventExist>();
                auto* npc = g->getComponent<MessageNPC>();
                // The leaf has a flag and a MessageNPC of its own, so it must be left out or it
                // could pass as its own caller. Others count only with both components and the
                // same flag number.
                if (g == &o || !e || !npc || e->EventFlagNumber != flag->EventFlagNumber) continue;
                // Reset for each object: the call and the setting of the flag may stand in
                // different message blocks, but must belong to the same one.
                bool toHasu = false, sets = false;
                for (const std::string& block : npc->message) {
                    if (block.find("ToHasu:" + o.name()) != std::string::npos) toHasu = true;
                    if (block.find("Event:1") != std::string::npos) sets = true;
                }
                // Keeps an earlier success, so a later object with the same flag but no call does
                // not undo it.
                called = called || (toHasu && sets);
            }
            EXPECT_TRUE(called) << "no one on the map calls this leaf and keeps it called";
        }
    }
    EXPECT_GT(flagLeaves, 0);
}
}  // namespace

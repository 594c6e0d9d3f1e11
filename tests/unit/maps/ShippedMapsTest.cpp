/*
 * Loads each shipped map and checks that it can be played: layers, exits, guardians, landing
 * places, step sounds, auto-tiles, chests, fires, battles and field figures. Walking is judged by
 * a flood search over tile cells, built from the Grid's tile layers and the solid boxes of the
 * objects. Most tests load a map, then ask the fixture's helpers or walk its objects and scripts,
 * comparing them with the game's tables. The layer and exit helpers look in the current world, so
 * a map must be loaded before they are called. Checks for unique flags keep their sets across
 * maps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <queue>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/GameDatabases.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/scene/Scene.h"
#include "engine/tilemap/ChildRuleTile.h"
#include "engine/tilemap/TiledMap.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/tilemap/TilemapRenderer.h"
#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "field/EventExist.h"
#include "field/FireColor.h"
#include "field/TileKinds.h"
#include "field/TreasureBox.h"
#include "LotusRides.h"
#include "ShippedMapRoom.h"
#include "script/MessageNPC.h"

namespace {
namespace fs = std::filesystem;

using shipped::objectsOf;
std::vector<std::string> shippedMaps() { return shipped::mapNames(); }

// Edges do not count as inside. The tests ask about cell middles, so a box from 1 to 2 holds the
// cell whose middle is 1.5 but not a point at exactly 2.
struct Rect {
    float x0, y0, x1, y1;
    bool contains(float x, float y) const { return x > x0 && x < x1 && y > y0 && y < y1; }
};

// A gate, not a wall: the object is tied to a story flag and one of its own
// scripts writes -1 there, which removes it (a guardian beaten, a gate opened).
bool removesItself(const GameObject& o) {
    auto* exist = o.getComponent<EventExist>();
    auto* npc = o.getComponent<MessageNPC>();
    // A negative flag number ties the object to no flag, and notVanish keeps it in place, so
    // neither can be a gate.
    if (!exist || !npc || exist->EventFlagNumber < 0 || exist->notVanish) return false;
    for (const std::string& block : npc->message) {
        size_t from = 0;
        while (from <= block.size()) {
            size_t end = block.find('\n', from);
            if (end == std::string::npos) end = block.size();
            // Compares the whole line, so "Event:-10" or a line with anything after the -1 does
            // not count.
            if (block.compare(from, end - from, "Event:-1") == 0) return true;
            from = end + 1;
        }
    }
    return false;
}

// The box is centred on the position plus the offset. At (3, 2) with offset (0, 0.5) and size (1,
// 1) it spans x 2.5 to 3.5 and y 2 to 3.
Rect boxOf(const GameObject& o, const BoxCollider2D& box) {
    const Vec3 p = o.position();
    return {p.x + box.offset.x - box.size.x / 2, p.y + box.offset.y - box.size.y / 2,
            p.x + box.offset.x + box.size.x / 2, p.y + box.offset.y + box.size.y / 2};
}

// The helpers build on one another: walkable() joins layers() and the boxes from walls(),
// reachable() floods over it, and reachableFrom() and reaches() turn an exit's box into cells and
// back. None of them keeps a result, so each call reflects the map as it is now.
struct ShippedMapsTest : ShippedMapRoom {

    std::vector<Tilemap*> layers() {
        std::vector<Tilemap*> out;
        // Only direct children of the Grid count. A world without a Grid gives an empty list, and
        // then no cell is walkable.
        if (GameObject* grid = world.find("Grid"))
            for (auto& c : grid->children())
                if (auto* m = c->getComponent<Tilemap>()) out.push_back(m);
        return out;
    }

    // Solid boxes of the map's objects; gates count only when `gatesToo`.
    std::vector<Rect> walls(Scene& scene, bool gatesToo = false) {
        // By default gates are left out, which gives the map as it is once they are gone. The
        // children of a skipped gate are still looked at, because they are pushed before the gate
        // is passed over.
        std::vector<Rect> out;
        std::vector<GameObject*> todo = scene.rootObjects();
        while (!todo.empty()) {
            GameObject* o = todo.back();
            todo.pop_back();
            for (auto& c : o->children()) todo.push_back(c.get());
            if (!gatesToo && removesItself(*o)) continue;
            // A trigger box is an area to step into, not a wall.
            if (auto* box = o->getComponent<BoxCollider2D>(); box && !box->isTrigger) out.push_back(boxOf(*o, *box));
        }
        return out;
    }

    // A cell the player can stand in: ground under it, no wall tile on a colliding
    // layer, no wall object over its middle.
    bool walkable(Vec3Int cell, const std::vector<Rect>& objectWalls) {
        // Only a tile on the layer named Ground3 gives ground, but a solid tile on another
        // colliding layer blocks the cell, whichever layer comes first.
        bool ground = false;
        for (Tilemap* m : layers()) {
            const Tile* t = m->getTile(cell);
            if (!t) continue;
            if (m->gameObject().name() == "Ground3") ground = true;
            const auto* collider = m->gameObject().getComponent<TilemapCollider2D>();
            if (collider && !collider->isTrigger && (collider->allTilesSolid || t->solid())) return false;
        }
        // Cell (2, 3) is tested at its middle (2.5, 3.5). A box that covers only a corner of the
        // cell leaves it walkable.
        for (const Rect& r : objectWalls)
            if (r.contains(cell.x + 0.5f, cell.y + 0.5f)) return false;
        return ground;
    }

    // Every cell reachable on foot from `from`, stepping up, down, left and right.
    std::set<std::pair<int, int>> reachable(Vec3Int from, Scene& scene, bool gatesClosed = false) {
        // Gathered once per search, since the walls stay the same while the flood runs.
        const auto objectWalls = walls(scene, gatesClosed);
        std::set<std::pair<int, int>> seen;
        std::queue<Vec3Int> todo;
        // A blocked start gives an empty set, which the tests read as standing on no open ground.
        if (walkable(from, objectWalls)) {
            todo.push(from);
            seen.insert({from.x, from.y});
        }
        // The cap ends the search where ground would go on without a border.
        while (!todo.empty() && seen.size() < 200000) {
            const Vec3Int c = todo.front();
            todo.pop();
            for (Vec3Int d : {Vec3Int{1, 0}, Vec3Int{-1, 0}, Vec3Int{0, 1}, Vec3Int{0, -1}}) {
                const Vec3Int n = c + d;
                if (seen.count({n.x, n.y}) || !walkable(n, objectWalls)) continue;
                // Cells are marked when queued, not when taken out, so a cell with several open
                // neighbours is queued once.
                seen.insert({n.x, n.y});
                todo.push(n);
            }
        }
        return seen;
    }

    // An exit is a direct child of Events whose name begins with "To".
    std::vector<GameObject*> exits() {
        std::vector<GameObject*> out;
        if (GameObject* events = world.find("Events"))
            for (auto& c : events->children())
                if (c->name().rfind("To", 0) == 0) out.push_back(c.get());
        return out;
    }

    // Every cell reachable from any walkable cell inside the area `from`.
    std::set<std::pair<int, int>> reachableFrom(GameObject& from, Scene& scene, bool gatesClosed = false) {
        // The scan stops at the first walkable cell, lowest y and then lowest x, and returns what
        // can be reached from there. If a wall splits the area, the part behind it is not added.
        // An area without a box gives an empty set.
        std::set<std::pair<int, int>> cells;
        auto* box = from.getComponent<BoxCollider2D>();
        if (!box) return cells;
        const Rect r = boxOf(from, *box);
        // Rounding down matters left of and below zero: an edge at -3.6 must start at cell -4,
        // whose middle -3.5 lies inside, while a plain cast would start at -3.
        for (int y = static_cast<int>(std::floor(r.y0)); y < r.y1 && cells.empty(); ++y)
            for (int x = static_cast<int>(std::floor(r.x0)); x < r.x1 && cells.empty(); ++x)
                if (r.contains(x + 0.5f, y + 0.5f)) cells = reachable({x, y, 0}, scene, gatesClosed);
        return cells;
    }

    // One cell middle inside the exit's box is enough. An exit without a box can never be reached.
    bool reaches(const std::set<std::pair<int, int>>& cells, GameObject& exit) {
        auto* box = exit.getComponent<BoxCollider2D>();
        if (!box) return false;
        const Rect r = boxOf(exit, *box);
        for (auto [x, y] : cells)
            if (r.contains(x + 0.5f, y + 0.5f)) return true;
        return false;
    }
};

TEST_F(ShippedMapsTest, EveryMapLoadsCleanlyWithWalkingLayersBelowTheOverlay) {
    const auto maps = shippedMaps();
    // Without this check an empty folder would pass, as the loop would have nothing to look at.
    ASSERT_FALSE(maps.empty());
    for (const std::string& name : maps) {
        SCOPED_TRACE(name);
        // Cleared before each load so that the count below belongs to this map alone.
        resetContentErrorCount();
        Scene* scene = load(name);
        ASSERT_NE(scene, nullptr) << world.scenes().lastError();
        EXPECT_EQ(contentErrorCount(), 0);
        EXPECT_EQ(scene->name(), name) << "the code compares scene names";
        const auto maps = layers();
        ASSERT_FALSE(maps.empty());
        EXPECT_LE(maps.size(), 20u) << "the player looks at 20 layers at most";
        for (Tilemap* m : maps) {
            // 10 is the dividing line: TopGround must lie above it, and every other layer at or
            // below it.
            const int order = m->gameObject().getComponent<TilemapRenderer>()->sortingOrder;
            if (m->gameObject().name() == "TopGround")
                EXPECT_GT(order, 10) << "drawn over the player";
            else
                EXPECT_LE(order, 10) << m->gameObject().name() << " is walked on";
        }
        // One set serves all roots except the Grid, so two objects under different roots clash as
        // well. Only direct children are looked at, not deeper ones.
        std::set<std::string> names;
        for (GameObject* root : scene->rootObjects()) {
            if (root->name() == "Grid") continue;
            for (auto& c : root->children())
                EXPECT_TRUE(names.insert(c->name()).second) << "saved positions need unique names: " << c->name();
        }
    }
}

TEST_F(ShippedMapsTest, NewGameStartCellIsWalkableAndEveryExitOfTheVillageIsReachable) {
    Scene* scene = load("Village1");
    ASSERT_NE(scene, nullptr) << world.scenes().lastError();
    // The player at (-10.5, 3.5) stands on cell (floor(x), round(y - 0.7)).
    const Vec3Int start{-11, 3, 0};
    // For x, floor(-10.5) is -11; for y, 3.5 - 0.7 is 2.8, which rounds to 3. Gates are left out
    // of this search.
    const auto cells = reachable(start, *scene);
    ASSERT_FALSE(cells.empty()) << "the start cell is blocked or has no ground";
    EXPECT_GT(cells.size(), 300u) << "the player is boxed in near the start";
    const auto out = exits();
    ASSERT_FALSE(out.empty());
    for (GameObject* e : out) EXPECT_TRUE(reaches(cells, *e)) << e->name() << " cannot be walked to from the start";
    for (const char* name : {"Villager1", "Villager2", "Villager3", "Villager4"})
        EXPECT_NE(world.find(name), nullptr) << name;
}

TEST_F(ShippedMapsTest, EveryExitOfAMapReachesEveryOther) {
    for (const std::string& name : shippedMaps()) {
        SCOPED_TRACE(name);
        Scene* scene = load(name);
        ASSERT_NE(scene, nullptr) << world.scenes().lastError();
        const auto out = exits();
        // With fewer than two exits there is no pair to compare.
        if (out.size() < 2) continue;
        // One search is enough for every pair. Steps work both ways, so exits that all touch the
        // same flooded area can also reach each other.
        const auto cells = reachableFrom(*out[0], *scene);
        ASSERT_FALSE(cells.empty()) << out[0]->name() << " stands on no walkable cell";
        for (size_t i = 1; i < out.size(); ++i)
            EXPECT_TRUE(reaches(cells, *out[i])) << out[i]->name() << " is cut off from " << out[0]->name();
    }
}

// A guardian fills its pass: while it stands there the road beyond cannot be
// walked to, and once its own flag removes it the road is open.
TEST_F(ShippedMapsTest, GuardiansCloseTheirPassUntilBeaten) {
    // The walk goes from the near exit to the far one, with the guardian standing between them.
    struct Case {
        const char* map;
        const char* guardian;
        const char* near;
        const char* far;
    };
    const Case cases[] = {{"Volcano1", "Steel", "ToDesert1", "ToTown4"},
                          {"Ruins1", "AquaRegia", "ToTown4", "ToTower1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        Scene* scene = load(c.map);
        ASSERT_NE(scene, nullptr) << world.scenes().lastError();
        GameObject* guardian = world.find(c.guardian);
        GameObject* near = world.find(c.near);
        GameObject* far = world.find(c.far);
        ASSERT_TRUE(guardian && near && far);
        // walls() uses the same test to leave gates out, so a guardian that fails here would also
        // count as a wall in the open-road check that follows.
        EXPECT_TRUE(removesItself(*guardian)) << "beating " << c.guardian << " must remove it";
        EXPECT_TRUE(reaches(reachableFrom(*near, *scene), *far)) << "the road is cut off even without the guardian";
        // Passing true makes every gate of the map solid, not just this guardian. The check above
        // has shown that the road is open without them, so a cut here comes from a gate.
        EXPECT_FALSE(reaches(reachableFrom(*near, *scene, true), *far)) << c.guardian << " can be walked around";
    }
}

TEST_F(ShippedMapsTest, FastTravelLandsOnOpenGround) {
    std::ifstream in(fs::path(LUMINATA_CONTENT_DIR) / "data" / "JumpDatas.json");
    // With exceptions off, broken JSON gives a discarded value that is no object, so the next line
    // fails the test instead of a throw ending it.
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(doc.is_object() && doc.contains("JumpDataList"));
    for (const auto& jump : doc["JumpDataList"]) {
        const std::string map = jump.value("MapName", "");
        SCOPED_TRACE(map);
        Scene* scene = load(map);
        ASSERT_NE(scene, nullptr) << world.scenes().lastError();
        const float x = jump["position"][0].get<float>(), y = jump["position"][1].get<float>();
        // The same rule from position to cell as for the new game's start: x rounded down, y
        // lowered by 0.7 and rounded to the nearest whole number.
        const Vec3Int cell{static_cast<int>(std::floor(x)), static_cast<int>(std::nearbyint(y - 0.7f)), 0};
        // A blocked landing cell gives 0 cells, and a small closed pocket gives too few; both
        // fail.
        EXPECT_GT(reachable(cell, *scene).size(), 20u) << "landing at (" << x << ", " << y << ")";
    }
}

// Ground is heard underfoot: a walkable ground tile whose name no step rule
// knows is silent and, on sand or snow, leaves no prints. The desert's open
// sand keeps prints wherever it is drawn (ripples, pebbles, dunes, salt), and so do
// the drifts blown over the ruins' paving.
TEST_F(ShippedMapsTest, EveryWalkableGroundTileMakesAStepSound) {
    for (const std::string& name : shippedMaps()) {
        SCOPED_TRACE(name);
        ASSERT_NE(load(name), nullptr) << world.scenes().lastError();
        std::set<std::string> silent;
        size_t sand = 0, printed = 0;
        for (Tilemap* m : layers()) {
            if (m->gameObject().name() != "Ground3") continue;
            m->forEachTile([&](Vec3Int, const Tile& t, uint8_t) {
                // A solid tile is never stepped on, so it needs no sound.
                if (t.solid()) return;
                const TileKind kind = classifyTile(t.name());
                // A negative sound means that no step rule matched. Ladders are allowed to have
                // none.
                if (kind.sound < 0 && !kind.ladder) silent.insert(t.name());
                if (kind.sound == 3) ++sand;
                // Counts prints on whatever ground keeps them, not only on sand, so the equality
                // below also fails when other ground leaves prints on a sandy map.
                if (kind.footprints) ++printed;
            });
        }
        // The message is built only when the check fails, so begin() is not read from an empty
        // set.
        EXPECT_TRUE(silent.empty()) << "silent ground: " << *silent.begin();
        // Maps with sand that must keep prints wherever it is drawn, and how much at least.
        const std::map<std::string, size_t> sandy = {{"Desert1", 1000}, {"Ruins1", 400}};
        if (auto it = sandy.find(name); it != sandy.end()) {
            EXPECT_GT(sand, it->second);
            EXPECT_EQ(printed, sand) << "sand that keeps no prints";
        }
    }
}

// The auto-tiles must pick one picture per distinct neighbourhood: all 256
// arrangements of the eight neighbours give exactly the 47 shapes, and a
// diagonal neighbour matters only when both sides beside it are the same terrain.
TEST_F(ShippedMapsTest, TerrainAutoTilesPickAPictureForEveryNeighbourhood) {
    ASSERT_NE(load("Village1"), nullptr);
    // Holds each terrain once, however many cells use it. Rule tiles with an override base are
    // left out, so only base terrains are tested.
    std::set<const RuleTile*> terrains;
    for (Tilemap* m : layers())
        m->forEachTile([&](Vec3Int, const Tile& t, uint8_t) {
            if (auto* r = dynamic_cast<const RuleTile*>(&t); r && !r->overrideBase()) terrains.insert(r);
        });
    ASSERT_GE(terrains.size(), 2u) << "the village has path, water and sand";

    // A separate map on an object of its own lets neighbours be placed and cleared without
    // touching the village's tiles.
    GameObject scratch("Scratch");
    Tilemap& map = scratch.addComponent<Tilemap>();
    const std::vector<Vec3Int> around(RuleTile::kNeighbourOffsets.begin(), RuleTile::kNeighbourOffsets.end());
    // Offsets in rule order: up-left, up, up-right, left, right, down-left, down, down-right.
    const int cardinal[4] = {1, 3, 4, 6};
    // Each row gives a diagonal's bit and then the bits of the two sides beside it: up-left (0)
    // goes with up (1) and left (3).
    const int diagonalSides[4][3] = {{0, 1, 3}, {2, 1, 4}, {5, 3, 6}, {7, 4, 6}};
    for (const RuleTile* terrain : terrains) {
        SCOPED_TRACE(terrain->name());
        std::vector<const Tile*> shown(256);
        // Bit i of config puts the same terrain on neighbour i. Config 10 is 2 + 8, so up and left
        // are filled and the rest are empty.
        for (int config = 0; config < 256; ++config) {
            map.clearAllTiles();
            map.setTile({0, 0, 0}, terrain);
            for (int i = 0; i < 8; ++i)
                if (config & (1 << i)) map.setTile(around[i], terrain);
            // Keeps the address of the tile shown, so pictures are compared by identity.
            shown[config] = &terrain->displayAt(map, {0, 0, 0});
        }
        std::set<const Tile*> pictures(shown.begin(), shown.end());
        // The 47 follows from the sides: no side gives 1 shape, one side 4, two opposite sides 2,
        // two adjacent sides 4 x 2, three sides 4 x 4 and all four 16. Each free corner between
        // two filled sides doubles the count.
        EXPECT_EQ(pictures.size(), 47u);
        EXPECT_EQ(shown[255], terrain) << "surrounded, it shows its own picture";
        for (int config = 0; config < 256; ++config) {
            // Flips one neighbour at a time. From config 10, flipping up-left must change the
            // picture, as up and left are both filled; from config 2, with only up filled, it must
            // not. A side always matters.
            for (int bit = 0; bit < 8; ++bit) {
                bool matters = false;
                for (int c : cardinal) matters = matters || bit == c;
                for (auto& d : diagonalSides)
                    if (bit == d[0]) matters = (config & (1 << d[1])) && (config & (1 << d[2]));
                EXPECT_EQ(shown[config] != shown[config ^ (1 << bit)], matters)
                    << "neighbours " << config << ", flipping " << bit;
            }
        }
    }
}

}  // namespace

namespace {

// Empty lines are dropped, so "a\n\nb" gives two lines, and a closing newline adds none.
std::vector<std::string> linesOf(const std::string& block) {
    std::vector<std::string> out;
    size_t from = 0;
    while (from < block.size()) {
        size_t end = block.find('\n', from);
        if (end == std::string::npos) end = block.size();
        if (end > from) out.push_back(block.substr(from, end - from));
        from = end + 1;
    }
    return out;
}

// Gives at least one field, even for an empty line, so callers may read the first without a check.
// Empty fields are kept: "a::b" gives three.
std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        const size_t end = line.find(':', from);
        out.push_back(line.substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos) return out;
        from = end + 1;
    }
}

// Looks at the first field of each line only, so the keyword inside a spoken text does not count.
// The npc's script text is not searched.
bool talksAbout(const MessageNPC& npc, const std::string& keyword) {
    for (const std::string& block : npc.message)
        for (const std::string& line : linesOf(block))
            if (fieldsOf(line)[0] == keyword) return true;
    return false;
}
}  // namespace

// Chests, fires and story fighters are talked to: each must stand where the
// player can walk up to it from the map's ways in.
TEST_F(ShippedMapsTest, EveryChestFireAndStoryFighterCanBeWalkedUpTo) {
    for (const std::string& name : shippedMaps()) {
        SCOPED_TRACE(name);
        Scene* scene = load(name);
        ASSERT_NE(scene, nullptr) << world.scenes().lastError();
        const auto all = objectsOf(*scene);
        std::set<std::pair<int, int>> cells;
        // Joins the cells reached from every exit, so an object needs to be near just one of the
        // ways in.
        for (GameObject* e : exits()) {
            auto more = reachableFrom(*e, *scene);
            cells.insert(more.begin(), more.end());
        }
        // Hands the cells to lotus::addRides along with a callback that searches on foot from a
        // given cell, gates left out. The objects are judged from the cells only after this call.
        lotus::addRides(world, scene->rootObjects(), cells,
                        [&](lotus::Cell c) { return reachable({c.first, c.second, 0}, *scene); });
        for (GameObject* o : all) {
            auto* npc = o->getComponent<MessageNPC>();
            if (!npc) continue;
            // A chest, a fire or a script that starts a battle makes the object count. Village1 is
            // passed over on the next line.
            const bool talked = o->getComponent<TreasureBox>() || o->getComponent<FireColor>() ||
                                talksAbout(*npc, "BattleStart");
            if (!talked || name == "Village1") continue;
            const Vec3 p = o->position();
            bool near = false;
            // The object's own cell may be blocked; a reachable cell beside it is enough. A cell
            // middle one step away on both axes is about 1.41 off and passes, while one two steps
            // away in a line is 2 off and does not.
            for (auto [x, y] : cells)
                if (std::hypot(x + 0.5f - p.x, y + 0.5f - p.y) < 1.6f) near = true;
            EXPECT_TRUE(near) << o->name() << " at (" << p.x << ", " << p.y << ") cannot be walked up to";
        }
    }
}

// A fixed battle names a group the table holds (never the online or the
// encounter working slot), fights only enemies that cannot be caught, and the
// run goes on after it (a run ending on the battle leaves the field frozen).
TEST_F(ShippedMapsTest, StoryBattlesFightUncatchableGroupsAndTheRunGoesOn) {
    const auto& groups = db.battleDB.EnemyGroup;
    const auto& enemies = db.enemyDatas.EnemyDataList;
    for (const std::string& name : shippedMaps()) {
        SCOPED_TRACE(name);
        Scene* scene = load(name);
        ASSERT_NE(scene, nullptr) << world.scenes().lastError();
        for (GameObject* o : objectsOf(*scene)) {
            auto* npc = o->getComponent<MessageNPC>();
            if (!npc) continue;
            for (const std::string& block : npc->message) {
                const auto lines = linesOf(block);
                for (size_t i = 0; i < lines.size(); ++i) {
                    const auto f = fieldsOf(lines[i]);
                    if (f[0] != "BattleStart") continue;
                    SCOPED_TRACE(o->name() + ": " + lines[i]);
                    // Stops before the sixth field is read as the group number. The seventh field,
                    // the kind, may be missing and then counts as 0.
                    ASSERT_GE(f.size(), 6u);
                    // linesOf() has dropped the empty lines, so a blank line after the battle does
                    // not count as the run going on.
                    EXPECT_LT(i + 1, lines.size()) << "the run ends on its battle";
                    const int group = std::stoi(f[5]);
                    const int kind = f.size() > 6 ? std::stoi(f[6]) : 0;
                    EXPECT_TRUE(kind >= 0 && kind <= 15) << "kind " << kind;
                    // Must hold before the number is used as an index into the groups.
                    ASSERT_TRUE(group >= 0 && static_cast<size_t>(group) < groups.size()) << "group " << group;
                    EXPECT_NE(group, 1);
                    EXPECT_NE(group, 14);
                    int fighters = 0;
                    // Slots are stored as floats, and a negative one holds no fighter. A group of
                    // nothing but such slots fails the count below.
                    for (float slot : groups[static_cast<size_t>(group)]) {
                        const int id = static_cast<int>(slot);
                        if (id < 0) continue;
                        ++fighters;
                        ASSERT_LT(static_cast<size_t>(id), enemies.size()) << "enemy " << id;
                        // Group 0 is let off the uncatchable rule, but its enemies must still
                        // exist in the table.
                        if (group != 0) {
                            EXPECT_LT(enemies[static_cast<size_t>(id)].GetDiff, -99) << enemies[static_cast<size_t>(id)].Name;
                        }
                    }
                    EXPECT_GT(fighters, 0) << "group " << group << " is empty";
                }
            }
        }
    }
}

// Each chest remembers itself under its own treasure flag and gives things
// the game has.
TEST_F(ShippedMapsTest, ChestsGiveRealThingsUnderFlagsOfTheirOwn) {
    // Declared outside the map loop, so a flag shared by chests on two different maps is caught
    // too.
    std::set<int> flags;
    for (const std::string& name : shippedMaps()) {
        SCOPED_TRACE(name);
        Scene* scene = load(name);
        ASSERT_NE(scene, nullptr) << world.scenes().lastError();
        for (GameObject* o : objectsOf(*scene)) {
            auto* box = o->getComponent<TreasureBox>();
            if (!box) continue;
            SCOPED_TRACE(o->name());
            EXPECT_TRUE(o->getComponent<EventExist>()) << "the chest reads its flags through EventExist";
            auto* npc = o->getComponent<MessageNPC>();
            ASSERT_TRUE(npc);
            EXPECT_TRUE(talksAbout(*npc, "TreasureBox"));
            EXPECT_TRUE(box->FlagNumber >= 0 && static_cast<size_t>(box->FlagNumber) < db.flagDatas.Treasure.size());
            EXPECT_TRUE(flags.insert(box->FlagNumber).second) << "treasure flag " << box->FlagNumber << " is shared";
            EXPECT_EQ(box->boxSprite.size(), 4u);
            for (Sprite* s : box->boxSprite) EXPECT_NE(s, nullptr);
            // The loop below uses one index for both lists, so unequal lengths must stop the test
            // first.
            ASSERT_EQ(box->ItemName.size(), box->ItemCount.size());
            EXPECT_FALSE(box->ItemName.empty());
            for (size_t i = 0; i < box->ItemName.size(); ++i) {
                // Money is accepted by its name, without a look in the item table. Anything else
                // must match an item's name exactly.
                bool known = box->ItemName[i] == "お金";
                for (const auto& item : db.itemDatas.ItemDataList) known = known || item.Name == box->ItemName[i];
                EXPECT_TRUE(known) << box->ItemName[i];
                EXPECT_GT(box->ItemCount[i], 0);
            }
        }
    }
}

// The fires of a map share one flag and hold every colour once, so lighting
// all of them reads 127.
TEST_F(ShippedMapsTest, FiresOfAMapHoldEachColourOnce) {
    for (const std::string& name : shippedMaps()) {
        SCOPED_TRACE(name);
        Scene* scene = load(name);
        ASSERT_NE(scene, nullptr) << world.scenes().lastError();
        // Starts anew for each map, since the colours need to be complete within one map, not over
        // the whole game.
        std::vector<int> colours;
        for (GameObject* o : objectsOf(*scene))
            if (auto* fire = o->getComponent<FireColor>()) {
                EXPECT_EQ(fire->FlagNum, 37) << o->name();
                EXPECT_EQ(fire->fire.size(), 4u) << o->name();
                auto* npc = o->getComponent<MessageNPC>();
                EXPECT_TRUE(npc && talksAbout(*npc, "FireJudge") && talksAbout(*npc, "FireOn")) << o->name();
                colours.push_back(fire->ColorNum);
            }
        // Sorted so that the order of the objects does not matter. A missing or doubled colour
        // then breaks the match, and 127 is 1 + 2 + 4 up to 64, seven powers of two for colours 0
        // to 6.
        std::sort(colours.begin(), colours.end());
        if (!colours.empty()) {
            EXPECT_EQ(colours, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
        }
    }
}

// The substances the story fights on the field stand there as themselves, in the
// picture their battle shows: whoever speaks as a species, and those the story
// names here (a glow, a bronze knight). Each wears the battle figure of a species
// its own fight has, on a child "figure" that bobs, with a shadow at its feet,
// and no person tile of its own.
TEST_F(ShippedMapsTest, SubstancesOnTheFieldWearTheirBattlePicture) {
    // Pairs of map and object that must wear a figure even if they never speak under a species'
    // name. The end of the test checks that each was found.
    const std::set<std::pair<std::string, std::string>> named = {{"Tower1", "RadiumGlow"}, {"Ruins1", "BronzeGuard"}};
    const auto& species = db.monsterStates.MonsterDataList;
    // Gives null for an empty or unknown name, so a line with an empty first field is not taken
    // for a speaker.
    auto speciesNamed = [&](const std::string& n) -> const MonsterData* {
        for (auto& m : species)
            if (!n.empty() && m.Name == n) return &m;
        return nullptr;
    };
    std::set<std::pair<std::string, std::string>> seen;
    int figures = 0;
    for (const std::string& name : shippedMaps()) {
        SCOPED_TRACE(name);
        Scene* scene = load(name);
        ASSERT_NE(scene, nullptr) << world.scenes().lastError();
        for (GameObject* o : objectsOf(*scene)) {
            auto* npc = o->getComponent<MessageNPC>();
            if (!npc) continue;
            std::set<std::string> speaks, fights;
            for (const std::string& block : npc->message)
                for (const std::string& line : linesOf(block)) {
                    const auto f = fieldsOf(line);
                    if (f.size() > 1 && speciesNamed(f[0])) speaks.insert(f[0]);
                    if (f[0] != "BattleStart" || f.size() < 6) continue;
                    // A negative group number becomes a huge unsigned value, so the bounds check
                    // on the next line skips it as well.
                    const size_t group = static_cast<size_t>(std::stoi(f[5]));
                    if (group >= db.battleDB.EnemyGroup.size()) continue;
                    for (float slot : db.battleDB.EnemyGroup[group]) {
                        const int id = static_cast<int>(slot);
                        if (id >= 0 && static_cast<size_t>(id) < db.enemyDatas.EnemyDataList.size()) {
                            // The battle slot leads to an enemy, and the enemy's ID is the index
                            // of its species. An ID of 0 or below, or past the list, adds nothing.
                            const int sid = db.enemyDatas.EnemyDataList[static_cast<size_t>(id)].ID;
                            if (sid > 0 && static_cast<size_t>(sid) < species.size())
                                fights.insert(species[static_cast<size_t>(sid)].Name);
                        }
                    }
                }
            GameObject* figure = o->findChild("figure");
            // Any one of three signs brings an object under the rules: it speaks as a species, it
            // is on the named list, or it already has a figure child.
            if (speaks.empty() && !named.count({name, o->name()}) && !figure) continue;
            SCOPED_TRACE(o->name());
            seen.insert({name, o->name()});
            ++figures;
            ASSERT_NE(figure, nullptr) << "drawn as a person";
            auto* own = o->getComponent<SpriteRenderer>();
            // A renderer on the object itself is allowed as long as it holds no sprite; otherwise
            // two pictures would show.
            EXPECT_TRUE(!own || !own->sprite) << "still has a picture of its own";
            auto* picture = figure->getComponent<SpriteRenderer>();
            ASSERT_TRUE(picture && picture->sprite);
            // The picture is the battle figure of a species it speaks as or fights.
            std::string as;
            for (auto& m : species)
                if (!m.FileName.empty() && picture->sprite->path() == "art/" + m.FileName + ".svg") as = m.Name;
            EXPECT_FALSE(as.empty()) << picture->sprite->path() << " is no species' figure";
            // An object whose script holds no usable battle has an empty set here and fails.
            EXPECT_TRUE(fights.count(as)) << as << " is not in its fight";
            // Every species it speaks as must equal the one pictured, so an object speaking as two
            // different species fails.
            for (const std::string& n : speaks) EXPECT_EQ(n, as) << "speaks as " << n;
            // About a field character's size, standing where a person's feet are.
            const Vec2 size = picture->sprite->worldSize();
            EXPECT_GE(size.y, 1.0f);
            EXPECT_LE(size.y, 2.0f);
            const Vec3 p = figure->position();
            EXPECT_NEAR(p.x, o->position().x, 1e-4);
            EXPECT_NEAR(p.y, o->position().y, 1e-4);
            // The pivot is a share of the height, so the first part gives the picture's lower
            // edge, and the feet lie 12% of the height above it. A figure 1.5 high needs a pivot
            // near 0.398: 0.597 - 0.18 is about 0.417, which is the 20 / 48 expected below the
            // object.
            const float feet = p.y - picture->sprite->pivot().y * size.y + 0.12f * size.y;
            EXPECT_NEAR(feet, o->position().y - 20.0f / 48.0f, 0.02f);
            GameObject* shade = o->findChild("shade");
            ASSERT_NE(shade, nullptr);
            auto* shadow = shade->getComponent<SpriteRenderer>();
            ASSERT_TRUE(shadow && shadow->sprite);
            // The shadow is tied to the computed feet, not to the object's position, so changing
            // the figure's size or pivot may mean moving the shadow too.
            EXPECT_NEAR(shade->position().y, feet, 0.02f);
            // The lower order puts the shadow behind the figure.
            EXPECT_LT(shadow->sortingOrder, picture->sortingOrder);
            // Alive: its idle clip moves through more than one picture, and the
            // character's own walking code (which stills its object's animator) never holds it.
            auto* anim = figure->getComponent<Animator>();
            ASSERT_TRUE(anim && anim->controller);
            EXPECT_EQ(o->getComponent<Animator>(), nullptr);
            // The controller's entry is an index into its clips; at() throws if it is out of
            // range.
            const auto& clip = anim->controller->clips.at(static_cast<size_t>(anim->controller->entry));
            ASSERT_GT(clip.frames.size(), 1u);
            for (Sprite* frame : clip.frames) {
                ASSERT_NE(frame, nullptr);
                // Every frame must come from the same picture file as the figure, so the movement
                // cannot come from swapping files.
                EXPECT_EQ(frame->path(), picture->sprite->path());
            }
            // The bob lies in the pivot: the first and the middle frame must differ in its height,
            // which shifts the same picture up or down. With four frames, numbers 0 and 2 are
            // compared.
            EXPECT_NE(clip.frames.front()->pivot().y, clip.frames[clip.frames.size() / 2]->pivot().y);
        }
    }
    // Catches a named object that was renamed or removed, which the loop above would pass over
    // without a word.
    for (auto& n : named) EXPECT_TRUE(seen.count(n)) << n.first << " " << n.second << " is gone";
    EXPECT_GE(figures, 5);
    // This test does not reset the count between maps, so errors from any of its loads show up
    // here.
    EXPECT_EQ(contentErrorCount(), 0);
}


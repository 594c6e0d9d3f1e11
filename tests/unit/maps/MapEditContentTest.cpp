#include <gtest/gtest.h>

#include <map>
#include <queue>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "data/GameDatabases.h"
#include "data/SysDB.h"
#include "engine/core/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/scene/Scene.h"
#include "engine/tilemap/TiledMap.h"
#include "engine/tilemap/Tilemap.h"
#include "field/EventExist.h"
#include "field/MapEdit.h"

// The story's map edits on the shipped maps: each keeper's gate and the
// farmer's field hold the tiles the edits copy, a gate opens the way under it
// and closes it again, and lowering puts back exactly what the map shipped.
namespace {

// A gate: a strip of two rows the edit `raise` lifts over the player and
// `raise` + 1 lowers, with the cells beside it the player walks between.
struct Gate {
    const char* map;
    const char* keeper;
    int raise;
    int low;            // the strip's lower row
    int x0, x1;         // its end columns
    int sampleX;
    Vec3Int outside;    // on the keeper's side
    Vec3Int inside;     // beyond the gate
    const char* floorName;  // what the ground under the lowered gate sounds like
};
const Gate kGates[] = {
    {"Cave1", "GalleryKeeper", 0, 16, -48, -35, -47, {-41, 14, 0}, {-41, 24, 0}, "t_cave03"},
    {"Field1", "GateKeeper", 2, -25, -39, -29, -37, {-34, -22, 0}, {-34, -31, 0}, "v_mura_0"},
};

constexpr Vec3Int kPalette[3] = {{-40, 43}, {-41, 43}, {-42, 43}};
constexpr Vec3Int kNeverChange[2] = {{-18, 24}, {-9, 28}};
constexpr Vec3Int kChangesOnlyAtOnce{-13, 26};

using Cells = std::map<std::tuple<int, int, int, int>, std::pair<const Tile*, uint8_t>>;

struct MapEditContentTest : ::testing::Test {
    World world;
    GameDatabases db = loadGameDatabases(LUMINATA_CONTENT_DIR);
    Tilemap* layers[3] = {};  // Ground3, Object, TopGround

    void SetUp() override {
        SysDB.reset();
        Random::global().reseed(3);
        world.makeCurrent();
        registerGameDatabases(world.services(), db);
        world.scenes().setContentRoot(LUMINATA_CONTENT_DIR);
        installTiledMaps(world);
    }
    void TearDown() override { SysDB.reset(); }

    Scene* load(const std::string& name) {
        Scene* scene = world.scenes().loadSceneNow("Scenes/" + name);
        if (!scene) return nullptr;
        world.scenes().setActiveScene(scene);
        const char* names[3] = {"Ground3", "Object", "TopGround"};
        GameObject* grid = world.find("Grid");
        for (int i = 0; i < 3; ++i) {
            GameObject* o = grid ? grid->findChild(names[i]) : nullptr;
            layers[i] = o ? o->getComponent<Tilemap>() : nullptr;
            if (!layers[i]) return nullptr;
        }
        world.stepFrame();
        return scene;
    }

    // Runs a keeper's edit to its end; returns the frames it took.
    int run(MapEdit& edit, int num, int wait) {
        const RoutineId id = edit.startRoutine(edit.main(num, wait));
        int frames = 0;
        while (world.scheduler().isRunning(id) && frames < 2000) {
            world.stepFrame();
            ++frames;
        }
        return frames;
    }

    Cells snapshot() const {
        Cells cells;
        for (int l = 0; l < 3; ++l)
            layers[l]->forEachTile(
                [&](Vec3Int c, const Tile& t, uint8_t f) { cells[{l, c.x, c.y, c.z}] = {&t, f}; });
        return cells;
    }

    // As the physics has it: a solid tile on a layer whose collider is on, or a
    // person's box, stands in the way. A raised strip leaves no ground tile
    // under it; the player still walks there (silently).
    bool blocked(Vec3Int cell, const std::vector<std::tuple<float, float, float, float>>& boxes) const {
        for (Tilemap* m : layers) {
            const Tile* t = m->getTile(cell);
            const auto* c = m->gameObject().getComponent<TilemapCollider2D>();
            if (t && t->solid() && c && c->enabled() && !c->isTrigger) return true;
        }
        const float cx = cell.x + 0.5f, cy = cell.y + 0.5f;
        for (auto [x0, y0, x1, y1] : boxes)
            if (cx > x0 && cx < x1 && cy > y0 && cy < y1) return true;
        return false;
    }
    bool reaches(Vec3Int from, Vec3Int to) {
        std::vector<std::tuple<float, float, float, float>> boxes;
        std::vector<GameObject*> todo;
        for (GameObject* r : world.scenes().activeScene()->rootObjects()) todo.push_back(r);
        while (!todo.empty()) {
            GameObject* o = todo.back();
            todo.pop_back();
            for (auto& c : o->children()) todo.push_back(c.get());
            auto* box = o->getComponent<BoxCollider2D>();
            if (!box || box->isTrigger || !o->activeInHierarchy()) continue;
            const Vec3 p = o->position();
            boxes.emplace_back(p.x + box->offset.x - box->size.x / 2, p.y + box->offset.y - box->size.y / 2,
                               p.x + box->offset.x + box->size.x / 2, p.y + box->offset.y + box->size.y / 2);
        }
        // Ground bounds the search: the map's own cells.
        std::set<std::pair<int, int>> seen{{from.x, from.y}};
        std::queue<Vec3Int> open;
        open.push(from);
        while (!open.empty() && seen.size() < 100000) {
            const Vec3Int c = open.front();
            open.pop();
            if (c == to) return true;
            for (Vec3Int d : {Vec3Int{1, 0}, Vec3Int{-1, 0}, Vec3Int{0, 1}, Vec3Int{0, -1}}) {
                const Vec3Int n = c + d;
                const bool onMap = layers[0]->getTile(n) || layers[2]->getTile(n) || layers[2]->getTile(n + Vec3Int{0, 0, 1});
                if (!onMap || seen.count({n.x, n.y}) || blocked(n, boxes)) continue;
                seen.insert({n.x, n.y});
                open.push(n);
            }
        }
        return false;
    }
};

TEST_F(MapEditContentTest, EachGateRepeatsItsSampledColumnAndShipsLowered) {
    for (const Gate& g : kGates) {
        SCOPED_TRACE(g.map);
        ASSERT_NE(load(g.map), nullptr) << world.scenes().lastError();
        const Tile* roof = layers[0]->getTile({g.sampleX, g.low + 1});
        const Tile* floor = layers[0]->getTile({g.sampleX, g.low});
        const Tile* door = layers[1]->getTile({g.sampleX, g.low});
        ASSERT_TRUE(roof && floor && door) << "the edit samples an empty cell";
        EXPECT_TRUE(roof->solid() && door->solid()) << "lowered, the gate is closed";
        EXPECT_FALSE(floor->solid());
        EXPECT_EQ(floor->name(), g.floorName);
        // The raise copies the sampled column over every inner one, so they must
        // already be that column for lowering to give the map back.
        for (int x = g.x0 + 1; x < g.x1; ++x) {
            SCOPED_TRACE(x);
            EXPECT_EQ(layers[0]->getTile({x, g.low + 1}), roof);
            EXPECT_EQ(layers[0]->getTile({x, g.low}), floor);
            EXPECT_EQ(layers[1]->getTile({x, g.low}), door);
        }
        for (int x = g.x0; x <= g.x1; ++x)
            for (int y : {g.low, g.low + 1})
                for (int z : {0, 1}) EXPECT_EQ(layers[2]->getTile({x, y, z}), nullptr) << "shipped raised at " << x;
        GameObject* keeper = world.find(g.keeper);
        ASSERT_NE(keeper, nullptr);
        EXPECT_NE(keeper->getComponent<MapEdit>(), nullptr) << "the keeper's script runs its own MapEdit";
    }
}

TEST_F(MapEditContentTest, RaisingAGateOpensTheWayUnderItAndLoweringRestoresTheMap) {
    for (const Gate& g : kGates) {
        SCOPED_TRACE(g.map);
        ASSERT_NE(load(g.map), nullptr) << world.scenes().lastError();
        MapEdit& edit = *world.find(g.keeper)->getComponent<MapEdit>();
        const Cells shipped = snapshot();
        EXPECT_FALSE(reaches(g.outside, g.inside)) << "the lowered gate can be walked around";
        run(edit, g.raise, 1);
        EXPECT_NE(snapshot(), shipped);
        EXPECT_TRUE(reaches(g.outside, g.inside)) << "the raised gate still bars the way";
        EXPECT_TRUE(reaches(g.inside, g.outside));
        // Under the raised gate the walking layers are bare: the player's ground
        // search, which skips the overlay, finds nothing, so those steps are silent.
        for (int x = g.x0 + 1; x < g.x1; ++x)
            for (int y : {g.low, g.low + 1}) {
                EXPECT_EQ(layers[0]->getTile({x, y}), nullptr) << x << "," << y;
                EXPECT_EQ(layers[1]->getTile({x, y}), nullptr) << x << "," << y;
                EXPECT_NE(layers[2]->getTile({x, y}), nullptr) << x << "," << y;
            }
        run(edit, g.raise + 1, 1);
        EXPECT_EQ(snapshot(), shipped) << "lowering leaves the map as it shipped";
        EXPECT_FALSE(reaches(g.outside, g.inside)) << "the lowered gate no longer closes";
    }
}

TEST_F(MapEditContentTest, TheFieldsPaletteHoldsItsThreeLooksAndTheFieldIsBarrenUntilMended) {
    ASSERT_NE(load("Field1"), nullptr) << world.scenes().lastError();
    const Tile* p[3];
    for (int i = 0; i < 3; ++i) {
        p[i] = layers[1]->getTile(kPalette[i]);
        ASSERT_NE(p[i], nullptr) << "palette cell " << i << " is empty";
        EXPECT_FALSE(p[i]->solid()) << "the bloomed field is walked through";
    }
    EXPECT_TRUE(p[0] != p[1] && p[1] != p[2] && p[0] != p[2]) << "the field shows three looks";
    const Tile* barren = layers[1]->getTile({-19, 23});
    ASSERT_NE(barren, nullptr);
    for (int x = -19; x <= -8; ++x)
        for (int y = 23; y <= 29; ++y) {
            const Vec3Int c{x, y};
            const bool keptCell = c == kNeverChange[0] || c == kNeverChange[1];
            if (keptCell) {
                EXPECT_NE(layers[1]->getTile(c), barren) << "a scarecrow stands at " << x << "," << y;
            } else {
                EXPECT_EQ(layers[1]->getTile(c), barren) << x << "," << y;
            }
            EXPECT_NE(layers[0]->getTile(c), nullptr) << "soil under " << x << "," << y;
        }
    for (const Tile* t : p) EXPECT_NE(t, barren);
    GameObject* farmer = world.find("Farmer");
    ASSERT_NE(farmer, nullptr);
    EXPECT_NE(farmer->getComponent<MapEdit>(), nullptr);
}

// Blooming animated (after the farmer's talk) or at once (on entering the map
// later) leaves the field in the mixed look, around the two fixed cells.
TEST_F(MapEditContentTest, TheFieldBloomsInBothFormsAroundItsFixedCells) {
    for (int wait : {1, 0}) {
        SCOPED_TRACE(wait);
        ASSERT_NE(load("Field1"), nullptr) << world.scenes().lastError();
        const Tile* p1 = layers[1]->getTile(kPalette[1]);
        const Tile* p2 = layers[1]->getTile(kPalette[2]);
        const Cells before = snapshot();
        const int frames = run(*world.find("Farmer")->getComponent<MapEdit>(), 4, wait);
        if (wait == 0) {
            EXPECT_EQ(frames, 0);
        } else {
            EXPECT_EQ(frames, 24 * 7);
        }
        for (int x = -19; x <= -8; ++x)
            for (int y = 23; y <= 29; ++y) {
                const Vec3Int c{x, y};
                const Tile* t = layers[1]->getTile(c);
                if (c == kNeverChange[0] || c == kNeverChange[1] || (wait > 0 && c == kChangesOnlyAtOnce)) {
                    EXPECT_EQ(t, before.at({1, x, y, 0}).first) << x << "," << y;
                } else {
                    EXPECT_TRUE(t == p1 || t == p2) << x << "," << y;
                }
            }
    }
}

}  // namespace

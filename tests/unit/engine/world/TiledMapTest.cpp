/*
 * Loads map fixtures through the scene manager and checks the objects, layers, tiles and
 * components that come out. Tests call load, which returns the scene or null, and then look
 * objects up by path in the same world. Probe and Partner are registered as component types so
 * that the maps can attach them and fill their fields. The first four tests read one well-formed
 * map from several sides; the last three load faulty ones and check both the reports and what
 * survives.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/tilemap/ChildRuleTile.h"
#include "engine/tilemap/Grid.h"
#include "engine/tilemap/TiledMap.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/tilemap/TilemapRenderer.h"

namespace {

// Offers one field for each kind of value the tests read back: text, number, list, vector and
// object reference. Villager's copy, for example, ends with speed 0.5 and numbers 1, 2, 3.
class Probe : public Component {
public:
    std::string tag;
    float speed = 0;
    std::vector<int> numbers;
    Vec2 dir;
    GameObject* target = nullptr;
};
class Partner : public Component {
public:
    std::string note;
};
// Registration happens while these constants are initialised, before a test runs. The strings are
// the names the maps use, so renaming one here breaks the match with the fixtures.
const auto probeType = ComponentType<Probe>("Probe")
                           .field("tag", &Probe::tag)
                           .field("speed", &Probe::speed)
                           .field("numbers", &Probe::numbers)
                           .field("dir", &Probe::dir)
                           .field("target", &Probe::target);
const auto partnerType = ComponentType<Partner>("Partner").field("note", &Partner::note);

struct TiledMapTest : ::testing::Test {
    World world;
    void SetUp() override {
        world.scenes().setContentRoot(LUMINATA_TEST_FIXTURES);
        installTiledMaps(world);
        // The error count is shared by the whole program, so it starts from zero here; otherwise
        // reports from an earlier test would be counted in this one.
        resetContentErrorCount();
    }
    // Takes the bare map name: "BrokenParts" becomes "Scenes/BrokenParts". The result is null when
    // the map cannot be loaded.
    Scene* load(const char* name) { return world.scenes().loadSceneNow(std::string("Scenes/") + name); }
    // Finds a layer by its name below Grid. ASSERT_NE cannot be used in a function that returns a
    // value, so EXPECT_NE records which layer was asked for.
    Tilemap& layer(const char* name) {
        GameObject* o = world.find(std::string("Grid/") + name);
        EXPECT_NE(o, nullptr) << name;
        return *o->getComponent<Tilemap>();
    }
};

TEST_F(TiledMapTest, LayersBecomeTilemapsUnderGridInLayerOrder) {
    Scene* s = load("LayersAndObjects");
    ASSERT_NE(s, nullptr) << world.scenes().lastError();
    EXPECT_EQ(contentErrorCount(), 0);
    EXPECT_EQ(s->name(), "LayersAndObjects");

    GameObject* grid = world.find("Grid");
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(grid->getComponent<Grid>(), nullptr);
    ASSERT_NE(grid->getComponent<Probe>(), nullptr) << "map properties name the Grid's components";
    EXPECT_EQ(grid->getComponent<Probe>()->tag, "grid");

    std::vector<std::string> names;
    std::vector<int> orders;
    for (auto& c : grid->children()) {
        names.push_back(c->name());
        ASSERT_NE(c->getComponent<Tilemap>(), nullptr) << c->name();
        orders.push_back(c->getComponent<TilemapRenderer>()->sortingOrder);
    }
    // Child order follows the layers of the map, while sortingOrder is a separate value: hasuChip
    // comes last among the children and yet has order 0.
    EXPECT_EQ(names, (std::vector<std::string>{"Ground3", "Object", "TopGround", "hasuChip"}));
    EXPECT_EQ(orders, (std::vector<int>{0, 5, 11, 0}));
    // Hiding a layer turns off its renderer and leaves the object and its Tilemap in place, so
    // game code can still query the cells.
    EXPECT_FALSE(world.find("Grid/hasuChip")->getComponent<TilemapRenderer>()->enabled())
        << "a hidden layer is not drawn";
    EXPECT_TRUE(layer("hasuChip").hasTile({-2, 0, 0})) << "but its tiles are there";
    EXPECT_EQ(world.find("Grid/hasuChip")->getComponent<TilemapCollider2D>(), nullptr) << "collision: false";
}

TEST_F(TiledMapTest, CellsNamesFlipsAndStackedDepths) {
    ASSERT_NE(load("LayersAndObjects"), nullptr);
    // Editor tile (col, row) is cell (originX + col, originY - 1 - row) with origin (-3, 2).
    Tilemap& ground = layer("Ground3");
    struct Case {
        Vec3Int cell;
        const char* name;
    };
    // By the formula above, the top-left editor tile (0, 0) is cell (-3, 1), and (0, 3) in the
    // bottom row is cell (-3, -2). The rows therefore run downwards in the editor and upwards in
    // cells.
    const Case cases[] = {
        {{-3, 1, 0}, "m_sand_0"},   {{-2, 1, 0}, "m_sand_1"}, {{2, 1, 0}, "m_sand_1"},
        {{-3, 0, 0}, "t_cave03"},   {{2, 0, 0}, "t_cave03"},  {{-3, -1, 0}, "m_sand_5"},
        {{-2, -1, 0}, "m_sand_6"},  {{-3, -2, 0}, "ice"},
    };
    for (const Case& k : cases) {
        const Tile* t = ground.getTile(k.cell);
        ASSERT_NE(t, nullptr) << k.name;
        EXPECT_EQ(t->name(), k.name);
    }
    // An empty cell inside the map and cells beyond its edges give the same answer, so callers
    // need no bounds check before asking.
    EXPECT_FALSE(ground.hasTile({-2, -2, 0}));
    EXPECT_FALSE(ground.hasTile({-4, 1, 0})) << "left of the map";
    EXPECT_FALSE(ground.hasTile({-3, 2, 0})) << "above the map";
    EXPECT_EQ(ground.tileCount(), 19u);

    Tilemap& object = layer("Object");
    EXPECT_EQ(object.getTile({2, -2, 0})->name(), "m_sand_1");
    // A flip is kept in the cell's flags and not in the tile: the name is still m_sand_1.
    EXPECT_EQ(object.getTileFlags({2, -2, 0}), Tilemap::FlipX);
    EXPECT_TRUE(object.getTile({1, 1, 0})->solid());
    // This has to stop the test when it fails, because shapes()[0] is read below.
    ASSERT_EQ(object.getTile({-3, -2, 0})->shapes().size(), 1u) << "a tile with a drawn shape";
    EXPECT_TRUE(object.getTile({-3, -2, 0})->solid());
    EXPECT_FLOAT_EQ(object.getTile({-3, -2, 0})->shapes()[0].center.y, 0.25f);

    Tilemap& top = layer("TopGround");
    EXPECT_EQ(top.getTile({-1, 0, 0})->name(), "m_sand_0") << "the group's first layer is depth 0";
    EXPECT_EQ(top.getTile({-1, 0, 1})->name(), "m_sand_1") << "the layer with z 1 stacks above";
    // Both layers of the group end in one Tilemap, and tiles are counted per depth: cell (-1, 0)
    // alone accounts for the two.
    EXPECT_EQ(top.tileCount(), 2u);

    // Animated tile: 200 ms of tile 0, then 300 ms of tile 1.
    const Tile* animated = ground.getTile({-3, 1, 0});
    // The argument is in milliseconds and wraps after 500, the sum of both frames: 250 falls into
    // the second frame, and 520 counts as 20, which is the first again.
    EXPECT_EQ(animated->frameAt(100).name(), "m_sand_0");
    EXPECT_EQ(animated->frameAt(250).name(), "m_sand_1");
    EXPECT_EQ(animated->frameAt(520).name(), "m_sand_0");
}

TEST_F(TiledMapTest, RuleTilesAndVariantsFromTheTileSet) {
    ASSERT_NE(load("LayersAndObjects"), nullptr);
    Tilemap& ground = layer("Ground3");
    // getTile gives the tile stored in the cell, whatever picture its rules choose. The casts
    // return null for a plain tile, so the two checks below must come before the rules are read.
    auto* base = dynamic_cast<const ChildRuleTile*>(ground.getTile({-3, -1, 0}));
    auto* variant = dynamic_cast<const ChildRuleTile*>(ground.getTile({-2, -1, 0}));
    ASSERT_NE(base, nullptr);
    ASSERT_NE(variant, nullptr);
    // Compares pointers: the variant refers to the very tile object that the neighbouring cell
    // holds, not to an equal copy.
    EXPECT_EQ(variant->overrideBase(), base);
    ASSERT_EQ(base->rules().size(), 2u);
    // Rules keep their index in the variant, so rule 0 can be compared on both sides: the base
    // gives m_sand_7 and the variant replaces it with m_sand_4.
    EXPECT_EQ(base->rules()[0].output->name(), "m_sand_7");
    EXPECT_EQ(variant->rules()[0].output->name(), "m_sand_4") << "override 7 -> 4";
    EXPECT_EQ(variant->rules()[1].output->name(), "m_sand_1");
    // base | variant | base: the variant is joined on both sides.
    EXPECT_EQ(variant->displayAt(ground, {-2, -1, 0}).name(), "m_sand_4");
    // The right base has a variant on its left and sand on its right (rule 2: 1x2).
    EXPECT_EQ(ground.getTile({-1, -1, 0})->displayAt(ground, {-1, -1, 0}).name(), "m_sand_1");
}

TEST_F(TiledMapTest, ObjectsGetTheirComponentsFieldsAndShapes) {
    ASSERT_NE(load("LayersAndObjects"), nullptr);
    GameObject* villager = world.find("Villager");
    ASSERT_NE(villager, nullptr);
    EXPECT_EQ(villager->parent()->name(), "Objects");
    // Positions are in world units with y upwards, one unit per cell, not in the pixels of the map
    // editor.
    EXPECT_EQ(villager->position(), Vec3(-1.0f, -0.5f, 0));
    auto* probe = villager->getComponent<Probe>();
    ASSERT_NE(probe, nullptr) << "the object's class is a component";
    EXPECT_EQ(probe->tag, "villager");
    EXPECT_FLOAT_EQ(probe->speed, 0.5f);
    EXPECT_EQ(probe->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(probe->dir, Vec2(0, -1));
    ASSERT_NE(villager->getComponent<Partner>(), nullptr);
    EXPECT_EQ(villager->getComponent<Partner>()->note, "line one\nline two") << "multi-line text stays whole";
    auto* box = villager->getComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr) << "rectangles are solid shapes";
    EXPECT_EQ(box->size, Vec2(2, 1));
    EXPECT_FALSE(box->isTrigger);

    GameObject* area = world.find("Area");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->position(), Vec3(0.5f, 1.5f, 0));
    auto* circle = area->getComponent<CircleCollider2D>();
    ASSERT_NE(circle, nullptr) << "ellipses are circles";
    EXPECT_TRUE(circle->isTrigger);
    EXPECT_FLOAT_EQ(circle->radius, 0.5f);
    EXPECT_EQ(area->getComponent<Partner>()->note, "area");

    GameObject* chest = world.find("Chest");
    ASSERT_NE(chest, nullptr);
    // The anchor is a corner, but the object ends up in the middle of its picture: (1.5, -0.5) is
    // the centre of cell (1, -1), whose bottom-left corner is (1, -1).
    EXPECT_EQ(chest->position(), Vec3(1.5f, -0.5f, 0)) << "tile objects are anchored at their bottom-left";
    ASSERT_NE(chest->getComponent<Probe>(), nullptr);
    EXPECT_EQ(chest->getComponent<Probe>()->target, villager) << "object references resolve";
    EXPECT_EQ(chest->getComponent<BoxCollider2D>(), nullptr) << "tile objects get no shape unless asked";

    // Looked up through its parent because world.find passes over inactive objects, as the last
    // check of this test shows.
    GameObject* marker = villager->findChild("Marker");
    ASSERT_NE(marker, nullptr) << "parent property";
    EXPECT_FALSE(marker->activeSelf());
    // This is the world position. Under the villager at (-1, -0.5) it corresponds to a local
    // offset of (-1.5, 2).
    EXPECT_EQ(marker->position(), Vec3(-2.5f, 1.5f, 0)) << "reparenting keeps the place";
    EXPECT_EQ(marker->getComponent<BoxCollider2D>(), nullptr);
    EXPECT_EQ(world.find("Marker"), nullptr) << "inactive objects are not found";
}

TEST_F(TiledMapTest, BadPartsAreReportedWithTheirPlaceAndSkipped) {
    ::testing::internal::CaptureStderr();
    Scene* s = load("BrokenParts");
    // The capture ends before the first assertion that can leave the test, so a failed load does
    // not leave stderr redirected for the tests that follow.
    const std::string log = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(s, nullptr) << "a map with bad parts still loads";
    // Fragments to be found anywhere in the log, in no fixed order. Each names the layer, object
    // or value at fault, which is what a map's author needs to find it.
    const char* expected[] = {
        "layer Short: data has 3 cells, expected 4",
        "layer Unknown: 1 cells name tiles that no tile set has",
        "layer Packed: compressed layer data (zlib)",
        "layers of type \"imagelayer\"",
        "class \"NotAComponent\" is not a component type",
        "Loose (id 2) > stray: property names no component field",
        "no object with id 99",
        "outside.tsj\" is outside the content folder",
        "save tile sets as JSON",
        "unknown component type \"NoSuchComponent\"",
        "loose: property names no component field",
    };
    for (const char* e : expected) EXPECT_NE(log.find(e), std::string::npos) << "missing report: " << e << "\n" << log;
    // A lower bound, because one bad part may lead to more than one report.
    EXPECT_GE(contentErrorCount(), static_cast<int>(std::size(expected)));
    std::stringstream lines(log);
    // Searching from position 0 for a match at 0 tests for a prefix. Lines without the content
    // prefix are left out of the check on the file name.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("luminata: content: ", 0) == 0) {
            EXPECT_EQ(line.rfind("luminata: content: BrokenParts.tmj: ", 0), 0u) << "reports name the file: " << line;
        }
    // The good cells of a bad layer are still read.
    EXPECT_TRUE(world.find("Grid/Unknown")->getComponent<Tilemap>()->hasTile({0, -1, 0}));
    // One cell of this layer names an unknown tile. It is dropped by itself, and the two readable
    // ones stay.
    EXPECT_EQ(world.find("Grid/Unknown")->getComponent<Tilemap>()->tileCount(), 2u);
}

TEST_F(TiledMapTest, ValuesOfTheWrongTypeAreReportedNotFatal) {
    ::testing::internal::CaptureStderr();
    Scene* s = load("WrongTypes");
    const std::string log = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(s, nullptr) << world.scenes().lastError();
    // The fixture mixes many wrong types, so the total is checked as a minimum and a few reports
    // by their text.
    EXPECT_GE(contentErrorCount(), 12) << log;
    EXPECT_NE(log.find("/etc/passwd\" is outside the content folder"), std::string::npos) << log;
    EXPECT_NE(log.find("layer Big: a tile layer needs a width and height"), std::string::npos) << log;
    EXPECT_NE(log.find("layer Neg: data holds something that is not a tile id"), std::string::npos) << log;
    ASSERT_NE(world.find("Grid/Chunky"), nullptr);
    EXPECT_EQ(world.find("Grid/Chunky")->getComponent<Tilemap>()->tileCount(), 1u) << "the good chunk is read";
    // Nothing is asserted afterwards: getting through the three frames is the check.
    for (int i = 0; i < 3; ++i) world.stepFrame();  // the odd objects live through physics steps
}

TEST_F(TiledMapTest, FilesThatAreNotMapsFailToLoad) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(load("NotAMap"), nullptr);
    ::testing::internal::GetCapturedStderr();
    // The reason is taken from lastError, and the captured stderr text is thrown away.
    EXPECT_NE(world.scenes().lastError().find("not a map"), std::string::npos);
}

}  // namespace

/*
 * Checks how a tile layer stores its cells and how the grid over it converts between world points
 * and cells. The fixture gives each test a fresh world with a grid object, one layer as its child
 * and three distinct tiles that are compared by address. Tests edit through setTile and
 * clearAllTiles, then read back through lookups, counts, bounds, visits and the revision number,
 * which must all agree after the edits. No frame is stepped and nothing is drawn.
 */
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/tilemap/Grid.h"
#include "engine/tilemap/TileSet.h"
#include "engine/tilemap/Tilemap.h"

namespace {

// Members initialise in the order they are declared: the set must precede the tiles made from it,
// and gridObject must precede grid and map, which are built on it.
struct TilemapTest : ::testing::Test {
    World world;
    TileSet set{"t"};
    const Tile* a = set.make<Tile>(-1, "a", TileImage{});
    const Tile* b = set.make<Tile>(-1, "b", TileImage{});
    const Tile* c = set.make<Tile>(-1, "c", TileImage{});
    GameObject* gridObject = world.createObject("Grid");
    Grid& grid = gridObject->addComponent<Grid>();
    // The component reference is taken before the layer moves into its parent. Moving the
    // unique_ptr hands over ownership but leaves the object where it is, so the reference stays
    // valid.
    Tilemap& map = [this]() -> Tilemap& {
        auto layer = std::make_unique<GameObject>("Ground3");
        Tilemap& m = layer->addComponent<Tilemap>();
        gridObject->addChild(std::move(layer));
        return m;
    }();
};

TEST_F(TilemapTest, WorldToCellFloorsNegativeCoordinates) {
    struct Case {
        Vec3 grid;
        Vec3 point;
        Vec3Int cell;
    };
    // Points are taken relative to the grid and rounded down, not towards zero. With the grid at
    // (0.5, -2), the point (-0.6, -2.1) is (-1.1, -0.1) away, which gives cell (-2, -1);
    // truncation would give (-1, 0). A point exactly on a cell's lower edge, such as -1.0, belongs
    // to that cell.
    const Case cases[] = {
        {{0, 0, 0}, {0.0f, 0.0f, 0}, {0, 0, 0}},
        {{0, 0, 0}, {0.99f, 0.01f, 0}, {0, 0, 0}},
        {{0, 0, 0}, {-0.01f, -0.99f, 0}, {-1, -1, 0}},
        {{0, 0, 0}, {-1.0f, -1.0f, 0}, {-1, -1, 0}},
        {{0, 0, 0}, {-1.01f, -2.5f, 0}, {-2, -3, 0}},
        {{0, 0, 0}, {-47.5f, 16.2f, 0}, {-48, 16, 0}},
        {{0.5f, -2, 0}, {0.0f, -2.0f, 0}, {-1, 0, 0}},
        {{0.5f, -2, 0}, {-0.6f, -2.1f, 0}, {-2, -1, 0}},
    };
    for (const Case& k : cases) {
        gridObject->setPosition(k.grid);
        EXPECT_EQ(grid.worldToCell(k.point), k.cell) << k.point.x << "," << k.point.y;
        EXPECT_EQ(map.worldToCell(k.point), k.cell) << "the layer uses the grid's layout";
    }
}

TEST_F(TilemapTest, CellSizeScalesCellsAndCellToWorldInverts) {
    grid.cellSize = {0.5f, 2.0f, 1};
    EXPECT_EQ(grid.worldToCell({-0.25f, -0.5f, 0}), Vec3Int(-1, -1, 0));
    EXPECT_EQ(grid.worldToCell({1.0f, 4.0f, 0}), Vec3Int(2, 2, 0));
    EXPECT_EQ(grid.cellToWorld({-3, 2, 0}), Vec3(-1.5f, 4.0f, 0));
    // The centre is the cell's lower corner plus half a cell: (-1.5, 4) + (0.25, 1) = (-1.25, 5).
    EXPECT_EQ(grid.getCellCenterWorld({-3, 2, 0}), Vec3(-1.25f, 5.0f, 0));
    EXPECT_EQ(grid.worldToCell(grid.getCellCenterWorld({-7, -9, 0})), Vec3Int(-7, -9, 0));
}

TEST_F(TilemapTest, StackedDepthsAreSeparateCells) {
    const Vec3Int at{-47, 16, 0};
    map.setTile(at, a);
    map.setTile({-47, 16, 1}, b);
    map.setTile({-47, 16, -1}, c);
    EXPECT_EQ(map.getTile(at), a);
    EXPECT_EQ(map.getTile({-47, 16, 1}), b);
    EXPECT_EQ(map.getTile({-47, 16, -1}), c);
    EXPECT_EQ(map.tileCount(), 3u);

    // Placing a null tile is how a single cell is cleared, and it must also lower the count.
    map.setTile({-47, 16, 1}, nullptr);
    EXPECT_EQ(map.getTile({-47, 16, 1}), nullptr);
    EXPECT_EQ(map.getTile(at), a) << "clearing one depth keeps the others";
    EXPECT_EQ(map.getTile({-47, 16, -1}), c);
    EXPECT_EQ(map.tileCount(), 2u);

    map.clearAllTiles();
    EXPECT_EQ(map.tileCount(), 0u);
    EXPECT_FALSE(map.hasTile(at));
    EXPECT_FALSE(map.hasTile({-47, 16, -1}));
}

// The bounds are kept between edits: every kind of edit after a first question must show.
TEST_F(TilemapTest, UsedBoundsFollowEveryEdit) {
    struct Step {
        Vec3Int cell;
        bool place;
        bool any;
        Vec3Int lo, hi;
    };
    // The rows build on each other, and both bounds are inclusive. After (-40, 9, 0) is cleared,
    // the tiles left are (2, 3, 0) and (5, -70, 1), so the box shrinks to (2, -70, 0)..(5, 3, 1).
    const Step steps[] = {
        {{2, 3, 0}, true, true, {2, 3, 0}, {2, 3, 0}},
        {{-40, 9, 0}, true, true, {-40, 3, 0}, {2, 9, 0}},
        {{5, -70, 1}, true, true, {-40, -70, 0}, {5, 9, 1}},
        {{-40, 9, 0}, false, true, {2, -70, 0}, {5, 3, 1}},
        {{5, -70, 1}, false, true, {2, 3, 0}, {2, 3, 0}},
        {{2, 3, 0}, false, false, {}, {}},
    };
    Vec3Int lo, hi;
    EXPECT_FALSE(map.usedBounds(lo, hi));
    for (const Step& s : steps) {
        map.setTile(s.cell, s.place ? a : nullptr);
        ASSERT_EQ(map.usedBounds(lo, hi), s.any) << s.cell.x << "," << s.cell.y;
        if (!s.any) continue;
        EXPECT_EQ(lo, s.lo) << "after " << (s.place ? "placing " : "clearing ") << s.cell.x << "," << s.cell.y;
        EXPECT_EQ(hi, s.hi) << "after " << (s.place ? "placing " : "clearing ") << s.cell.x << "," << s.cell.y;
    }
    map.setTile({7, 7, 0}, b);
    // Asking here makes the layer work out its bounds before the clear; if clearing kept them, (7,
    // 7) would still stretch the box below.
    ASSERT_TRUE(map.usedBounds(lo, hi));
    map.clearAllTiles();
    map.setTile({-1, -1, 0}, c);
    ASSERT_TRUE(map.usedBounds(lo, hi));
    EXPECT_EQ(lo, Vec3Int(-1, -1, 0));
    EXPECT_EQ(hi, Vec3Int(-1, -1, 0)) << "cleared and refilled";
}

TEST_F(TilemapTest, CellsAcrossChunkEdgesDoNotAlias) {
    // Chunks are 16 wide: these sit on both sides of chunk edges, negative included.
    const int xs[] = {-33, -32, -17, -16, -15, -1, 0, 1, 15, 16, 17, 31, 32};
    int placed = 0;
    for (int x : xs)
        for (int y : xs) {
            // Cells 16 apart have the same parity and so the same tile. If they shared storage the
            // lookups could still match, but the count would fall short of 13 x 13 = 169.
            map.setTile({x, y, 0}, ((x + y) & 1) ? a : b);
            ++placed;
        }
    EXPECT_EQ(map.tileCount(), static_cast<size_t>(placed));
    for (int x : xs)
        for (int y : xs) EXPECT_EQ(map.getTile({x, y, 0}), ((x + y) & 1) ? a : b) << x << "," << y;
    EXPECT_EQ(map.getTile({-2, 0, 0}), nullptr);
    EXPECT_EQ(map.getTile({0, 0, 1}), nullptr);

    Vec3Int lo, hi;
    ASSERT_TRUE(map.usedBounds(lo, hi));
    EXPECT_EQ(lo, Vec3Int(-33, -33, 0));
    EXPECT_EQ(hi, Vec3Int(32, 32, 0));

    int visited = 0;
    // The arguments run min x, min y, max x, max y with both ends included, and the box crosses
    // the chunk edge at 0 on both axes.
    map.forEachTileIn(-16, -1, 0, 0, [&](Vec3Int cell, const Tile&, uint8_t) {
        EXPECT_GE(cell.x, -16);
        EXPECT_LE(cell.x, 0);
        EXPECT_GE(cell.y, -1);
        EXPECT_LE(cell.y, 0);
        ++visited;
    });
    EXPECT_EQ(visited, 4 * 2) << "x in {-16, -15, -1, 0}, y in {-1, 0}";
}

TEST_F(TilemapTest, RevisionMovesOnlyOnRealChanges) {
    const uint64_t r0 = map.revision();
    map.setTile({1, 1, 0}, a);
    const uint64_t r1 = map.revision();
    EXPECT_GT(r1, r0);
    map.setTile({1, 1, 0}, a);
    EXPECT_EQ(map.revision(), r1) << "the same tile again changes nothing";
    map.setTile({5, 5, 0}, nullptr);
    EXPECT_EQ(map.revision(), r1) << "clearing an empty cell changes nothing";
    // Only the flags differ from the stored cell, so the comparison that skips unchanged edits has
    // to include them.
    map.setTile({1, 1, 0}, a, Tilemap::FlipX);
    EXPECT_GT(map.revision(), r1) << "a new flip is a change";
    EXPECT_EQ(map.getTileFlags({1, 1, 0}), Tilemap::FlipX);
}

TEST_F(TilemapTest, CopiedLayerHasItsOwnCells) {
    map.setTile({-3, 4, 0}, a);
    // The whole grid is copied, and its only child is the copied layer. Both layers point at the
    // same tile objects; only the cells are separate.
    GameObject* copy = world.instantiate(*map.gameObject().parent(), nullptr);
    Tilemap* other = copy->child(0)->getComponent<Tilemap>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->getTile({-3, 4, 0}), a);
    other->setTile({-3, 4, 0}, b);
    EXPECT_EQ(map.getTile({-3, 4, 0}), a);
}

}  // namespace

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/WorldRenderer.h"
#include "engine/tilemap/TiledMap.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/tilemap/TilemapRenderer.h"
#include "support/CopyRecorder.h"
#include "support/Pixels.h"

namespace {

struct Rgb {
    int r, g, b;
};

// The fixture map is 6 x 4 tiles of 32 px, cells x -3..2, y -2..1: a 192 x 128
// frame at 32 px per unit shows it whole.
struct TileDrawTest : ::testing::Test {
    World world;
    SurfaceTarget target{192, 128};

    void SetUp() override {
        world.scenes().setContentRoot(LUMINATA_TEST_FIXTURES);
        installTiledMaps(world);
        ASSERT_NE(world.scenes().loadSceneNow("Scenes/LayersAndObjects"), nullptr);
        GameObject* cam = world.createObject("Main Camera");
        cam->setPosition({0, 0, -10});
        cam->addComponent<Camera>().orthographicSize = 2;
    }

    // Samples the middle of a cell. Columns shift by 3 and rows flip, because pixel y grows
    // downwards: cell (-2, 0) gives pixel (48, 48) and cell (1, -1) gives (144, 80).
    Rgb at(int cellX, int cellY) {
        drawCameras(world, target);
        const SDL_Color c = pixelAt(target, (cellX + 3) * 32 + 16, (1 - cellY) * 32 + 16);
        return {c.r, c.g, c.b};
    }
};

void expectColour(Rgb got, int hex, const char* what) {
    // Unpacks 0xRRGGBB: 0xd8c080 becomes 216, 192, 128. Each channel may differ by up to 6.
    const Rgb want{(hex >> 16) & 0xFF, (hex >> 8) & 0xFF, hex & 0xFF};
    EXPECT_TRUE(std::abs(got.r - want.r) <= 6 && std::abs(got.g - want.g) <= 6 && std::abs(got.b - want.b) <= 6)
        << what << ": rgb(" << got.r << ", " << got.g << ", " << got.b << ")";
}

// Tiles seen from very close are handed to the renderer cut to the frame, and keep
// their colours.
TEST_F(TileDrawTest, TilesGrownFarPastTheFrameAreCutToIt) {
    Camera* cam = world.find("Main Camera")->getComponent<Camera>();
    cam->orthographicSize = 0.01f;  // one 32 px tile is 6,400 frame pixels
    cam->gameObject().setPosition({1.5f, 1.5f, -10});
    CopyRecorder recorder;
    drawCameras(world, target);
    ASSERT_FALSE(recorder.copies.empty());
    EXPECT_EQ(recorder.oversized(target.width(), target.height()), 0);
    const SDL_Color c = pixelAt(target, 96, 64);
    expectColour({c.r, c.g, c.b}, 0x604020, "the Object layer's tile at cell (1, 1)");
}

TEST_F(TileDrawTest, LayersDrawInOrderWithRulePicturesAndStackedDepths) {
    expectColour(at(-2, 0), 0x606070, "a picture of its own (t_cave03)");
    expectColour(at(-1, 0), 0xd8c080, "the stacked tile above covers depth 0");
    expectColour(at(-2, -1), 0x80a0c0, "variant between two bases shows its override");
    expectColour(at(-3, -1), 0x50a050, "rule tile with no matching rule shows itself");
    expectColour(at(-1, -1), 0xd8c080, "rule tile joined on the left only");
    expectColour(at(1, 1), 0x604020, "the Object layer draws over the ground");
    expectColour(at(1, -1), 0xc08020, "a tile object is a sprite over the layers of its order");
    if (const char* png = std::getenv("LUMINATA_WORLD_PNG")) {
        std::string error;
        EXPECT_TRUE(target.savePng(png, error)) << error;
    }
}

TEST_F(TileDrawTest, AnimatedTilesFollowTheWorldClock) {
    expectColour(at(-3, 1), 0xe8d8a0, "first frame");
    // Drawing does not step the world, so the first check still sees time zero.
    for (int i = 0; i < 15; ++i) world.stepFrame();  // 250 ms
    expectColour(at(-3, 1), 0xd8c080, "second frame after 200 ms");
}

TEST_F(TileDrawTest, EditedCellsRedrawAndRulePicturesFollowTheirNeighbours) {
    Tilemap* ground = world.find("Grid/Ground3")->getComponent<Tilemap>();
    ground->setTile({-1, -1, 0}, nullptr);  // the right base goes: the variant is open on the right
    expectColour(at(-2, -1), 0xd8c080, "open on the right now: the variant's second rule (1x2) holds");
    // The map was already drawn once after the first edit, so this second edit also shows that a
    // drawn picture is refreshed.
    ground->setTile({-3, -1, 0}, nullptr);
    expectColour(at(-2, -1), 0x308030, "alone: the variant's own picture (m_sand_6)");
}

// A sparse upper layer keeps only what its chunks lay over the frame, each tile
// still landing on its cell and the ground showing round it.
TEST_F(TileDrawTest, SparseChunksKeepOnlyTheirTilesAndDrawThemInPlace) {
    GameObject* layer = world.find("Grid/Object");
    ASSERT_NE(layer, nullptr);
    Tilemap* map = layer->getComponent<Tilemap>();
    auto* renderer = layer->getComponent<TilemapRenderer>();
    const Tile* tile = map->getTile({1, 1, 0});
    ASSERT_NE(tile, nullptr);
    // One tile in each of the four chunks in view (cells below 0 and from 0 each way).
    for (Vec3Int cell : {Vec3Int{-3, -2, 0}, Vec3Int{-2, 1, 0}, Vec3Int{2, -1, 0}}) map->setTile(cell, tile);
    expectColour(at(-3, -2), 0x604020, "lower-left chunk");
    expectColour(at(-2, 1), 0x604020, "upper-left chunk");
    expectColour(at(2, -1), 0x604020, "lower-right chunk");
    expectColour(at(1, 1), 0x604020, "upper-right chunk");
    expectColour(at(-2, 0), 0x606070, "the ground between them");
    expectColour(at(-1, -1), 0xd8c080, "the ground right of a packed tile");
    const int chunkSide = TileChunks::kCells * 32 + 1;
    ASSERT_GT(renderer->chunksDrawn(), 0);
    EXPECT_LT(renderer->chunkPixels(), renderer->chunksDrawn() * chunkSide * chunkSide / 4);
}

// A layer hidden under another screen (the field under a battle) gives its chunk
// pictures back, and draws them again the same when it shows again.
TEST_F(TileDrawTest, AHiddenLayerLetsItsChunksGo) {
    GameObject* layer = world.find("Grid/Object");
    ASSERT_NE(layer, nullptr);
    auto* renderer = layer->getComponent<TilemapRenderer>();
    expectColour(at(1, 1), 0x604020, "shown");
    const int drawn = renderer->chunksDrawn();
    ASSERT_GT(renderer->chunkPixels(), 0);
    layer->setActive(false);
    EXPECT_EQ(renderer->chunkPixels(), 0);
    expectColour(at(1, 1), 0xe8d8a0, "hidden: the ground under it");
    layer->setActive(true);
    expectColour(at(1, 1), 0x604020, "shown again");
    EXPECT_GT(renderer->chunksDrawn(), drawn) << "drawn again";
}

// A camera standing still draws its chunks and the ring round them once; none is
// let go and drawn again while it stays in view or in the ring.
TEST_F(TileDrawTest, AStillCameraStopsDrawingChunks) {
    GameObject* layer = world.find("Grid/Object");
    ASSERT_NE(layer, nullptr);
    Tilemap* map = layer->getComponent<Tilemap>();
    auto* renderer = layer->getComponent<TilemapRenderer>();
    ASSERT_NE(renderer, nullptr);
    const Tile* tile = map->getTile({1, 1, 0});
    ASSERT_NE(tile, nullptr);
    for (int x = -48; x <= 48; ++x)
        for (int y = -48; y <= 48; ++y) map->setTile({x, y, 0}, tile);
    struct Case {
        int settle, watch;
    };
    for (const Case& k : {Case{40, 400}, Case{200, 300}}) {
        for (int i = 0; i < k.settle; ++i) {
            world.stepFrame();
            drawCameras(world, target);
        }
        const int settled = renderer->chunksDrawn();
        ASSERT_GT(settled, 0) << "the layer is drawn in chunks";
        for (int i = 0; i < k.watch; ++i) {
            world.stepFrame();
            drawCameras(world, target);
        }
        EXPECT_EQ(renderer->chunksDrawn(), settled) << "frames " << k.settle << " + " << k.watch;
    }
}

}  // namespace

/*
 * Runs numbered tile edits on a small painted map and compares the layers by tile name afterwards.
 * Edits 0 and 1 raise and lower a northern strip, 2 and 3 a southern one, and 4 turns a field of
 * grass into palette tiles. An edit is a routine: starting it does the first part at once, and the
 * world's frames carry it on until the scheduler is empty. Each frame also mixes one buffer of
 * audio, which lets the tests tell in which frames a step sounded.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/SysDB.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/tilemap/Grid.h"
#include "engine/tilemap/Tile.h"
#include "engine/tilemap/TileSet.h"
#include "engine/tilemap/Tilemap.h"
#include "field/GameController.h"
#include "field/MapEdit.h"
#include "field/PlaySE.h"

namespace {
using Cells = std::map<std::tuple<int, int, int, int>, std::string>;  // (layer, x, y, z) -> tile name

// A map with the three edited layers, painted with named tiles where the edits
// look, and a field controller whose sound 21 can be heard in the mix.
struct EditedMap : ::testing::Test {
    // Declared before the world and so destroyed after it, because the world's services hold a
    // pointer to it.
    Audio audio;
    World world;
    std::shared_ptr<TileSet> tiles = std::make_shared<TileSet>("edit");
    // In order "Ground3", "Object" and "TopGround". Raising a strip takes tiles from the first two
    // and puts them on the third.
    Tilemap* layers[3] = {};
    MapEdit* edit = nullptr;
    std::vector<bool> stepHeard;

    void SetUp() override {
        SysDB.reset();
        // Edit 4 mixes two palette tiles at random; a fixed seed makes the mix the same on every
        // run.
        Random::global().reseed(5);
        resetContentErrorCount();
        world.makeCurrent();
        world.services().add("Audio", &audio);
        Scene* camera = world.scenes().createScene("MainCamera");
        GameObject* controller = world.createObject("GameController", camera);
        controller->addComponent<AudioSource>().playOnAwake = false;
        auto& se = controller->addComponent<PlaySE>();
        se.se.resize(24);
        // The clip is exactly one frame long and constant in level, so each step is heard in a
        // single mix. A longer clip would spill into the next frame and be counted twice.
        se.se[MapEdit::kStepSound] =
            std::make_shared<const AudioClip>("step", 1, std::vector<float>(kAudioSamplesPerFrame, 0.05f));
        controller->addComponent<GameController>();

        Scene* map = world.scenes().createScene("Field");
        world.scenes().setActiveScene(map);
        GameObject* grid = world.createObject("Grid", map);
        grid->addComponent<Grid>();
        const char* names[3] = {"Ground3", "Object", "TopGround"};
        for (int i = 0; i < 3; ++i) {
            GameObject* o = world.createObject(names[i], nullptr);
            o->setParent(grid, false);
            layers[i] = &o->addComponent<Tilemap>();
            layers[i]->useTileSet(tiles);
        }
        edit = &world.createObject("Switch", map)->addComponent<MapEdit>();
        paintStrip(16, -48, -35);
        paintStrip(-25, -39, -29);
        // The row above the southern strip's ends.
        put(0, -39, -23, "ground_above_w");
        put(0, -29, -23, "ground_above_e");
        // The palette of edit 4: the field turns to p0 first and then to a mix of p1 and p2.
        put(1, -40, 43, "p0");
        put(1, -41, 43, "p1");
        put(1, -42, 43, "p2");
        for (int x = -19; x <= -8; ++x)
            for (int y = 23; y <= 29; ++y) put(1, x, y, "grass");
        frame();
    }
    void TearDown() override { SysDB.reset(); }

    // Looks the name up before making a tile, so one name stands for one shared tile on all
    // layers. Changing that tile, as the gate test does with setSolid, affects each cell that
    // holds it.
    const Tile* named(const std::string& name) {
        for (int id = 0; id < tiles->idLimit(); ++id)
            if (const Tile* t = tiles->tile(id); t && t->name() == name) return t;
        return tiles->make(-1, name, TileImage{});
    }
    void put(int layer, int x, int y, const std::string& name, int z = 0) {
        layers[layer]->setTile({x, y, z}, named(name));
    }
    // An empty cell reads as "", so no tile may be painted with an empty name.
    std::string at(int layer, int x, int y, int z = 0) const {
        const Tile* t = layers[layer]->getTile({x, y, z});
        return t ? t->name() : "";
    }
    // Each column of a strip has its own tiles, so copies show where they came from.
    void paintStrip(int low, int x0, int x1) {
        for (int x = x0; x <= x1; ++x) {
            const std::string c = std::to_string(x);
            put(0, x, low + 1, "top" + c);
            put(0, x, low, "face" + c);
            put(1, x, low, "fence" + c);
        }
    }
    // The key includes z, so a tile left behind in a stacked cell at z = 1 or z = -1 makes two
    // snapshots differ.
    Cells snapshot() const {
        Cells cells;
        for (int l = 0; l < 3; ++l)
            layers[l]->forEachTile([&](Vec3Int c, const Tile& t, uint8_t) { cells[{l, c.x, c.y, c.z}] = t.name(); });
        return cells;
    }
    void frame() {
        world.stepFrame();
        std::vector<float> out(2 * kAudioSamplesPerFrame);
        audio.mixer().mix(out.data(), kAudioSamplesPerFrame);
        stepHeard.push_back(out[0] > 0.001f);
    }
    // Runs an edit to its end; returns the frames it took.
    int run(int num, int wait) {
        // SetUp and earlier runs have left entries here. After clearing, index 0 is the first
        // frame of this edit.
        stepHeard.clear();
        edit->startRoutine(edit->main(num, wait));
        int n = 0;
        // The limit of 1000 frames turns an edit that never ends into a failed check instead of a
        // hang. The scheduler's count covers the whole world, so this relies on no other routine
        // running.
        while (routineRunning() && n < 1000) {
            frame();
            ++n;
        }
        return n;
    }
    bool routineRunning() { return world.scheduler().runningCount() > 0; }
};

TEST_F(EditedMap, RaisingTheNorthStripMovesItsTilesOverThePlayer) {
    run(0, 1);
    // The strip spans -48 to -35; these are the columns between its two ends.
    for (int x = -47; x <= -36; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(at(0, x, 17), "");
        EXPECT_EQ(at(0, x, 16), "");
        EXPECT_EQ(at(1, x, 16), "");
        // The inner columns all take the tiles sampled at x = -47.
        EXPECT_EQ(at(2, x, 17), "top-47");
        EXPECT_EQ(at(2, x, 16), "face-47");
        // The fence shares its cell with the face tile, so it is stacked one level up at z = 1
        // instead of replacing it.
        EXPECT_EQ(at(2, x, 16, 1), "fence-47");
    }
    for (int x : {-48, -35}) {
        SCOPED_TRACE(x);
        const std::string c = std::to_string(x);
        EXPECT_EQ(at(0, x, 17), "top" + c) << "end columns keep their lower tiles";
        EXPECT_EQ(at(1, x, 16), "fence" + c);
        EXPECT_EQ(at(2, x, 17), "top" + c);
        EXPECT_EQ(at(2, x, 16), "face" + c);
        EXPECT_EQ(at(2, x, 16, 1), "fence" + c);
    }
    EXPECT_EQ(at(2, -49, 17), "");
    EXPECT_EQ(at(2, -34, 16), "");
}

TEST_F(EditedMap, RaisingTwiceChangesNothingTheSecondTime) {
    run(0, 1);
    const Cells raised = snapshot();
    // The first raise has emptied the sampled column x = -47 on the lower layers. A second one
    // must not copy that emptiness over the raised tiles.
    run(0, 1);
    EXPECT_EQ(snapshot(), raised);
    run(2, 1);
    const Cells both = snapshot();
    run(2, 1);
    EXPECT_EQ(snapshot(), both);
}

TEST_F(EditedMap, LoweringAnUnraisedStripChangesNothing) {
    const Cells before = snapshot();
    // Nothing lies on the top layer yet, so a lowering that copied blindly would wipe the strip
    // with empty cells.
    run(1, 1);
    run(3, 1);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(EditedMap, RaiseThenLowerLeavesNothingOverThePlayer) {
    // The strip's inner columns come back as the sampled tiles; this map paints
    // them alike so the round trip restores it exactly.
    for (int low : {16, -25}) {
        // The sampled column is not at the same place in both strips: -47 is one column in from
        // the northern end, -37 is two columns in from the southern one.
        const int x0 = low == 16 ? -48 : -39, x1 = low == 16 ? -35 : -29, sx = low == 16 ? -47 : -37;
        for (int x = x0 + 1; x < x1; ++x) {
            put(0, x, low + 1, "top" + std::to_string(sx));
            put(0, x, low, "face" + std::to_string(sx));
            put(1, x, low, "fence" + std::to_string(sx));
        }
    }
    const Cells before = snapshot();
    run(0, 1);
    run(1, 1);
    EXPECT_EQ(snapshot(), before);
    run(2, 1);
    run(3, 1);
    EXPECT_EQ(snapshot(), before) << "including the stacked cells at z = 1 and the ground under the ends";
}

// As on the shipped maps every layer collides with its solid tiles. A gate
// raised over the player's head is walked under; lowered again it blocks.
TEST_F(EditedMap, ARaisedGateIsWalkedUnderAndBlocksOnceLowered) {
    for (Tilemap* l : layers) l->gameObject().addComponent<TilemapCollider2D>();
    const_cast<Tile*>(named("fence-47"))->setSolid(true);
    // The point tested below lies in cell (-41, 16), whose own fence tile is not solid. Painting
    // the sampled fence across the inner columns makes the gate a wall before the edit as well as
    // after it.
    for (int x = -47; x <= -36; ++x) put(1, x, 16, "fence-47");
    PhysicsWorld& physics = PhysicsWorld::of(world);
    const auto blocked = [&](float x, float y) {
        // The frame and the sync come before the query so that it sees the tiles as the last edit
        // left them.
        frame();
        physics.sync();
        return physics.overlapPoint({x, y}) != nullptr;
    };
    ASSERT_TRUE(blocked(-40.5f, 16.5f)) << "the lowered gate is a wall";
    run(0, 1);
    EXPECT_FALSE(blocked(-40.5f, 16.5f)) << "raised, the gate is over the player's head";
    run(1, 1);
    EXPECT_TRUE(blocked(-40.5f, 16.5f)) << "lowered again, it blocks";
}

TEST_F(EditedMap, RaisingTheSouthStripPutsTheRowAboveUnderItsEnds) {
    run(2, 1);
    for (int x = -38; x <= -30; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(at(0, x, -24), "");
        EXPECT_EQ(at(1, x, -25), "");
        EXPECT_EQ(at(2, x, -24), "top-37");
        EXPECT_EQ(at(2, x, -25), "face-37");
        EXPECT_EQ(at(2, x, -25, 1), "fence-37");
    }
    // The ends take the tile from row -23, two rows up, and keep it under their own face tile at z
    // = -1. Lowering has to clear it again.
    EXPECT_EQ(at(0, -39, -25, -1), "ground_above_w");
    EXPECT_EQ(at(0, -29, -25, -1), "ground_above_e");
    EXPECT_EQ(at(2, -39, -25, 1), "fence-39");
    EXPECT_EQ(at(0, -39, -25), "face-39");

    run(3, 1);
    EXPECT_EQ(at(0, -39, -25, -1), "");
    EXPECT_EQ(at(0, -29, -25, -1), "");
    for (int x = -39; x <= -29; ++x) {
        EXPECT_EQ(at(2, x, -24), "");
        EXPECT_EQ(at(2, x, -25, 1), "");
    }
    // Column -33 comes back with the sampled tiles and not with its own "top-33", since raising
    // replaced the inner columns by copies.
    EXPECT_EQ(at(0, -33, -24), "top-37");
    EXPECT_EQ(at(1, -33, -25), "fence-37");
}

TEST_F(EditedMap, AnimatedFieldEditTakesTwentyFourSoundedStepsSevenFramesApart) {
    run(4, 1);
    std::vector<int> soundFrames;
    for (size_t i = 0; i < stepHeard.size(); ++i)
        if (stepHeard[i]) soundFrames.push_back(static_cast<int>(i));
    ASSERT_EQ(soundFrames.size(), 24u);
    // The first step is taken as the edit starts, before the first frame here.
    EXPECT_EQ(soundFrames[0], 0);
    // Starts at 2 because the first step is taken before any frame has run, so the first gap is
    // not a full wait between frames.
    for (size_t i = 2; i < soundFrames.size(); ++i) EXPECT_EQ(soundFrames[i] - soundFrames[i - 1], 7);
}

TEST_F(EditedMap, WaitStretchesTheSteps) {
    const int oneFrameSteps = run(4, 1);
    // The first run has turned the grass into palette tiles; repainting gives both runs the same
    // start.
    for (int x = -19; x <= -8; ++x)
        for (int y = 23; y <= 29; ++y) put(1, x, y, "grass");
    EXPECT_EQ(run(4, 3), 3 * oneFrameSteps);
}

TEST_F(EditedMap, FieldFirstTurnsToTheFirstPaletteTileThenToTheMix) {
    stepHeard.clear();
    edit->startRoutine(edit->main(4, 1));
    // Twelve steps of phase 0 have passed once the thirteenth sound is due.
    for (int f = 0; f < 7 * 11 + 1; ++f) frame();
    int p0 = 0;
    for (int x = -19; x <= -8; ++x)
        for (int y = 23; y <= 29; ++y) p0 += at(1, x, y) == "p0";
    EXPECT_EQ(p0, 84 - 3 + 0) << "every changing cell, the three kept ones aside";
    while (routineRunning()) frame();
    int mixed = 0, kept = 0;
    for (int x = -19; x <= -8; ++x)
        for (int y = 23; y <= 29; ++y) {
            const std::string t = at(1, x, y);
            mixed += t == "p1" || t == "p2";
            kept += t == "grass";
        }
    // The field has 12 x 7 = 84 cells, of which the animated edit keeps three.
    EXPECT_EQ(mixed, 81);
    EXPECT_EQ(kept, 3);
    EXPECT_EQ(at(1, -13, 26), "grass") << "the animated edit leaves this cell";
}

TEST_F(EditedMap, InstantFieldEditFinishesAtOnceAndSetsTheMiddleCell) {
    stepHeard.clear();
    Routine r = edit->main(4, 0);
    edit->startRoutine(std::move(r));
    // With a wait of 0 the whole edit runs inside startRoutine, so no frame is needed before this
    // check.
    EXPECT_FALSE(routineRunning()) << "done in the same frame";
    frame();
    EXPECT_FALSE(stepHeard.back()) << "no step sounds";
    int p1 = 0, p2 = 0;
    for (int x = -19; x <= -8; ++x)
        for (int y = 23; y <= 29; ++y) {
            p1 += at(1, x, y) == "p1";
            p2 += at(1, x, y) == "p2";
        }
    // One more than in the animated edit: only (-18, 24) and (-9, 28) are kept, while (-13, 26)
    // changes too.
    EXPECT_EQ(p1 + p2, 82);
    EXPECT_GT(p1, 0);
    EXPECT_GT(p2, 0);
    EXPECT_EQ(at(1, -18, 24), "grass");
    EXPECT_EQ(at(1, -9, 28), "grass");
    EXPECT_NE(at(1, -13, 26), "grass");
}

TEST_F(EditedMap, DefaultWaitAnimates) {
    stepHeard.clear();
    edit->startRoutine(edit->main(4));
    EXPECT_TRUE(routineRunning());
}

TEST_F(EditedMap, UnknownNumbersDoNothing) {
    const Cells before = snapshot();
    // Valid numbers are 0 to 4, so -1 and 5 test both edges of the range.
    for (int num : {-1, 5, 99}) run(num, 1);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(contentErrorCount(), 0);
}

TEST_F(EditedMap, AMapWithoutTheLayersIsReportedAndLeftAlone) {
    world.destroy(world.find("Grid/TopGround"));
    // The removal is given a frame to take effect, and the error count is reset after it so that
    // only the two runs below are counted. layers[2] is stale from here on, so at() and snapshot()
    // must not be used.
    frame();
    resetContentErrorCount();
    EXPECT_EQ(run(0, 1), 0);
    // Edit 4 changes cells on the "Object" layer, which is still there, but it is refused as well
    // when another layer is missing.
    EXPECT_EQ(run(4, 1), 0);
    EXPECT_EQ(contentErrorCount(), 2);
}
}  // namespace

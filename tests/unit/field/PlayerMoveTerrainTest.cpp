/*
 * Walks a PlayerWorld over painted tile layers and checks what the mover makes of the ground: step
 * sounds, prints, trails, ladders, slopes, ice, and which layer and cell it reads. A test paints
 * layers under the grid, feeds key or pointer states frame by frame, then compares the mover's
 * fields, the position, the heard list and the children of mapEffect. One frame is one physics
 * step, so a number of frames stands for a number of steps, and an index into heard stands for a
 * frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PlayerMoveTestSupport.h"

namespace {

// Frames (1-based among the walking ones) in which a step sound was heard.
std::vector<int> soundFrames(const std::vector<int>& heard, size_t from, int kind) {
    std::vector<int> at;
    // The offset from the start index plus one makes the result 1-based: with from = 1, a sound at
    // heard[16] comes out as 16.
    for (size_t i = from; i < heard.size(); ++i)
        if (heard[i] == kind) at.push_back(static_cast<int>(i - from) + 1);
    return at;
}

// A snapshot of raw pointers that the effect object still owns; they are good only until a later
// frame removes the print.
std::vector<GameObject*> printsUnder(GameObject* mapEffect) {
    std::vector<GameObject*> out;
    for (auto& c : mapEffect->children()) out.push_back(c.get());
    return out;
}

// The picture is found by pointer identity. 99 lies beyond the twelve pictures, so an unknown
// sprite fails the comparison instead of passing for a real index.
size_t spriteIndex(PlayerWorld& field, GameObject* print) {
    Sprite* s = print->getComponent<SpriteRenderer>()->sprite;
    for (size_t i = 0; i < field.move->footPrint.size(); ++i)
        if (field.move->footPrint[i] == s) return i;
    return 99;
}

TEST(PlayerMoveTerrain, SandSoundsEveryFifteenStepsWithPrintsAtTheHalf) {
    PlayerWorld field;
    field.paint(field.layer("Ground3"), -5, -5, 40, 5, "m_sand_8");
    field.frame();  // standing: the first step of the walk sounds at once
    const size_t start = field.heard.size();
    // Two full periods of 15 steps plus the one that opens the third: three sounds, which leaves
    // 28 silent frames.
    field.frames(31, PlayerWorld::keys({Key::Right}));
    EXPECT_EQ(soundFrames(field.heard, start, 3), (std::vector<int>{1, 16, 31}));
    EXPECT_EQ(soundFrames(field.heard, start, -1).size(), 28u) << "no other sound";

    const auto prints = printsUnder(field.mapEffect);
    ASSERT_EQ(prints.size(), 5u) << "at walking steps 1, 8, 16, 23, 31";
    // Walking right: the horizontal pair, alternating feet.
    EXPECT_EQ(spriteIndex(field, prints[0]), 4u);
    EXPECT_EQ(spriteIndex(field, prints[1]), 5u);
    EXPECT_EQ(spriteIndex(field, prints[2]), 4u);
    EXPECT_TRUE(prints[0]->activeSelf()) << "copies of a hidden template are shown";
    // Left under the feet where the player stood at that step.
    EXPECT_NEAR(prints[1]->position().x, 0.5f + 0.1f * 7, 1e-4f);
    // The print lies 0.4 below the figure, 0.7 - 0.4 = 0.3. Its x is the one before step 8 moves:
    // seven steps of 0.1 from 0.5 give 1.2.
    EXPECT_NEAR(prints[1]->position().y, 0.7f - 0.4f, 1e-4f);
}

TEST(PlayerMoveTerrain, FootprintsFadeAndGo) {
    PlayerWorld field;
    field.paint(field.layer("Ground3"), -5, -5, 40, 5, "m_sand_8");
    field.frame();
    field.frame(PlayerWorld::keys({Key::Down}));
    ASSERT_EQ(field.mapEffect->childCount(), 1u);
    EXPECT_EQ(spriteIndex(field, field.mapEffect->child(0)), 0u) << "walking down: the vertical pair";
    // Standing adds no prints, so the count can only fall, and it reaches zero only if the print
    // removes itself.
    field.frames(200);
    EXPECT_EQ(field.mapEffect->childCount(), 0u);
}

// Each case stacks layers bottom to top (child order) on the player's cell.
struct StackCase {
    const char* what;
    std::vector<std::pair<const char*, int>> layers;  // tile name ("" = empty cell), drawing order
    // Expected both as tileNum and as the sound heard on the step; -1 means silence in both.
    int sound;
    bool prints;
    bool ladder;
};

// Drawing order 10 is the last one that counts. With t_sand at 10 the upper layer decides and
// gives 2; at 11 it is passed over, and m_sand_8 below gives 3 with prints.
const StackCase kStacks[] = {
    {"the top walking layer decides", {{"m_sand_8", 0}, {"v_mura_0", 5}}, 2, false, false},
    {"a layer drawn over the player is ignored", {{"m_sand_8", 0}, {"t_sand", 11}}, 3, true, false},
    {"order 10 still counts", {{"m_sand_8", 0}, {"t_sand", 10}}, 2, false, false},
    {"a silent tile lets the search go on", {{"m_sand_8", 0}, {"grass", 5}}, 3, true, false},
    {"an empty cell lets it go on", {{"t_town01", 0}, {"", 5}}, 0, false, false},
    {"a ladder on the way is kept", {{"m_sand_8", 0}, {"c_cave_30", 5}}, 3, true, true},
    {"a ladder under the deciding tile is not reached", {{"c_cave_30", 0}, {"t_town01", 5}}, 0, false, false},
    {"only silent tiles", {{"grass", 0}, {"c_cave_31", 5}}, -1, false, false},
};

TEST(PlayerMoveTerrain, LayersAreSearchedFromTheTopForTheFirstTileWithASound) {
    for (const StackCase& c : kStacks) {
        SCOPED_TRACE(c.what);
        // A new world for each case, so layers, prints and heard sounds of the case before cannot
        // leak in.
        PlayerWorld field;
        int n = 0;
        for (auto& [name, order] : c.layers) {
            Tilemap& layer = field.layer("L" + std::to_string(n++), order);
            // With an empty name the layer still exists, but has no tiles; that is the empty cell
            // the search has to pass through.
            if (*name) field.paint(layer, -3, -3, 3, 3, name);
        }
        field.frame();
        // One step is enough, because the first step of a walk sounds at once and leaves its
        // print.
        field.frame(PlayerWorld::keys({Key::Right}));
        EXPECT_EQ(field.move->tileNum, c.sound);
        EXPECT_EQ(field.heard.back(), c.sound);
        EXPECT_EQ(field.move->Foot, c.prints);
        EXPECT_EQ(field.move->Ladder, c.ladder);
        EXPECT_EQ(field.mapEffect->childCount(), c.prints ? 1u : 0u);
    }
}

TEST(PlayerMoveTerrain, TheCellIsTakenBelowTheFigureWithHalvesToEven) {
    PlayerWorld field;
    Tilemap& ground = field.layer("Ground3");
    // Each painted row of column 0 has a sound of its own, 0, 2, 5 and 1 from the bottom up, so
    // the number tells which row was read.
    field.paint(ground, 0, 0, 0, 0, "t_town01");
    field.paint(ground, 0, 1, 0, 1, "t_sand");
    field.paint(ground, 0, 2, 0, 2, "ice");
    field.paint(ground, 0, 3, 0, 3, "t_fairy02");
    struct Case {
        float y;  // before the step (walking right keeps the row)
        int sound;
    };
    // The row is the nearest integer to y - 0.7; 3.2 - 0.7 is exactly 2.5 in floats
    // and goes to the even row 2, not to row 3.
    for (const Case c : {Case{0.7f, 0}, Case{1.19f, 0}, Case{1.21f, 2}, Case{1.7f, 2}, Case{2.2f, 5},
                         Case{3.2f, 5}, Case{3.3f, 1}, Case{0.19f, -1}}) {
        SCOPED_TRACE(c.y);
        // Going back to x = 0.2 each time keeps the figure in column 0. A y of 1.19 gives 0.49 and
        // row 0, 1.21 gives 0.51 and row 1, and 0.19 gives -0.51 and row -1, which has no tile.
        field.player->setPosition({0.2f, c.y, 0.0f});
        field.frame(PlayerWorld::keys({Key::Right}));
        EXPECT_EQ(field.move->tileNum, c.sound);
    }
    // The figure stands 0.2 to the right of the moved grid, so it is in column 0 again. Counted
    // from the world's origin, -0.8 would fall in column -1, which is unpainted and would give -1.
    field.grid->setPosition({-1.0f, 0.0f, 0.0f});
    field.player->setPosition({-0.8f, 0.7f, 0.0f});
    field.frame(PlayerWorld::keys({Key::Right}));
    EXPECT_EQ(field.move->tileNum, 0) << "cells count from the grid's position";
}

TEST(PlayerMoveTerrain, LaddersHalveTheSpeedAndStaySilent) {
    PlayerWorld field;
    field.paint(field.layer("Ground3"), -3, -3, 3, 10, "c_cave_30");
    field.frame();
    const Vec2 before = field.position();
    field.frames(20, PlayerWorld::keys({Key::Up}));
    // A normal step is 0.1, so twenty steps at half speed climb 1.0 rather than 2.0.
    EXPECT_NEAR(field.position().y - before.y, 20 * 0.05f, 1e-4f);
    // Starting at index 1 leaves out the standing frame; twenty silent entries then cover every
    // climbing step.
    EXPECT_EQ(soundFrames(field.heard, 1, -1).size(), 20u);
    EXPECT_TRUE(field.move->Ladder);
}

TEST(PlayerMoveTerrain, SlopesTurnASidewaysWalkUpOrDown) {
    struct Case {
        const char* tile;
        Key key;
        Vec2 step;
    };
    // A sideways step on a slope keeps its length of 0.1 but is split evenly over both axes: 0.1 /
    // sqrt(2) = 0.0707. The last case shows that walking straight up is not bent.
    const float d = 0.0707107f;
    for (const Case c : {Case{"s_snow02_54", Key::Right, {d, d}}, Case{"s_snow02_54", Key::Left, {-d, -d}},
                         Case{"s_snow02_65", Key::Right, {d, -d}}, Case{"s_snow02_54", Key::Up, {0.0f, 0.1f}}}) {
        SCOPED_TRACE(c.tile);
        PlayerWorld field;
        field.paint(field.layer("Ground3"), -5, -5, 5, 5, c.tile);
        const Vec2 before = field.position();
        field.frame(PlayerWorld::keys({c.key}));
        EXPECT_NEAR(field.position().x - before.x, c.step.x, 1e-5f);
        EXPECT_NEAR(field.position().y - before.y, c.step.y, 1e-5f);
        EXPECT_TRUE(field.move->Foot) << "snow slopes keep prints";
    }
}

TEST(PlayerMoveTerrain, IceCarriesTheSkaterOnUntilNormalGround) {
    PlayerWorld field;
    Tilemap& ground = field.layer("Ground3");
    field.paint(ground, -5, -5, 1, 5, "t_town01");
    field.paint(ground, 2, -5, 5, 5, "ice");
    field.paint(ground, 6, -5, 20, 5, "t_town01");
    field.player->setPosition({1.85f, 0.7f, 0.0f});
    field.frame();

    // The two steps start at 1.85 and 1.95, both still over column 1, and end at 2.05, past the
    // edge of the ice.
    field.frames(2, PlayerWorld::keys({Key::Right}));
    EXPECT_FALSE(field.move->Skate) << "the tile looked at is the one before the step";
    const int countBefore = field.move->encount;
    field.frame(PlayerWorld::keys({Key::Right}));
    ASSERT_TRUE(field.move->Skate) << "the step that stands on ice starts skating";
    EXPECT_EQ(field.heard.back(), 5) << "the first slide sounds at once";
    EXPECT_EQ(field.move->stepTime, 15);

    // Let go: the motion of the last step carries on, 1.5 times as fast.
    const Vec2 before = field.position();
    field.frame();
    EXPECT_NEAR(field.position().x - before.x, 0.15f, 1e-5f);
    // The longer step time shows on the step after the one that started the slide; walking on
    // paving at the end brings back 15.
    EXPECT_EQ(field.move->stepTime, 60);
    field.frame(PlayerWorld::keys({Key::Up}));
    // Two slides of 0.15 make 0.30, so the up key may cost less than 0.01 of the way forward. A
    // normal step up would have added 0.1 to y.
    EXPECT_GT(field.position().x - before.x, 0.29f) << "the input barely bends the slide";
    EXPECT_LT(field.position().y - before.y, 0.02f);
    // countBefore was read just before the step that found the ice. That step is the one counted;
    // the two slides after it add nothing.
    EXPECT_EQ(field.move->encount, countBefore + 1) << "skating steps do not count for battles";

    // Slide off the ice: skating ends on the first step that finds normal ground.
    int guard = 0;
    while (field.move->Skate && guard++ < 100) field.frame();
    // A slide that never ended would leave the loop with guard at 101 and fail here instead of
    // hanging the test.
    ASSERT_LT(guard, 100);
    // The paving starts at x = 6. The first position past it lies between 6.0 and 6.15, and the
    // step made from there still moves 0.15, hence 6.15 to 6.3.
    EXPECT_GE(field.position().x, 6.15f - 1e-4f);
    EXPECT_LT(field.position().x, 6.3f);
    const Vec2 off = field.position();
    field.frame();
    EXPECT_NEAR(field.position().x - off.x, 0.0f, 1e-6f) << "no momentum on normal ground";
    field.frame(PlayerWorld::keys({Key::Right}));
    EXPECT_EQ(field.move->stepTime, 15);
    EXPECT_NEAR(field.position().x - off.x, 0.1f, 1e-5f);
}

TEST(PlayerMoveTerrain, ASkaterTurnsRoundByTappingAboveThePad) {
    PlayerWorld field;
    // The ice reaches far to the right, so the skater is still on it at the end of the test.
    field.paint(field.layer("Ground3"), -5, -5, 200, 5, "ice");
    field.frames(2, PlayerWorld::keys({Key::Right}));
    ASSERT_TRUE(field.move->Skate);
    // A tap takes two frames: the pointer held, then released at the same point.
    field.frame(PlayerWorld::pointer({100, 500}));
    field.frame(PlayerWorld::pointer({100, 500}, false));
    EXPECT_TRUE(field.move->backSkate);
    field.frames(20);
    // Only the facing turns. skateDir reaches 180 while dir.x stays positive, so the two must not
    // be derived from each other.
    EXPECT_EQ(field.move->skateDir, 180);
    EXPECT_EQ(field.move->direction(), 4) << "sliding right, facing back";
    EXPECT_GT(field.move->dir.x, 0.0f) << "the slide keeps its way";
    field.frame(PlayerWorld::pointer({414, 1200}));
    field.frame(PlayerWorld::pointer({414, 1200}, false));
    EXPECT_TRUE(field.move->backSkate) << "a tap on the map does not turn the skater";
}

TEST(PlayerMoveTerrain, TrailsFollowTheSkaterAndGoAfterASecond) {
    PlayerWorld field;
    field.paint(field.layer("Ground3"), -20, -20, 20, 20, "t_town01");
    // Both layers have drawing order 0, so their child order decides: the ice is added second and
    // lies on top of the paving.
    field.paint(field.layer("Ice"), -5, -5, 6, 6, "ice");
    field.frames(5, PlayerWorld::keys({Key::Up, Key::Right}));
    const auto trails = printsUnder(field.mapEffect);
    ASSERT_EQ(trails.size(), 5u) << "one per skating step, the first included";
    EXPECT_EQ(spriteIndex(field, trails[0]), 9u) << "up-right: the '/' trail";
    EXPECT_FLOAT_EQ(trails[0]->getComponent<FootprintFade>()->lifetime, 1.0f);
    // Long enough for the skater to leave the ice and for the last trail to live out its time
    // after that.
    field.frames(150);
    EXPECT_FALSE(field.move->Skate) << "slid off the ice";
    EXPECT_EQ(field.mapEffect->childCount(), 0u);
}

TEST(PlayerMoveTerrain, AMapThatGoesAwayTakesItsLayersAlongAndTheNextOneIsFound) {
    PlayerWorld field;
    field.paint(field.layer("Ground3"), -5, -5, 40, 5, "t_town01");
    field.frames(2, PlayerWorld::keys({Key::Right}));
    EXPECT_EQ(field.move->tileNum, 0);
    // The unload finishes during the next frame, so grid is checked after it. field.grid has to be
    // set anew before layer() is called again, since layer() hangs its layers under it.
    field.world.scenes().unloadSceneAsync(field.map);
    field.frame();
    EXPECT_EQ(field.move->grid, nullptr);
    field.frames(3, PlayerWorld::keys({Key::Right}));
    EXPECT_EQ(field.move->tileNum, -1) << "no map: silent steps";

    Scene* next = field.world.scenes().createScene("Next");
    field.grid = field.world.createObject("Grid", next);
    field.grid->addComponent<Grid>();
    field.paint(field.layer("Ground3"), -5, -5, 40, 5, "t_sand");
    field.frame(PlayerWorld::keys({Key::Right}));
    EXPECT_EQ(field.move->tileNum, 2);
    // Exactly one: the layer of the unloaded map is no longer counted.
    EXPECT_EQ(field.move->gridCount, 1);
}

TEST(PlayerMoveTerrain, ABrokenTileNameIsReportedOnce) {
    PlayerWorld field;
    field.paint(field.layer("Ground3"), -5, -5, 40, 5, "m_sand_x");
    field.frames(30, PlayerWorld::keys({Key::Right}));
    // Thirty steps look at the same bad name, so a report for each look would count far more than
    // one.
    EXPECT_EQ(contentErrorCount(), 1);
    EXPECT_EQ(field.move->tileNum, -1);
}

TEST(PlayerMoveTerrain, OnlyTwentyLayersAreLookedAt) {
    PlayerWorld field;
    field.paint(field.layer("L0"), -5, -5, 40, 5, "t_town01");
    // With L0 these make twenty layers. Being empty they let the search fall through to L0, while
    // L20 would decide with 2 if it were looked at.
    for (int i = 1; i < 20; ++i) field.layer("L" + std::to_string(i));
    field.paint(field.layer("L20"), -5, -5, 40, 5, "t_sand");
    field.frame(PlayerWorld::keys({Key::Right}));
    EXPECT_EQ(field.move->gridCount, 20);
    EXPECT_EQ(field.move->tileNum, 0) << "the 21st layer is beyond the map's limit";
}

}  // namespace

/*
 * Checks how a floating leaf carries the player over a pond: boarding, drifting, being pushed by
 * the rider's lean, stopping at the shore and letting the rider hop off. The pond tests add a
 * leaf, place the player by hand and step the world frame by frame, then read positions, ripple
 * counts and the script text the leaf wrote into its message block. Marker tiles tell the leaf
 * where it is: tile 0 is a cell to ride on, tile 1 a cell to land on. A global flag, set by a test
 * or by a boarding tap, says that the player is aboard.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/SysDB.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/tilemap/Grid.h"
#include "engine/tilemap/Tile.h"
#include "engine/tilemap/TileSet.h"
#include "engine/tilemap/Tilemap.h"
#include "field/Hasu.h"
#include "script/MessageNPC.h"

namespace {
// A pond: "Grid" at the origin with the "hasuChip" marker layer, the player, a
// ripple template and one leaf with its own script. One physics step per frame.
struct Pond : ::testing::Test {
    World world;
    std::shared_ptr<TileSet> tiles = std::make_shared<TileSet>("chips");
    Scene* map = nullptr;
    GameObject* player = nullptr;
    GameObject* mapEffect = nullptr;
    GameObject* ripple = nullptr;
    Tilemap* chips = nullptr;
    Hasu* leaf = nullptr;
    MessageNPC* script = nullptr;

    void SetUp() override {
        // SysDB is global and outlives a test, so flags such as hasuFlag and eventFlag have to be
        // cleared before the leaf can read them.
        SysDB.reset();
        resetContentErrorCount();
        world.makeCurrent();
        world.setPhysicsStepsPerSecond(World::kFramesPerSecond);
        Scene* camera = world.scenes().createScene("MainCamera");
        player = world.createObject("Player", camera);
        player->setPosition({-30.0f, -30.0f, 0});  // ashore until a test puts them on a leaf
        mapEffect = world.createObject("MapEffect", camera);
        map = world.scenes().createScene("Pond");
        world.scenes().setActiveScene(map);
        GameObject* grid = world.createObject("Grid", map);
        grid->addComponent<Grid>();
        GameObject* chipObject = world.createObject("hasuChip", map);
        chipObject->setParent(grid, false);
        chips = &chipObject->addComponent<Tilemap>();
        chips->useTileSet(tiles);
        tiles->make(0, "hasuChip_0", TileImage{});
        tiles->make(1, "hasuChip_1", TileImage{});
        ripple = world.createObject("ripple", map);
        ripple->setActive(false);
    }
    void TearDown() override { SysDB.reset(); }

    Hasu& addLeaf(Vec3 at, bool useful = true, int moveMode = -1) {
        GameObject* o = world.createObject("leaf1", map);
        // The object stays inactive while its components and fields are filled in, so the leaf
        // starts up with its wave, mode and script already set. Objects the leaf looks up, such as
        // "spiral", must therefore exist before this call.
        o->setActive(false);
        o->setPosition(at);
        script = &o->addComponent<MessageNPC>();
        script->message = {"Info:old", "Info:second block"};
        // The fixture remembers only the latest leaf and its script. ride() reads this pointer, so
        // addLeaf has to come first.
        leaf = &o->addComponent<Hasu>();
        leaf->speed = 1.0f;
        leaf->wave = ripple;
        leaf->useful = useful;
        leaf->moveMode = moveMode;
        o->setActive(true);
        return *leaf;
    }
    void chip(int x, int y, int id) { chips->setTile({x, y}, tiles->tile(id)); }
    void frame(bool held = false, Vec2 canvasAt = {100.0f, 500.0f}) {
        InputState s;
        s.pointerHeld = held;
        s.pointer = canvasToScreen(canvasAt);
        // The input must be in place before the step that reads it.
        world.input().beginFrame(s);
        world.stepFrame();
    }
    // A tap released in the talk band (or elsewhere, when given).
    void tap(Vec2 canvasAt = {100.0f, 500.0f}) {
        // Press and release take a frame each, so a tap also costs the world two steps of
        // movement.
        frame(true, canvasAt);
        frame(false, canvasAt);
    }
    // Stands the player on the leaf, as boarding leaves them.
    void ride() { player->setPosition(leaf->ridingPoint()); }
};

// The index is the landing cell's place in the order in which neighbours are searched; 1 is the
// cell to the left and 2 the one above.
struct LandingCase {
    int index;
    Vec3Int landing;
    std::string script;
};

// In these cases the target is one cell up and one to the right of the landing cell, except that
// indices 1, 6 and 7 add only half a cell in x: (5, 2) at index 0 gives 6:3, while (3, 2) at index
// 1 gives 3.5:3.
TEST(HasuScripts, LandingLinesLeanLeftwardLandingsHalfACellIn) {
    const LandingCase cases[] = {
        {0, {5, 2}, "playSE:6:10\nMoveTo:Player:1:6:3:0:0.2:1"},
        {1, {3, 2}, "playSE:6:10\nMoveTo:Player:1:3.5:3:0:0.2:1"},
        {3, {4, -3}, "playSE:6:10\nMoveTo:Player:1:5:-2:0:0.2:1"},
        {6, {-2, 5}, "playSE:6:10\nMoveTo:Player:1:-1.5:6:0:0.2:1"},
        {7, {-8, -4}, "playSE:6:10\nMoveTo:Player:1:-7.5:-3:0:0.2:1"},
    };
    for (const auto& c : cases) EXPECT_EQ(Hasu::landingScript(c.landing, c.index), c.script) << c.index;
}

TEST(HasuScripts, CrossProductShortensItsY) {
    // The plain cross product is (2, -1, 0); its y is then scaled by 0.8 to -0.8.
    const Vec3 c = Hasu::gaiseki({1, 2, 0}, {0, 0, 1}, false);
    EXPECT_FLOAT_EQ(c.x, 2.0f);
    EXPECT_FLOAT_EQ(c.y, -0.8f);
    EXPECT_FLOAT_EQ(c.z, 0.0f);
    const Vec3 n = Hasu::gaiseki({1, 2, 0}, {0, 0, 1}, true);
    EXPECT_NEAR(n.length(), 1.0f, 1e-5f);
    // Unit length and the ratio 2 : -0.8 together show that y is shortened before normalising. The
    // other order would keep the ratio but leave the length below 1.
    EXPECT_NEAR(n.x / n.y, 2.0f / -0.8f, 1e-4f);
}

TEST_F(Pond, TappingWhileRidingHopsToTheFirstLandingCell) {
    addLeaf({4.5f, 2.2f, 0});
    frame();
    ride();  // riding point (4.5, 2.58): cell (4, 2)
    SysDB.hasuFlag = true;
    chip(4, 2, 0);
    chip(3, 2, 1);  // index 1, to the left
    chip(4, 3, 1);  // index 2, later in the order
    tap();
    EXPECT_FALSE(SysDB.hasuFlag);
    ASSERT_GE(script->message.size(), 2u);
    EXPECT_EQ(script->message[0], "playSE:6:10\nMoveTo:Player:1:3.5:3:0:0.2:1");
    EXPECT_EQ(script->message[1], "Info:second block") << "only block 0 is rewritten";
    EXPECT_EQ(script->runningCount(), 1u);
}

TEST_F(Pond, NoLandingCellOrNoRidingCellKeepsThePlayerAboard) {
    addLeaf({4.5f, 2.2f, 0});
    frame();
    ride();
    SysDB.hasuFlag = true;
    chip(4, 2, 0);
    tap();
    EXPECT_TRUE(SysDB.hasuFlag);
    EXPECT_EQ(script->message[0], "Info:old");

    // This replaces the riding marker under the leaf. A landing cell now lies next to it at (5,
    // 2), yet the hop is refused because the search has no riding cell to start from.
    chip(4, 2, 1);  // the player's own cell is no riding cell
    chip(5, 2, 1);
    tap();
    EXPECT_TRUE(SysDB.hasuFlag);
    EXPECT_EQ(script->runningCount(), 0u);
}

TEST_F(Pond, ARiderLeaningOverTheShoreStillGetsOffFromTheLeafsCell) {
    addLeaf({0.5f, 0.12f, 0});  // riding point (0.5, 0.5): cell (0, 0)
    frame();
    SysDB.hasuFlag = true;
    chip(0, 0, 0);
    chip(1, 0, 1);
    // The player's x is 1.1, so the cell under their feet is (1, 0), which is marked for landing
    // and not for riding. The search has to start from the leaf's cell (0, 0); the landing cell
    // then gives the target 1 + 1, 0 + 1.
    player->setPosition(leaf->ridingPoint() + Vec3{0.6f, 0.0f, 0.0f});  // over the landing cell (1, 0)
    tap();
    EXPECT_FALSE(SysDB.hasuFlag);
    EXPECT_EQ(script->message[0], "playSE:6:10\nMoveTo:Player:1:2:1:0:0.2:1");
}

TEST_F(Pond, ARiderWalkingOnCannotStepOffTheLeaf) {
    Hasu& h = addLeaf({0.0f, 0.0f, 0});
    frame();
    ride();
    SysDB.hasuFlag = true;
    // On foot alone the player would cover 40 x 0.1 = 4 units, so the distance check holds only if
    // the leaf keeps pulling them back.
    for (int i = 0; i < 40; ++i) {
        player->setPosition(player->position() + Vec3{0.1f, 0.0f, 0.0f});  // a walking step to the right
        frame();
        ASSERT_LE((player->position() - h.ridingPoint()).length(), Hasu::kHold + 0.08f) << "step " << i;
    }
    EXPECT_GT(h.gameObject().position().x, 1.5f) << "the lean still pushes the leaf";
}

TEST_F(Pond, TappingOutsideTheTalkBandDoesNothing) {
    addLeaf({4.5f, 2.2f, 0});
    frame();
    ride();
    chip(4, 2, 0);
    chip(5, 2, 1);
    // The default tap at (100, 500) is inside the band. These go to x = 414, above the band and
    // below it.
    for (Vec2 at : {Vec2{414.0f, 450.0f}, Vec2{100.0f, 700.0f}, Vec2{100.0f, 300.0f}}) tap(at);
    EXPECT_EQ(script->message[0], "Info:old");
    SysDB.eventFlag = true;
    tap();
    EXPECT_EQ(script->message[0], "Info:old") << "not while an event runs";
}

TEST_F(Pond, TappingBesideTheLeafBoardsIt) {
    Hasu& h = addLeaf({4.5f, 2.2f, 0});
    frame();
    player->setPosition({6.0f, 2.0f, 0});
    tap();
    EXPECT_EQ(script->message[0], "Info:old") << "not inside the leaf's area";
    // The trigger handler is called directly in place of a physics overlap. The player has not
    // moved between the two taps, so entering the area is the only difference.
    h.onTriggerEnter(*player);
    tap();
    EXPECT_TRUE(SysDB.hasuFlag);
    EXPECT_EQ(script->message[0], "playSE:6:10\nMoveTo:Player:3:0:0.5:0:0.4:leaf1");
}

TEST_F(Pond, APlayerAshoreRightBesideTheLeafBoardsIt) {
    // Standing on the landing cell just above the leaf, under a unit from its riding
    // point, the player is ashore: a tap boards, it does not hop off.
    Hasu& h = addLeaf({4.5f, 2.2f, 0});  // riding point (4.5, 2.58): cell (4, 2)
    frame();
    chip(4, 2, 0);
    chip(4, 3, 1);
    // The distance to the riding point is 3.4 - 2.58 = 0.82. Both markers for a hop are present
    // and hasuFlag is still unset, so nearness alone must not count as riding.
    player->setPosition({4.5f, 3.4f, 0});
    h.onTriggerEnter(*player);
    tap();
    EXPECT_TRUE(SysDB.hasuFlag);
    EXPECT_EQ(script->message[0], "playSE:6:10\nMoveTo:Player:3:0:0.5:0:0.4:leaf1");
}

TEST_F(Pond, ALeafStandsStillWithoutItsRider) {
    Hasu& h = addLeaf({4.5f, 2.2f, 0});
    player->setPosition({10.0f, 10.0f, 0});
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(h.gameObject().position(), (Vec3{4.5f, 2.2f, 0}));
    EXPECT_FALSE(h.moveFlag);
    EXPECT_EQ(mapEffect->childCount(), 0u);
}

TEST_F(Pond, BoardingMakesOneRippleAndLeaningPushesTheLeafCarryingThePlayer) {
    Hasu& h = addLeaf({0.0f, 0.0f, 0});
    frame();
    // Standing 0.5 to the right of the riding point.
    player->setPosition(h.ridingPoint() + Vec3{0.5f, 0.0f, 0.0f});
    frame();
    EXPECT_TRUE(h.moveFlag);
    EXPECT_EQ(mapEffect->childCount(), 1u);
    const float x1 = h.gameObject().position().x;
    EXPECT_NEAR(x1, 0.03f, 1e-5f) << "the first push is speed x 0.03 toward the rider";
    frame();
    // The leaf keeps its momentum: last step's movement plus the push, at most 0.07.
    EXPECT_NEAR(h.gameObject().position().x - x1, 0.06f, 1e-5f);
    // The leaf goes from 0.03 to 0.09 while the player goes from 0.5 to 0.53, so the gap shrinks
    // from 0.5 to 0.44.
    EXPECT_NEAR(player->position().x, h.ridingPoint().x + 0.5f - 0.06f, 1e-4f)
        << "carried by the leaf's movement of the step before";
    for (int i = 0; i < 30; ++i) {
        const float before = h.gameObject().position().x;
        frame();
        EXPECT_LE(h.gameObject().position().x - before, Hasu::kMaxStep + 1e-5f);
    }
    // The leaf has moved for 2 + 30 = 32 steps by now, which makes three ripples on top of the
    // boarding one.
    EXPECT_EQ(mapEffect->childCount(), 4u) << "a ripple on boarding and one per 10 moving steps";
}

TEST_F(Pond, RipplesAreShownAtTheLeafThoughTheTemplateIsHidden) {
    // The template waits hidden in the map, as every template does.
    Hasu& h = addLeaf({2.0f, 1.0f, 0});
    frame();
    // At the centre there is no lean, so the leaf stays at x = 2 and the ripple can be compared
    // with that.
    player->setPosition(h.ridingPoint());
    frame();
    ASSERT_EQ(mapEffect->childCount(), 1u);
    GameObject& made = *mapEffect->children().front();
    EXPECT_TRUE(made.activeSelf()) << "a copy of a hidden template must be shown";
    EXPECT_NEAR(made.position().x, 2.0f, 1e-5f);
    EXPECT_FALSE(ripple->activeSelf()) << "the template itself stays hidden";
}

// The marked ride cells are the water: a leaf pushed at the shore stops there, or
// slides along it, instead of sailing over land.
struct ShoreCase {
    const char* what;
    Vec3 lean;          // where the rider stands from the riding point
    int rideRowsAbove;  // ride cells on rows 0 .. this, columns -2 .. 3
    // Bounds for the riding point, not for the object's own position, which lies 0.38 lower. The
    // last ride column is 3, so the east shore is at x = 4; with rows up to 0 the north shore is
    // at y = 1, with rows up to 1 at y = 2.
    float mostX, mostY, leastX;
};

TEST_F(Pond, ALeafPushedAtTheShoreStaysOnTheRideCells) {
    const ShoreCase cases[] = {
        {"straight at the east shore", {0.5f, 0.0f, 0.0f}, 0, 4.0f, 1.0f, 3.0f},
        {"slanting at the north shore slides east", {0.4f, 0.4f, 0.0f}, 0, 4.0f, 1.0f, 3.0f},
        {"slanting at the north-east corner", {0.4f, 0.4f, 0.0f}, 1, 4.0f, 2.0f, 3.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        chips->clearAllTiles();
        for (int x = -2; x <= 3; ++x)
            for (int y = 0; y <= c.rideRowsAbove; ++y) chip(x, y, 0);
        // The first case has no leaf to remove. From here until addLeaf the `leaf` pointer is
        // stale and must not be used.
        if (leaf) world.destroy(&leaf->gameObject());
        frame();
        Hasu& h = addLeaf({0.5f, 0.1f, 0});  // riding point (0.5, 0.48): cell (0, 0)
        frame();
        // The lean is renewed before each frame so that the push never fades. At up to 0.07 a
        // step, 150 steps would cross about ten units of open water, so only the shore can keep
        // the leaf below x = 4.
        for (int i = 0; i < 150; ++i) {
            player->setPosition(h.ridingPoint() + c.lean);
            frame();
        }
        const Vec3 p = h.ridingPoint();
        EXPECT_LT(p.x, c.mostX);
        EXPECT_GE(p.x, c.leastX) << "it went as far as the water goes";
        EXPECT_LT(p.y, c.mostY);
        EXPECT_GE(p.y, 0.0f);
    }
}

TEST_F(Pond, StandingAtTheCentreSlowsTheLeafByATenthPerStep) {
    Hasu& h = addLeaf({0.0f, 0.0f, 0});
    frame();
    player->setPosition(h.ridingPoint() + Vec3{0.5f, 0.0f, 0.0f});
    for (int i = 0; i < 3; ++i) frame();
    // Step onto the centre and go along with the leaf from there.
    std::vector<float> steps;
    float last = h.gameObject().position().x;
    for (int i = 0; i < 4; ++i) {
        // The player is carried by the previous step's movement, so while the leaf slows down they
        // would slip off the centre, and that offset would count as a new lean.
        player->setPosition(h.ridingPoint());
        frame();
        const float now = h.gameObject().position().x;
        steps.push_back(now - last);
        last = now;
    }
    // A step of 0.06 is followed by one of 0.054. The comparison starts at 1 because the first
    // step has no predecessor in the list.
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_NEAR(steps[i], steps[i - 1] * 0.9f, 1e-5f) << i;
    EXPECT_GT(steps.back(), 0.0f);
}

TEST_F(Pond, TheWhirlpoolSwirlsAndPullsTheLeafIn) {
    GameObject* spiral = world.createObject("spiral", map);
    spiral->setPosition({5.0f, 0.0f, 0});
    Hasu& h = addLeaf({0.0f, 0.0f, 0}, true, Hasu::kWhirlpoolMode);
    ASSERT_EQ(h.spiral, spiral);
    frame();
    player->setPosition(h.ridingPoint());
    frame();
    // r = (-5, 0): swirl (0, 5 x 0.8) normalised x 0.003 = (0, 0.003), pull (0.002, 0).
    EXPECT_NEAR(h.gameObject().position().x, 0.002f, 1e-5f);
    EXPECT_NEAR(h.gameObject().position().y, 0.003f, 1e-5f);

    spiral->setPosition({50.0f, 0.0f, 0});
    const Vec3 before = h.gameObject().position();
    frame();
    frame();
    const Vec3 step = h.gameObject().position() - before;
    // The step before was about 0.0036 long. Two more, each a tenth shorter than the last, add up
    // to about 0.006, while a pull still at work would go past the limit.
    EXPECT_LT(step.length(), 0.01f) << "out of reach only momentum moves it, damped at the centre";
}

TEST_F(Pond, ADriftingLeafFollowsTheCurrentWithoutARider) {
    Hasu& h = addLeaf({0.0f, 0.0f, 0}, false);
    h.autoMove = {0.01f, 0.0f, 0.0f};
    player->setPosition({20.0f, 0.0f, 0});
    // No marker tiles are painted here, so no shore stops the leaf. Nobody boards either, so 40
    // steps give two ripples and no extra one.
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_GT(h.gameObject().position().x, 0.3f);
    EXPECT_EQ(mapEffect->childCount(), 2u) << "a ripple every 20 moving steps";
}
TEST_F(Pond, ADriftingLeafComesToRestAtTheShore) {
    for (int x = -2; x <= 3; ++x) chip(x, 0, 0);
    Hasu& h = addLeaf({0.5f, 0.1f, 0}, false);
    h.autoMove = {0.01f, 0.0f, 0.0f};
    player->setPosition({20.0f, 0.0f, 0});
    // A flat 0.01 per frame would bring the riding point only from 0.5 to 2.5. Getting past 3.5
    // depends on the current building up momentum.
    for (int i = 0; i < 200; ++i) frame();
    EXPECT_LT(h.ridingPoint().x, 4.0f) << "it stays on the water";
    EXPECT_GT(h.ridingPoint().x, 3.5f) << "the current carried it to the far shore";
}
}  // namespace

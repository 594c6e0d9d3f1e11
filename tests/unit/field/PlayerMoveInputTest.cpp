/*
 * Checks how keys and pointer become one movement step of speed 0.1, by running a player in a
 * PlayerWorld and comparing its position before and after a frame. The table settles who wins
 * where: pad and map area steer by pointer, while the talk and menu bands leave the keys in
 * charge. Later tests cover the vector shared through SysDB, movement during events, the limits of
 * PlayerSteer's helpers and collision with a wall.
 */
#include <gtest/gtest.h>

#include <optional>

#include "PlayerMoveTestSupport.h"
#include "field/PlayerMoveInput.h"

namespace {

struct SteerCase {
    const char* what;
    // Refers to an array that lives as long as the table at namespace scope; a list copied out of
    // a temporary case would dangle.
    std::initializer_list<Key> keys;
    std::optional<Vec2> pointer;  // held at this canvas point
    Vec2 step;                    // movement of one physics step
    bool moveMenue;
};

// Speed 0.1 per step; the pointer wins over the keys wherever it steers.
const SteerCase kSteerCases[] = {
    {"right arrow", {Key::Right}, std::nullopt, {0.1f, 0.0f}, false},
    {"down arrow", {Key::Down}, std::nullopt, {0.0f, -0.1f}, false},
    {"left and right cancel", {Key::Left, Key::Right}, std::nullopt, {0.0f, 0.0f}, false},
    {"left, right and up", {Key::Left, Key::Right, Key::Up}, std::nullopt, {0.0f, 0.1f}, false},
    {"up and right: diagonal at speed", {Key::Up, Key::Right}, std::nullopt, {0.0707107f, 0.0707107f}, false},
    {"pad above its centre", {}, Vec2{414, 500}, {0.0f, 0.1f}, true},
    {"pad to the left", {}, Vec2{300, 407}, {-0.1f, 0.0f}, true},
    {"pad, near its edge", {}, Vec2{414, 208}, {0.0f, -0.1f}, true},
    {"pad wins over the keys", {Key::Up}, Vec2{514, 407}, {0.1f, 0.0f}, true},
    {"pad centre: no direction", {Key::Up}, Vec2{414, 407}, {0.0f, 0.0f}, true},
    {"map straight above", {}, Vec2{414, 1200}, {0.0f, 0.1f}, false},
    {"map below the anchor walks down", {}, Vec2{414, 700}, {0.0f, -0.1f}, false},
    {"map up-right", {}, Vec2{614, 1200}, {0.0707107f, 0.0707107f}, false},
    {"talk band: the keys keep their say", {Key::Right}, Vec2{100, 500}, {0.1f, 0.0f}, false},
    {"menu band: the keys keep their say", {Key::Left}, Vec2{100, 300}, {-0.1f, 0.0f}, false},
    {"just outside the pad", {}, Vec2{414, 206}, {0.0f, 0.0f}, false},
};

// The pad's centre is (414, 407) and its edge about 200 away: y 208 is 199 below and steers, 206
// is 201 below and does not. On the map the vector runs from an anchor at (414, 1000): a touch at
// (614, 1200) is 200 right and 200 up, which gives 0.1 / sqrt(2) = 0.0707 on both axes.
TEST(PlayerMoveInput, KeysPadAndMapTouchesGiveOneStep) {
    for (const SteerCase& c : kSteerCases) {
        SCOPED_TRACE(c.what);
        PlayerWorld field;
        InputState input = PlayerWorld::keys(c.keys);
        if (c.pointer) {
            const InputState p = PlayerWorld::pointer(*c.pointer);
            input.pointerHeld = p.pointerHeld;
            input.pointer = p.pointer;
        }
        const Vec2 before = field.position();
        field.frame(input);
        const Vec2 moved = field.position() - before;
        EXPECT_NEAR(moved.x, c.step.x, 1e-5f);
        EXPECT_NEAR(moved.y, c.step.y, 1e-5f);
        EXPECT_EQ(SysDB.moveMenue, c.moveMenue);
    }
}

TEST(PlayerMoveInput, TheInputVectorIsSharedWithTheGameStateAndDirKeepsTheLastWalk) {
    PlayerWorld field;
    field.frame(PlayerWorld::keys({Key::Up, Key::Left}));
    EXPECT_NEAR(SysDB.playerVelocity.x, -0.7071068f, 1e-5f) << "unit length, before scaling";
    EXPECT_NEAR(SysDB.playerVelocity.y, 0.7071068f, 1e-5f);
    EXPECT_NEAR(field.move->dir.x, -0.0707107f, 1e-5f) << "after scaling";
    field.frame();
    EXPECT_EQ(SysDB.playerVelocity, Vec3{});
    EXPECT_NEAR(field.move->dir.x, -0.0707107f, 1e-5f) << "standing still keeps the last facing";
}

TEST(PlayerMoveInput, EventsWalkThePlayerByEventMoveAlone) {
    PlayerWorld field;
    SysDB.eventFlag = true;
    field.frame(PlayerWorld::keys({Key::Right}));
    EXPECT_EQ(field.position(), (Vec2{0.5f, 0.7f})) << "no input moves the player during an event";
    // The length 3 is discarded: one step of 0.1 downwards takes y from 0.7 to 0.6, while the held
    // key leaves x alone.
    field.move->EventMove = {0.0f, -3.0f};
    field.frame(PlayerWorld::keys({Key::Right}));
    EXPECT_NEAR(field.position().x, 0.5f, 1e-6f);
    EXPECT_NEAR(field.position().y, 0.6f, 1e-6f) << "scaled to speed";
}

TEST(PlayerMoveInput, TooShortAVectorHasNoDirection) {
    // The cut-off lies between 9e-6 and 2e-5; below it the result is the zero vector instead of a
    // unit vector.
    EXPECT_EQ(PlayerSteer::unitOrZero({0.0f, 9e-6f}), (Vec2{0.0f, 0.0f}));
    EXPECT_NEAR(PlayerSteer::unitOrZero({0.0f, 2e-5f}).y, 1.0f, 1e-6f);
    EXPECT_EQ(PlayerSteer::unitOrZero({0.0f, 0.0f}), (Vec2{0.0f, 0.0f}));
}

TEST(PlayerMoveInput, TheTalkBandLiesBetweenPadAndMapBesideThePad) {
    EXPECT_TRUE(PlayerSteer::inTalkBand({100, 500}));
    EXPECT_TRUE(PlayerSteer::inTalkBand({750, 659}));
    EXPECT_FALSE(PlayerSteer::inTalkBand({414, 500})) << "on the pad";
    EXPECT_FALSE(PlayerSteer::inTalkBand({100, 407}));
    EXPECT_FALSE(PlayerSteer::inTalkBand({100, 660}));
}

TEST(PlayerMoveInput, WallsStopThePlayerAndItSlidesAlongThem) {
    PlayerWorld field({.body = true});
    GameObject* wall = field.world.createObject("Wall", field.map);
    wall->setPosition({2.0f, 0.0f, 0.0f});
    // The wall is 1 wide around x 2, so its face is at 1.5, and a player reaching 0.25 from its
    // centre stops near 1.25. Unhindered, 40 steps would carry it 4 units, from 0.5 to 4.5.
    auto& box = wall->addComponent<BoxCollider2D>();
    box.size = {1.0f, 20.0f};
    field.frames(40, PlayerWorld::keys({Key::Right}));
    EXPECT_LT(field.position().x, 1.5f - 0.25f + 0.001f) << "stopped at the wall's face";
    EXPECT_GT(field.position().x, 1.2f);
    const float y = field.position().y;
    // Ten diagonal steps of 0.0707 give about 0.7 upwards if the blocked sideways part costs
    // nothing, hence the bound of 0.5.
    field.frames(10, PlayerWorld::keys({Key::Right, Key::Up}));
    EXPECT_GT(field.position().y, y + 0.5f) << "pressing into the wall diagonally slides along it";
    EXPECT_LT(field.position().x, 1.5f - 0.25f + 0.001f);
}

}  // namespace

/*
 * Checks the direction numbers used for facing, first through the pure functions that map a vector
 * to a number and turn a number by one step, then through a player in a PlayerWorld whose animator
 * is read after walking, stopping, turning and being faced through the CharaMovePlayer link. The
 * numbers are labels and not angles, so turning needs its own step function.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerMoveTestSupport.h"
#include "field/PlayerMoveFacing.h"

namespace {

Vec2 atAngle(float degrees) {
    const float a = degrees * 3.14159265f / 180.0f;
    return {std::cos(a), std::sin(a)};
}

TEST(PlayerMoveFacing, EightSectorsAroundTheCompassAndTheZeroVectorFacesRight) {
    struct Case {
        Vec2 v;
        int direction;
    };
    // Sectors are 45 degrees wide and centred on the eight compass directions, so the limits fall
    // at 22.5, 67.5, 112.5 and 157.5: 22 degrees is still right (5), 23 is up-right (8). The -0.0f
    // row guards the seam at 180 degrees, where atan2 would return minus pi; it must still be
    // left.
    const Case cases[] = {
        {{0, 0}, 5},        {{1, 0}, 5},         {{1, 1}, 8},         {{0, 1}, 7},
        {{-1, 1}, 6},       {{-1, 0}, 4},        {{-1, -1}, 1},       {{0, -1}, 2},
        {{1, -1}, 3},       {atAngle(22.0f), 5}, {atAngle(23.0f), 8}, {atAngle(67.0f), 8},
        {atAngle(68.0f), 7}, {atAngle(112.0f), 7}, {atAngle(113.0f), 6}, {atAngle(157.0f), 6},
        {atAngle(158.0f), 4}, {atAngle(-158.0f), 4}, {atAngle(-157.0f), 1}, {atAngle(-113.0f), 1},
        {atAngle(-112.0f), 2}, {atAngle(-68.0f), 2}, {atAngle(-67.0f), 3}, {atAngle(-23.0f), 3},
        {atAngle(-22.0f), 5}, {{-1, -0.0f}, 4},    {{0.001f, 0.3f}, 7},
    };
    for (const Case& c : cases) EXPECT_EQ(directionNumber(c.v), c.direction) << c.v.x << ", " << c.v.y;
}

TEST(PlayerMoveFacing, TurningStepsRoundTheCompassBothWays) {
    // Clockwise on screen: right, down-right, down, down-left, left, up-left, up, up-right.
    const int clockwise[] = {5, 3, 2, 1, 4, 6, 7, 8, 5};
    for (size_t i = 0; i + 1 < std::size(clockwise); ++i) {
        EXPECT_EQ(turnedDirection(clockwise[i], true), clockwise[i + 1]) << clockwise[i];
        EXPECT_EQ(turnedDirection(clockwise[i + 1], false), clockwise[i]) << clockwise[i + 1];
    }
    // 0 is not one of the eight directions; turning it either way yields 1.
    EXPECT_EQ(turnedDirection(0, true), 1);
    EXPECT_EQ(turnedDirection(0, false), 1);
}

TEST(PlayerMoveFacing, WalkingSetsTheAnimatorAndStoppingResetsIt) {
    PlayerWorld field({.figure = true});
    Animator* anim = field.player->getComponent<Animator>();
    ASSERT_NE(anim->controller, nullptr);
    field.frames(3, PlayerWorld::keys({Key::Up, Key::Left}));
    EXPECT_EQ(anim->getInteger("direction"), 6);
    EXPECT_EQ(anim->getInteger("moving"), 1);
    EXPECT_FLOAT_EQ(anim->speed, 0.1f * 1.25f);
    // Facing 6 is up-left, yet the clip is the left one: this diagonal shares it.
    EXPECT_EQ(anim->currentClip(), "walk_left");

    field.frame();
    EXPECT_EQ(anim->getInteger("moving"), 0);
    EXPECT_EQ(anim->getInteger("direction"), 6) << "stopping keeps the facing";
    EXPECT_FLOAT_EQ(anim->speed, 0.0f);
    EXPECT_EQ(field.move->step, field.move->stepTime) << "the next walk's first step sounds at once";
}

TEST(PlayerMoveFacing, FacingAndTurningOnTheSpot) {
    PlayerWorld field({.figure = true});
    Animator* anim = field.player->getComponent<Animator>();
    // A zero vector faces right, and moving becomes 1 although no walking input was given.
    field.move->playerDirection({0.0f, 0.0f});
    EXPECT_EQ(anim->getInteger("direction"), 5);
    EXPECT_EQ(anim->getInteger("moving"), 1);
    field.move->playerRotation(true);
    EXPECT_EQ(anim->getInteger("direction"), 3);
    // Two turns back from 3 pass through 5 and end at 8.
    field.move->playerRotation(false);
    field.move->playerRotation(false);
    EXPECT_EQ(anim->getInteger("direction"), 8);
    EXPECT_EQ(field.move->direction(), 8);
}

TEST(PlayerMoveFacing, CharactersSeeTheLastWalkAndTurnThePlayer) {
    PlayerWorld field({.figure = true});
    CharaMovePlayer* link = charaMovePlayerOf(*field.player);
    ASSERT_EQ(link, field.move);
    EXPECT_EQ(link->facing(), (Vec2{0.0f, -1.0f})) << "the player starts facing down";
    field.frame(PlayerWorld::keys({Key::Right}));
    // After a walk facing() gives the last scaled step, 0.1 long, and not a unit vector.
    EXPECT_NEAR(link->facing().x, 0.1f, 1e-6f);
    link->face({-1.0f, 0.0f});
    EXPECT_EQ(field.player->getComponent<Animator>()->getInteger("direction"), 4);
}

}  // namespace

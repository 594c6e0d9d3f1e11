/*
 * Checks when a character or an area on the map starts its event script. Most tests put the player
 * in range by calling the trigger or collision callbacks directly, then step frames with a key
 * press or a tap; the last one walks the player in through the physics. A FakeScript on the same
 * object counts the runs. Its main raises SysDB.eventFlag and does not lower it, so a test ends an
 * event by clearing the flag by hand. The player stands at the origin, so a character's position
 * is also the direction towards it.
 */
#include <gtest/gtest.h>

#include "CharaMoveTestSupport.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "field/CharaMoveDirection.h"

namespace {

struct Talk : ::testing::Test {
    CharaWorld w;
};

TEST_F(Talk, DirectionKeyRefusesASidewaysPlayerUntilItTurns) {
    CharaMove& chara = w.character({1, 0, 0}, EaseType::DirectionKey);
    auto& script = chara.gameObject().addComponent<FakeScript>();
    // A frame passes before the callback so that the character has been stepped once before it is
    // told of the player.
    w.frame();
    chara.onTriggerEnter(*w.playerObject);
    w.player->dir = {0, 1};
    // The cosine between the player's facing and the way to the character decides: (0, 1) against
    // (1, 0) gives 0 and is refused, while (1, 0) gives 1. Each pressZ also steps a frame with the
    // key up, so the next call counts as a new press.
    w.pressZ();
    EXPECT_FLOAT_EQ(chara.cos, 0.0f);
    EXPECT_EQ(script.runs, 0) << "facing up, the character to the right";
    w.player->dir = {1, 0};
    w.pressZ();
    EXPECT_FLOAT_EQ(chara.cos, 1.0f);
    EXPECT_EQ(script.runs, 1);
}

TEST_F(Talk, DirectionKeyAcceptsWithinSixtyDegrees) {
    CharaMove& chara = w.character({1, 0, 0}, EaseType::DirectionKey);
    auto& script = chara.gameObject().addComponent<FakeScript>();
    w.frame();
    chara.onTriggerEnter(*w.playerObject);
    // The facing need not have length 1. Here the cosine is 1 / 1.89 = 0.53, just over the 0.5 of
    // sixty degrees; with 1.8 below it is 1 / 2.06 = 0.49, just under.
    w.player->dir = {1, 1.6f};  // about 58 degrees off
    w.pressZ();
    EXPECT_EQ(script.runs, 1);
    // The first run left the flag up. Lowering it makes sure the next press is refused for its
    // angle and not for a running event.
    SysDB.eventFlag = false;
    w.player->dir = {1, 1.8f};  // about 61 degrees off
    w.pressZ();
    EXPECT_EQ(script.runs, 1);
}

struct Side {
    Vec3 at;
    Vec2 playerFacing;
};

class PressKeySides : public ::testing::TestWithParam<Side> {};

TEST_P(PressKeySides, AnySideTalksAndBothTurnToEachOther) {
    CharaWorld w;
    // The figure is needed here because the test reads the direction from the character's
    // animator.
    CharaMove& chara = w.character(GetParam().at, EaseType::PressKey, true);
    auto& script = chara.gameObject().addComponent<FakeScript>();
    w.frame();
    chara.onTriggerEnter(*w.playerObject);
    // Most of the cases have the player looking sideways or away, which shows that PressKey
    // ignores the facing that DirectionKey checks.
    w.player->dir = GetParam().playerFacing;
    w.pressZ();
    ASSERT_EQ(script.runs, 1);
    // The player is at the origin, so this is the way to the character, and its negative is the
    // way back.
    const Vec2 d = GetParam().at.xy();
    EXPECT_EQ(w.player->faced, d) << "the player faces the character";
    EXPECT_EQ(chara.Anim->getInteger("direction"), charaDirectionNumber(d * -1.0f)) << "and it faces back";
}

INSTANTIATE_TEST_SUITE_P(Sides, PressKeySides,
                         ::testing::Values(Side{{1, 0, 0}, {0, 1}}, Side{{-1, 0, 0}, {1, 0}},
                                           Side{{0, 1, 0}, {0, -1}}, Side{{0, -1, 0}, {0, -1}},
                                           Side{{0.7f, 0.7f, 0}, {-1, 0}}));

struct BandCase {
    Vec2 tap;
    bool talks;
};

class TalkBand : public ::testing::TestWithParam<BandCase> {};

TEST_P(TalkBand, OnlyTapsJustAboveThePadTalk) {
    CharaWorld w;
    CharaMove& chara = w.character({1, 0, 0}, EaseType::PressKey);
    auto& script = chara.gameObject().addComponent<FakeScript>();
    w.frame();
    chara.onTriggerEnter(*w.playerObject);
    w.tapCanvas(GetParam().tap);
    EXPECT_EQ(script.runs, GetParam().talks ? 1 : 0);
}

// Canvas y grows upwards, and both edges of the band, 407 and 660, are outside it. The pad's
// circle is cut out of the band around (414, 407): the tap at (500, 560) is about 176 from that
// centre and is refused, while (780, 600) is about 414 away and talks.
INSTANTIATE_TEST_SUITE_P(Taps, TalkBand,
                         ::testing::Values(BandCase{{100, 500}, true},    // beside the pad, in the band
                                           BandCase{{414, 500}, false},   // on the pad
                                           BandCase{{500, 560}, false},   // inside the pad circle, above its centre
                                           BandCase{{780, 600}, true},    // right of the pad
                                           BandCase{{100, 407}, false},   // the band's lower edge
                                           BandCase{{100, 660}, false},   // its upper edge
                                           BandCase{{100, 900}, false},   // the map area
                                           BandCase{{100, 300}, false})); // the menu band

TEST(TalkBandRule, MatchesTheBandAndThePadCircle) {
    EXPECT_TRUE(CharaMove::inTalkBand({100, 500}));
    EXPECT_FALSE(CharaMove::inTalkBand({414, 606}));  // 199 from the pad's centre
    // One unit above the excluded lower edge, so only the circle could refuse this point. With the
    // 199 case above, it puts the circle's radius between 199 and 201.
    EXPECT_TRUE(CharaMove::inTalkBand({414 + 201, 407 + 1}));
    EXPECT_FALSE(CharaMove::inTalkBand({414 + 150, 407 + 100}));  // 180 from the centre
}

TEST_F(Talk, NothingStartsOutsideTheAreaDuringEventsOrTheMenu) {
    CharaMove& chara = w.character({1, 0, 0}, EaseType::PressKey);
    auto& script = chara.gameObject().addComponent<FakeScript>();
    w.frame();
    w.pressZ();
    EXPECT_EQ(script.runs, 0) << "not in the area";
    chara.onTriggerEnter(*w.playerObject);
    // The player is in the area from here on, so each of the next two presses has just one flag to
    // refuse it.
    SysDB.menueFlag = true;
    w.pressZ();
    SysDB.menueFlag = false;
    SysDB.eventFlag = true;
    w.pressZ();
    EXPECT_EQ(script.runs, 0);
    SysDB.eventFlag = false;
    // Exactly one run shows that the refused presses were not saved up for later.
    w.pressZ();
    EXPECT_EQ(script.runs, 1);
}

TEST_F(Talk, OnlyTheObjectNamedPlayerCounts) {
    // OnTrigger needs no key, so if the other object counted, the script would start within the
    // three frames.
    CharaMove& chara = w.character({1, 0, 0}, EaseType::OnTrigger);
    auto& script = chara.gameObject().addComponent<FakeScript>();
    GameObject* other = w.world.createObject("Villager2", w.scene);
    w.frame();
    chara.onTriggerEnter(*other);
    chara.onCollisionEnter(*other);
    w.frames(3);
    EXPECT_EQ(script.runs, 0);
}

// A scripted battle clears the event flag while the script that started it
// still waits for the result: the area must not start a second battle.
TEST_F(Talk, AnAreaWaitsForItsOwnRunToEndEvenWhenTheEventFlagIsDown) {
    CharaMove& chara = w.character({1, 0, 0}, EaseType::OnTrigger);
    chara.notCharacter = true;
    auto& script = chara.gameObject().addComponent<FakeScript>();
    w.frame();
    chara.onTriggerEnter(*w.playerObject);
    w.frame();
    ASSERT_EQ(script.runs, 1);
    // From here the script reports itself as running while the flag is down, so only the check on
    // the script can hold the area back. Once holding is cleared, the player is still inside and
    // the next frame starts a second run.
    script.holding = true;
    SysDB.eventFlag = false;
    w.frames(5);
    EXPECT_EQ(script.runs, 1);
    script.holding = false;
    w.frame();
    EXPECT_EQ(script.runs, 2);
}

TEST_F(Talk, AnAreaRerunsItsScriptWheneverTheLastRunEndsWhileThePlayerStaysIn) {
    CharaMove& chara = w.character({1, 0, 0}, EaseType::OnTrigger);
    chara.notCharacter = true;
    auto& script = chara.gameObject().addComponent<FakeScript>();
    w.frame();
    chara.onTriggerEnter(*w.playerObject);
    w.frames(5);
    EXPECT_EQ(script.runs, 1) << "a running event holds it";
    SysDB.eventFlag = false;
    w.frame();
    EXPECT_EQ(script.runs, 2);
    SysDB.eventFlag = false;
    w.frame();
    EXPECT_EQ(script.runs, 3);
    // The exit comes before the next frame is stepped; with the flag lowered and the player still
    // inside, that frame would start a fourth run.
    chara.onTriggerExit(*w.playerObject);
    SysDB.eventFlag = false;
    w.frames(3);
    EXPECT_EQ(script.runs, 3);
}

TEST_F(Talk, TouchingStartsAnOnCollisionObjectOnly) {
    CharaMove& door = w.character({1, 0, 0}, EaseType::OnCollision);
    auto& doorScript = door.gameObject().addComponent<FakeScript>();
    CharaMove& villager = w.character({-1, 0, 0}, EaseType::PressKey);
    auto& villagerScript = villager.gameObject().addComponent<FakeScript>();
    w.frame();
    // The villager is tried first, because the door's run raises the event flag, which would hold
    // the villager back whatever its trigger type.
    villager.onCollisionEnter(*w.playerObject);
    w.frame();
    EXPECT_EQ(villagerScript.runs, 0);
    door.onCollisionEnter(*w.playerObject);
    w.frame();
    EXPECT_EQ(doorScript.runs, 1);
    door.onCollisionExit(*w.playerObject);
    SysDB.eventFlag = false;
    w.frame();
    EXPECT_EQ(doorScript.runs, 1);
}

TEST_F(Talk, TheFirstObjectToStartHoldsTheOthersInTheSameFrame) {
    CharaMove& a = w.character({1, 0, 0}, EaseType::OnTrigger);
    CharaMove& b = w.character({1, 0, 0}, EaseType::OnTrigger);
    auto& sa = a.gameObject().addComponent<FakeScript>();
    auto& sb = b.gameObject().addComponent<FakeScript>();
    w.frame();
    a.onTriggerEnter(*w.playerObject);
    b.onTriggerEnter(*w.playerObject);
    w.frame();
    // Whichever object is updated first raises the event flag in main, and the other then finds it
    // up. The sum is checked so that the test does not depend on the update order.
    EXPECT_EQ(sa.runs + sb.runs, 1);
}

// The same through the physics world: the player walks into a trigger area.
TEST_F(Talk, WalkingIntoARealTriggerAreaStartsIt) {
    auto& body = w.playerObject->addComponent<Rigidbody2D>();
    // A kinematic body without gravity moves only by the moveAndSlide calls below.
    body.bodyType = RigidbodyType2D::Kinematic;
    body.gravityScale = 0;
    w.playerObject->addComponent<CircleCollider2D>().radius = 0.3f;
    CharaMove& area = w.character({3, 0, 0}, EaseType::OnTrigger);
    area.notCharacter = true;
    auto& box = area.gameObject().addComponent<BoxCollider2D>();
    box.size = {1, 1};
    box.isTrigger = true;
    auto& script = area.gameObject().addComponent<FakeScript>();
    w.frames(2);
    EXPECT_FALSE(area.trigPlayer);
    // The box's left edge is at 3 - 0.5 = 2.5, so the circle of radius 0.3 reaches it with its
    // centre at 2.2. At 0.1 a frame that takes about 22 steps, and the limit of 30 ends the loop
    // if contact is never reported.
    for (int i = 0; i < 30 && !area.trigPlayer; ++i) {
        body.moveAndSlide({0.1f, 0});
        w.frame();
    }
    EXPECT_TRUE(area.trigPlayer);
    // Contact only marks the player as inside; one more frame lets the character act on it and
    // start the script.
    w.frame();
    EXPECT_EQ(script.runs, 1);
}

}  // namespace

/*
 * Checks whether an attack lands (hitChance and rollHit) and what a landed hit sets off
 * (hitReactions). The chance is first cut by states of both sides and then compared with a draw.
 * Reactions come back as a list with delays that grow by 30 per entry, while changes of state are
 * made at once, so these tests look at both the list and the room afterwards.
 */
#include <gtest/gtest.h>

#include "RuleRoom.h"
#include "battle/rules/DamageRules.h"
#include "battle/rules/HitRules.h"

namespace {

// Each state multiplies the chance by 0.6 and the fraction is dropped: 95 becomes 57 with one and
// 34 with both. From 100 upwards nothing is cut, so such attacks stay certain.
TEST(HitRule, EvasionAndAccuracyCutChancesBelowAHundred) {
    const struct {
        const char* what;
        int hit;
        bool evasionUp, accuracyDown;
        int user;
        int expected;
    } cases[] = {
        {"95 against 回避UP", 95, true, false, 4, 57},
        {"95 plain", 95, false, false, 4, 95},
        {"95 with 命中DOWN", 95, false, true, 4, 57},
        {"95 with both", 95, true, true, 4, 34},
        {"40 against 回避UP", 40, true, false, 4, 24},
        {"100 is never cut", 100, true, true, 4, 100},
        {"above 100 is never cut", 150, true, false, 4, 150},
        {"no user: its accuracy is not read", 95, false, true, -1, 95},
    };
    for (const auto& c : cases) {
        RuleRoom room;
        room.buff(0, 24) = c.evasionUp ? 5 : 0;
        // Set on slot 4 even in the row whose user is -1, which shows that no other battler's
        // accuracy is read in its place.
        room.buff(4, 25) = c.accuracyDown ? 5 : 0;
        EXPECT_EQ(hitChance(room.db, c.user, 0, c.hit), c.expected) << c.what;
    }
}

// 95 is cut to 57 by the target's state 24, and the comparison includes the limit: a draw of 57
// hits and 58 misses.
TEST(HitRule, HitsWhenTheChanceReachesTheDraw) {
    const struct {
        int draw;
        bool hits;
    } cases[] = {{1, true}, {57, true}, {58, false}, {100, false}};
    for (const auto& c : cases) {
        RuleRoom room;
        room.buff(0, 24) = 5;
        room.script(true, {{c.draw, 1, 100}});
        EXPECT_EQ(rollHit(room.battle, 4, 0, 95), c.hits) << c.draw;
    }
}

// Defender in slot 0 with attack 100 against an attacker in slot 4 with defence 50:
// a counter's physical part is 40.
struct ReactionRoom : RuleRoom {
    ReactionRoom() {
        place(4, 100, 100, 50, 100, 50);
        place(0, 100, 100, 50, 100, 50);
    }
};

// The percentages apply to a part of 40, so 10 % gives 4 and 40 % gives 16. The order is fixed as
// glass, physical, magic, nature, and each entry waits 30 longer than the one before.
TEST(HitReactions, CountersQueueUpWithGrowingDelays) {
    ReactionRoom room;
    room.buff(0, 37) = 5;      // glass strikes back 10 %
    room.trait(0, 0, 5);       // physical 40 %
    room.trait(0, 1, 5);       // magic 40 %, fire
    room.trait(0, 39, 5);      // the attacker's nature goes
    room.buff(4, 12) = 3;
    const auto out = hitReactions(room.battle, 4, 0, 0, true);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].kind, Reaction::Kind::StrikeBack);
    EXPECT_EQ(out[0].value, 4);
    EXPECT_EQ(out[0].delay, 0);
    EXPECT_EQ(out[1].value, 16);
    EXPECT_EQ(out[1].delay, 30);
    EXPECT_EQ(out[1].effect, 69);
    EXPECT_EQ(out[2].value, 16);
    EXPECT_EQ(out[2].delay, 60);
    EXPECT_EQ(out[2].effect, 10);
    EXPECT_EQ(out[3].kind, Reaction::Kind::NatureLost);
    EXPECT_EQ(out[3].popup, "強酸性解除");
    EXPECT_EQ(out[3].delay, 90);
    // The nature is already gone when the call returns; the delay of 90 concerns only the queued
    // entry.
    EXPECT_EQ(room.buff(4, 12), 0);
    for (const auto& r : out) EXPECT_EQ(r.to, 4);
}

TEST(HitReactions, NoCountersWithoutTheCounterFlag) {
    ReactionRoom room;
    room.buff(0, 37) = 5;
    room.trait(0, 0, 5);
    EXPECT_TRUE(hitReactions(room.battle, 4, 0, 0, false).empty());
    EXPECT_EQ(room.drawsMade(false), 1);  // only the water counter's draw
}

// The nature gained comes before the fire absorption, which therefore waits 60, or 30 when no
// nature was queued ahead of it. The delay counts entries actually made, not traits owned.
TEST(HitReactions, WaterTurnsTheDefendersNatureAndMayGiveFireAbsorption) {
    const struct {
        const char* what;
        int natureTrait;  // -1: none
        int state;        // the nature gained, -1 none
        int absorbDelay;
    } cases[] = {
        {"trait 14: weak acid", 14, 11, 60},
        {"trait 16: weak base", 16, 13, 60},
        {"trait 17: strong base", 17, 14, 60},
        {"no nature trait", -1, -1, 30},
    };
    for (const auto& c : cases) {
        ReactionRoom room;
        if (c.natureTrait >= 0) room.trait(0, c.natureTrait, 5);
        room.trait(0, 19, 5);
        const auto out = hitReactions(room.battle, 4, 0, kWater, false);
        const size_t n = c.state >= 0 ? 2 : 1;
        ASSERT_EQ(out.size(), n) << c.what;
        if (c.state >= 0) {
            EXPECT_EQ(out[0].state, c.state) << c.what;
            EXPECT_EQ(out[0].delay, 30) << c.what;
            EXPECT_EQ(room.buff(0, c.state), 5) << c.what;
        }
        EXPECT_EQ(out.back().state, 26) << c.what;
        EXPECT_EQ(out.back().popup, "炎吸収") << c.what;
        EXPECT_EQ(out.back().delay, c.absorbDelay) << c.what;
        EXPECT_EQ(room.buff(0, 26), 5) << c.what;
    }
}

// Trait 15 is tried before 16 and gives state 12, so state 13 must stay unset. Otherwise one
// splash could leave the defender with two natures.
TEST(HitReactions, TheFirstNatureTraitThatFiresStopsTheOthers) {
    ReactionRoom room;
    room.trait(0, 15, 5);
    room.trait(0, 16, 5);
    const auto out = hitReactions(room.battle, 4, 0, kWater, false);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].state, 12);
    EXPECT_EQ(room.buff(0, 13), 0);
}

TEST(HitReactions, WaterStrikesBackWithFire) {
    ReactionRoom room;
    room.trait(0, 18, 5);
    const auto out = hitReactions(room.battle, 4, 0, kWater, false);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].value, 4);  // magic 10 % of 40
    EXPECT_EQ(out[0].effect, 10);
    // The same trait stays silent against fire, since it answers only to water.
    EXPECT_TRUE(hitReactions(room.battle, 4, 0, kFire, false).empty());
}

}  // namespace

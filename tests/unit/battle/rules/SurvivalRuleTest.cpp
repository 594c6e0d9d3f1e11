/*
 * Tests HPSPcontroll, which adds a signed change to a battler's HP or SP, keeps the result between
 * 0 and the maximum, and handles a fall. Before a fatal loss brings a battler down, an endurance
 * state or a survival trait may hold it at 1 HP; SP losses skip all of that.
 */
#include <gtest/gtest.h>

#include "RuleRoom.h"
#include "battle/rules/HPRules.h"

namespace {

TEST(HPSPRule, ChangesAreCappedAndFallsClearStates) {
    const struct {
        const char* what;
        // Mode 0 changes HP and mode 1 changes SP; hp is the starting figure of whichever is
        // meant.
        int mode, hp, change;
        int value;
        bool fell;
    } cases[] = {
        {"damage", 0, 100, -30, 70, false},
        {"healing caps at the maximum", 0, 90, 30, 100, false},
        {"a fatal loss falls", 0, 10, -30, 0, true},
        {"exactly to 0 falls", 0, 30, -30, 0, true},
        {"already down stays down", 0, 0, -30, 0, false},
        {"SP to 0 is no fall", 1, 10, -30, 0, false},
        {"SP caps", 1, 90, 50, 100, false},
        {"no change shows the same", 0, 55, 0, 55, false},
    };
    for (const auto& c : cases) {
        RuleRoom room;
        room.place(5);
        if (c.mode == 0) room.setHP(5, c.hp); else room.setSP(5, c.hp);
        room.buff(5, 3) = 4;
        // A value of 1100 marks a permanent state, which a fall must leave alone, while the
        // ordinary state 3 is cleared.
        room.buff(5, 12) = 1100;
        const HPSPChange out = HPSPcontroll(room.battle, c.mode, 5, c.change);
        EXPECT_EQ(out.value, c.value) << c.what;
        EXPECT_EQ(out.fell, c.fell) << c.what;
        EXPECT_FALSE(out.heldOn) << c.what;
        // SP lies two places after HP, so the mode picks the column: kHP + 0 or kHP + 2.
        EXPECT_EQ(room.db.States[5][kHP + 2 * c.mode], c.value) << c.what;
        EXPECT_EQ(room.db.StatesCor[5][kHP + 2 * c.mode], c.value) << c.what;
        // In the row that starts at 0 the flag stays false: only the step from above 0 down to 0
        // counts as a fall.
        EXPECT_EQ(room.db.death[5], c.fell) << c.what;
        EXPECT_EQ(room.buff(5, 3), c.fell ? 0 : 4) << c.what;
        EXPECT_EQ(room.buff(5, 12), 1100) << c.what;
    }
}

TEST(HPSPRule, EnduranceStateSavesOnceWithoutADraw) {
    RuleRoom room;
    room.place(1);
    room.buff(1, 32) = 5;
    const HPSPChange first = HPSPcontroll(room.battle, 0, 1, -500);
    EXPECT_TRUE(first.heldOn);
    EXPECT_EQ(first.value, 1);
    // Spent at once, although five turns were left; the next blow therefore falls through.
    EXPECT_EQ(room.buff(1, 32), 0);
    EXPECT_EQ(room.drawsMade(false), 0);
    const HPSPChange second = HPSPcontroll(room.battle, 0, 1, -500);
    EXPECT_FALSE(second.heldOn);
    EXPECT_TRUE(second.fell);
}

TEST(HPSPRule, SurvivalTraitAtLevelFiveHoldsAboutAQuarterOfTheTime) {
    constexpr int kTrials = 4000;
    int held = 0;
    for (int i = 0; i < kTrials; ++i) {
        RuleRoom room;
        // Must follow construction, because RuleRoom's constructor reseeds the generator with 1
        // and every trial would then draw alike.
        room.seeded(static_cast<uint64_t>(1000 + i));
        room.place(6);
        room.trait(6, 34, 5);
        held += HPSPcontroll(room.battle, 0, 6, -1000).heldOn ? 1 : 0;
    }
    // The chance is 25 percent, so about 1000 of 4000 hold; the bounds are 880 and 1120. The seeds
    // are fixed, so the count is the same on each run.
    EXPECT_GT(held, kTrials * 22 / 100);
    EXPECT_LT(held, kTrials * 28 / 100);
}

TEST(HPSPRule, SurvivalTraitEdges) {
    // The trait holds when the draw is at most five times its level: up to 25 at level 5, up to 5
    // at level 1, and never at level 0.
    const struct {
        int level, draw;
        bool held;
    } cases[] = {{5, 25, true}, {5, 26, false}, {1, 5, true}, {1, 6, false}, {0, 1, false}};
    for (const auto& c : cases) {
        RuleRoom room;
        room.place(7);
        room.trait(7, 34, c.level);
        room.script(true, {{c.draw, 1, 100}});
        EXPECT_EQ(HPSPcontroll(room.battle, 0, 7, -1000).heldOn, c.held) << c.level << " " << c.draw;
    }
    // Losing SP never calls on the trait.
    RuleRoom room;
    room.place(7);
    room.trait(7, 34, 5);
    room.script(true, {{1, 1, 100}});
    EXPECT_FALSE(HPSPcontroll(room.battle, 1, 7, -1000).heldOn);
}

TEST(HPSPRule, HugeChangesDoNotWrap) {
    RuleRoom room;
    room.place(4);
    // Adding this to 100 HP would overflow an int, so the sum has to be capped without wrapping to
    // a negative.
    EXPECT_EQ(HPSPcontroll(room.battle, 0, 4, 2147483647).value, 100);
    EXPECT_EQ(HPSPcontroll(room.battle, 1, 4, -2147483647 - 1).value, 0);
}

}  // namespace

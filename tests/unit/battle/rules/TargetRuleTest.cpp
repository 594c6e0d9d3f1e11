/*
 * Covers who may be aimed at and what is checked around a skill. The target tests place a side,
 * mark battlers as noticed, stinking or down, and compare the list from target or the slot from
 * retarget. The skill tests follow states that build on each other over several calls: seals, the
 * two ions, pressure, decay and revival. Where chance matters, a test scripts or refills the
 * shared draws before the call, since a draw already made cannot be changed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RuleRoom.h"
#include "battle/rules/SkillChecks.h"
#include "battle/rules/TargetRules.h"

namespace {

TEST(TargetRule, NoticeDrawsAndStenchRepels) {
    struct Case {
        const char* what;
        std::vector<int> noticed, stink, down;
        std::vector<int> expected;
    };
    // The list is narrowed in steps: standing battlers who are noticed and do not stink; if there
    // are none, those standing who do not stink; if there are none of those either, everyone
    // standing. With 6 both noticed and stinking, the first step is empty and the second gives 4,
    // 5 and 7.
    const Case cases[] = {
        {"everyone standing", {}, {}, {}, {4, 5, 6, 7}},
        {"one noticed", {6}, {}, {}, {6}},
        {"two noticed", {5, 7}, {}, {}, {5, 7}},
        {"noticed but stinking is not drawn to", {6}, {6}, {}, {4, 5, 7}},
        {"one stinks", {}, {5}, {}, {4, 6, 7}},
        {"all stink: everyone", {}, {4, 5, 6, 7}, {}, {4, 5, 6, 7}},
        {"a noticed battler that is down", {6}, {}, {6}, {4, 5, 7}},
        {"the down are never targets", {}, {}, {4, 5}, {6, 7}},
    };
    for (const auto& c : cases) {
        RuleRoom room;
        for (int s = 4; s < 8; ++s) room.place(s);
        for (int s : c.noticed) room.buff(s, 33) = 5;
        for (int s : c.stink) room.buff(s, 34) = 5;
        // The battler keeps its figure when its HP goes to 0, so being down has to be judged by HP
        // and not by the figure.
        for (int s : c.down) room.setHP(s, 0);
        EXPECT_EQ(target(room.battle, true), c.expected) << c.what;
    }
}

TEST(TargetRule, RetargetsOnlyAttacksOnTheOtherSide) {
    RuleRoom room;
    for (int s = 0; s < 8; ++s) room.place(s);
    room.buff(2, 33) = 5;
    EXPECT_EQ(retarget(room.battle, 5, 0), 2);  // drawn to the noticed enemy
    EXPECT_EQ(retarget(room.battle, 5, 2), 2);
    EXPECT_EQ(retarget(room.battle, 5, 6), 6);  // own side: left alone
    // Nobody in the party is noticed, so 6 is a valid choice and is kept. A new draw would land at
    // the top of the list and give 7.
    EXPECT_EQ(retarget(room.battle, 1, 6), 6);
    // No target stays no target; retarget does not pick one for a battler that has none.
    EXPECT_EQ(retarget(room.battle, 5, -1), -1);
}

TEST(SkillChecks, SealsIonsAndCost) {
    RuleRoom room;
    room.place(4);
    room.buff(4, 29) = 3;
    room.buff(4, 31) = 1;
    EXPECT_EQ(sealedBits(room.db, 4, 1), 1);
    EXPECT_EQ(sealedBits(room.db, 4, 2), 0);
    // The result counts sealed attributes: 5 is bits 1 and 4, and states 29 and 31 seal one each,
    // giving 2. Bit 2 alone gives 0, since its seal, state 30, is not on.
    EXPECT_EQ(sealedBits(room.db, 4, 5), 2);
    EXPECT_EQ(sealedBits(room.db, 4, 8), 0);  // oxidation has no seal
    room.setSP(4, 9);
    EXPECT_TRUE(spShort(room.db, 4, 10));
    // SP equal to the cost is enough; only less is short.
    EXPECT_FALSE(spShort(room.db, 4, 9));
}

// The battle's order of a skill 100 or 101: the check, the damage, then the ion.
int useIon(RuleRoom& room, int p, int skill, int d) {
    // Has to come before Buff, which puts on the very ion this check looks for; the other way
    // round every use would fail. A failed use leaves the states as they were.
    if (ionFails(room.db, p, skill)) return -1;
    const int dealt = ionDamage(room.db, p, skill, d);
    Buff(room.battle, p, skill == 100 ? 15 : 16, 5);
    return dealt;
}

// Each use takes away the opposite ion before adding its own, which is why 100, 101, 100 works:
// the 101 removed the first ion. The bonus does not pile up either, as each 60 is 40 * 3 / 2
// again.
TEST(SkillChecks, IonsInARow) {
    struct Case {
        const char* what;
        std::vector<int> skills;
        std::vector<int> dealt;  // -1: failed
    };
    const Case cases[] = {
        {"100 twice fails the second time", {100, 100}, {40, -1}},
        {"101 twice fails the second time", {101, 101}, {40, -1}},
        {"101 after 100 deals half again", {100, 101}, {40, 60}},
        {"100 after 101 deals half again", {101, 100}, {40, 60}},
        {"alternating never fails", {100, 101, 100, 101}, {40, 60, 60, 60}},
    };
    for (const auto& c : cases) {
        RuleRoom room;
        room.place(4);
        std::vector<int> dealt;
        for (int s : c.skills) dealt.push_back(useIon(room, 4, s, 40));
        EXPECT_EQ(dealt, c.dealt) << c.what;
    }
}

TEST(SkillChecks, PressureTwiceInOneTurnGoesSupercritical) {
    RuleRoom room;
    room.place(0);
    // Pressure adds 2 to state 23 and tips over at 4. The first call leaves 2; the second reaches
    // 4, clears state 23 and starts state 22 for five turns.
    EXPECT_FALSE(pressure(room.battle, 0).supercritical);
    EXPECT_EQ(room.buff(0, 23), 2);
    const PressureOutcome second = pressure(room.battle, 0);
    EXPECT_TRUE(second.supercritical);
    EXPECT_EQ(second.buff.result, BuffResult::Applied);
    EXPECT_EQ(room.buff(0, 23), 0);
    EXPECT_EQ(room.buff(0, 22), 5);
}

TEST(SkillChecks, PressureLeaksAwayAcrossTurns) {
    RuleRoom room;
    room.place(0);
    pressure(room.battle, 0);
    // The turn's end takes one off, leaving 1, so the next call stops below the limit.
    turnEndCountdown(room.db);
    EXPECT_FALSE(pressure(room.battle, 0).supercritical);  // 1 + 2 = 3
    EXPECT_EQ(room.buff(0, 23), 3);
    // 3 + 2 = 5 passes 4 without ever equalling it, so the limit must be tested as "at least 4".
    EXPECT_TRUE(pressure(room.battle, 0).supercritical);
}

}  // namespace

namespace {
// Online, a stream value at the top of its scale comes out one past the range; a
// peer may send anything. The drawn position must still be a member of the list.
TEST(TargetRule, RetargetStaysInTheListWhateverTheStreamHolds) {
    for (int v : {2000000000, 1999999999, -5, 0, 2147483647, -2147483647 - 1}) {
        RuleRoom room;
        for (int s = 0; s < 8; ++s) room.place(s);
        // Slots 2 and 3 are noticed and the choice of 0 is not, so retarget has to draw between
        // two members and a bad position would show.
        room.buff(2, 33) = 5;
        room.buff(3, 33) = 5;
        room.rng.random[1].fill(v);
        const int t = retarget(room.battle, 5, 0);
        EXPECT_TRUE(t == 2 || t == 3) << v;
    }
}
}  // namespace

namespace {
// Decay strikes on a draw of up to 20 at level 1 and up to 40 at level 5; the rows take the last
// hit and the first miss of each.
TEST(SkillChecks, DecayFromTheNormalAttack) {
    const struct {
        const char* what;
        int level, draw;
        bool targetStands, expected;
    } cases[] = {
        {"level 1 at 20", 1, 20, true, true},
        {"level 1 at 21", 1, 21, true, false},
        {"level 5 at 40", 5, 40, true, true},
        {"level 5 at 41", 5, 41, true, false},
        {"the target fell", 5, 1, false, false},
        {"no trait", -1, 1, true, false},
    };
    for (const auto& c : cases) {
        RuleRoom room;
        room.place(4);
        room.place(0);
        // Level -1 stands for a battler without the trait, so nothing is added to its lists.
        if (c.level >= 0) room.trait(4, 42, c.level);
        if (!c.targetStands) room.setHP(0, 0);
        room.script(true, {{c.draw, 1, 100}});
        EXPECT_EQ(decayStrikes(room.battle, 4, 0), c.expected) << c.what;
        // The draw is made even when the target has fallen or there is no trait, so the number of
        // shared draws does not depend on the situation.
        EXPECT_EQ(room.drawsMade(true), 1) << c.what;
    }
}

TEST(SkillChecks, ReviveStandsTheFallenAndTakesTheTurnEitherWay) {
    RuleRoom room;
    room.place(4, 100, 50, 50, 100, 50);
    room.place(5, 300);
    room.setHP(5, 0);
    room.db.death[5] = true;
    // An open command, so that the -2 pair seen afterwards must come from the revival.
    room.db.behavior[5] = {0, 12};
    const ReviveOutcome out = revive(room.battle, 4, 5);
    EXPECT_TRUE(out.stood);
    EXPECT_EQ(out.healed, 97);  // 100² / 103, defences ignored
    EXPECT_EQ(room.db.States[5][kHP], 97);
    EXPECT_FALSE(room.db.death[5]);
    EXPECT_TRUE(room.battle.attackable(5));
    EXPECT_EQ(room.db.behavior[5], (std::array<int, 2>{-2, -2}));

    room.db.behavior[6] = {0, 12};
    room.place(6);
    // A standing ally gains no HP but loses its command all the same, so a wasted revival still
    // costs it the turn.
    const ReviveOutcome standing = revive(room.battle, 4, 6);
    EXPECT_FALSE(standing.stood);
    EXPECT_EQ(room.db.States[6][kHP], 100);
    EXPECT_EQ(room.db.behavior[6], (std::array<int, 2>{-2, -2}));
}
}  // namespace

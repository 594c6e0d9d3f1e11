/*
 * Checks the rules for states on the eight battle slots: how a new state meets those already
 * there, which traits block it, and how states run out or are removed. Buff is the way in for new
 * states; it tries the resistances with draws first, then settles opposites, and reports the
 * result. The lifetime tests write turn counts straight into the table and call the removal rules
 * on it. A count of 0 means inactive, and 1100 marks a permanent state that countdown, cures and
 * falling leave in place.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RuleRoom.h"
#include "battle/rules/StateRules.h"

namespace {

struct StateSet {
    int state;
    int turns;
};

// States set one after another on a battler with no resistance.
struct SequenceCase {
    const char* what;
    std::vector<StateSet> sets;
    std::vector<int> active;  // the states left active, in order
    BuffResult last;
};

// States 1 and 2 or 3 and 4 are opposites and cancel. Acids 11 and 12 cancel with bases 13 and 14
// whatever their strengths, while a strong nature takes the place of a weak one of its own kind.
// The ions 15 and 16 differ: the later one replaces the earlier, so the result is Applied, not
// Cancelled.
TEST(BuffRule, OppositesCancelAndNaturesResolve) {
    const SequenceCase cases[] = {
        {"attack down on attack up leaves neither", {{1, 5}, {2, 5}}, {}, BuffResult::Cancelled},
        {"defence up on defence down", {{4, 5}, {3, 5}}, {}, BuffResult::Cancelled},
        {"speed up and magic down stay apart", {{9, 5}, {6, 5}}, {6, 9}, BuffResult::Applied},
        {"weak acid then strong acid keeps strong acid", {{11, 5}, {12, 5}}, {12}, BuffResult::Applied},
        {"strong acid then weak base keeps nothing", {{12, 5}, {13, 5}}, {}, BuffResult::Cancelled},
        {"strong base then weak acid keeps nothing", {{14, 5}, {11, 5}}, {}, BuffResult::Cancelled},
        {"weak acid then weak base neutralise", {{11, 5}, {13, 5}}, {}, BuffResult::Cancelled},
        {"weak base then strong base keeps strong base", {{13, 5}, {14, 5}}, {14}, BuffResult::Applied},
        {"a permanent nature meeting its opposite goes", {{12, 1100}, {14, 5}}, {}, BuffResult::Cancelled},
        {"an anion replaces a cation", {{15, 5}, {16, 5}}, {16}, BuffResult::Applied},
        {"a cation replaces an anion", {{16, 5}, {15, 5}}, {15}, BuffResult::Applied},
        {"guard and freeze stack", {{0, 1}, {17, 5}}, {0, 17}, BuffResult::Applied},
    };
    for (const auto& c : cases) {
        RuleRoom room;
        room.place(4);
        BuffOutcome out;
        // Overwritten on each pass, so only the result of the last state set is compared.
        for (const StateSet& s : c.sets) out = Buff(room.battle, 4, s.state, s.turns);
        std::vector<int> active;
        // Collects by state number, not by the order of setting, so 9 followed by 6 is expected as
        // {6, 9}.
        for (int k = 0; k < 40; ++k)
            if (room.buff(4, k) > 0) active.push_back(k);
        EXPECT_EQ(active, c.active) << c.what;
        EXPECT_EQ(out.result, c.last) << c.what;
    }
}

// A cancelled state is listed even when it was permanent, as 12 is here. The incoming state 13 is
// not listed, since it never became active.
TEST(BuffRule, ReportsWhatItPutOut) {
    RuleRoom room;
    room.place(0);
    Buff(room.battle, 0, 1, 5);
    Buff(room.battle, 0, 12, 1100);
    const BuffOutcome out = Buff(room.battle, 0, 13, 5);
    EXPECT_EQ(out.result, BuffResult::Cancelled);
    EXPECT_EQ(out.cleared, std::vector<int>{12});
    EXPECT_EQ(room.buff(0, 1), 5);  // unrelated states are left alone
}

TEST(BuffRule, GuardAndFreezeStopTheFigure) {
    const struct {
        int state;
        bool stops;
    } cases[] = {{0, true}, {17, true}, {1, false}, {20, false}, {38, false}};
    for (const auto& c : cases) {
        RuleRoom room;
        room.place(5);
        EXPECT_EQ(Buff(room.battle, 5, c.state, 1).stopAnimation, c.stops) << c.state;
    }
}

// Resistance traits at level 5 always fire (100 >= any draw); each covers its states only.
struct ResistCase {
    int trait;
    int state;
    bool resisted;
    const char* popup;
};

// Trait 37 covers acids and bases alike, and its popup names the kind that was blocked, not the
// trait. Traits 38 and 40 are tested against neighbouring states to show that each blocks a single
// one of them.
TEST(BuffRule, ResistanceTraitsCoverTheirStatesOnly) {
    const ResistCase cases[] = {
        {35, 11, true, "酸性化無効"},   {35, 12, true, "酸性化無効"},     {35, 13, false, ""},
        {36, 13, true, "塩基性化無効"}, {36, 14, true, "塩基性化無効"},   {36, 12, false, ""},
        {37, 11, true, "酸性化無効"},   {37, 14, true, "塩基性化無効"},   {37, 15, false, ""},
        {38, 29, true, "封印無効"},     {38, 30, false, ""},              {38, 31, false, ""},
        {40, 25, true, "命中DOWN無効"}, {40, 24, false, ""},              {35, 1, false, ""},
    };
    for (const auto& c : cases) {
        RuleRoom room;
        room.place(6);
        room.trait(6, c.trait, 5);
        const BuffOutcome out = Buff(room.battle, 6, c.state, 5);
        EXPECT_EQ(out.result == BuffResult::Resisted, c.resisted) << c.trait << " on " << c.state;
        EXPECT_EQ(out.popup, c.popup) << c.trait << " on " << c.state;
        // A blocked state must leave no turns behind, not merely report Resisted.
        EXPECT_EQ(room.buff(6, c.state), c.resisted ? 0 : 5) << c.trait << " on " << c.state;
    }
}

// A draw is spent on each resistance even when the battler lacks the trait, and the first block
// ends the series. The count is part of the rule: changing it would shift every later draw of a
// seeded battle.
TEST(BuffRule, TriesEveryResistanceWithADrawUntilOneBlocks) {
    struct Case {
        const char* what;
        int trait, level, state;
        int draws;
    };
    const Case cases[] = {
        {"no trait: five draws", -1, 0, 1, 5},
        {"trait 35 at 5 on an unrelated state: five draws", 35, 5, 3, 5},
        {"trait 35 at 5 on acid: blocked at the first", 35, 5, 11, 1},
        {"trait 38 at 5 on the fire seal: blocked at the fourth", 38, 5, 29, 4},
        {"trait 40 at 5 on accuracy down: blocked at the fifth", 40, 5, 25, 5},
    };
    for (const auto& c : cases) {
        RuleRoom room;
        room.place(2);
        if (c.trait >= 0) room.trait(2, c.trait, c.level);
        Buff(room.battle, 2, c.state, 5);
        EXPECT_EQ(room.drawsMade(false), c.draws) << c.what;
        EXPECT_EQ(room.drawsMade(true), 0) << c.what;  // an enemy's draws come from its own side's stream
    }
}

TEST(BuffRule, ResistanceFiresAtTwentyPercentPerLevel) {
    // Trait 35 at level 2 holds at a draw of 40 and gives way at 41.
    const struct {
        int draw;
        bool resisted;
    } cases[] = {{1, true}, {40, true}, {41, false}, {100, false}};
    for (const auto& c : cases) {
        RuleRoom room;
        room.place(7);
        room.trait(7, 35, 2);
        // Scripts the first draw on the ally side, since slot 7 is an ally; trait 35 is tried
        // first and so receives it.
        room.script(true, {{c.draw, 1, 100}});
        EXPECT_EQ(Buff(room.battle, 7, 12, 5).result == BuffResult::Resisted, c.resisted) << c.draw;
    }
}

// Each pair is one step outside the valid slots 0 to 7 or states 0 to 39.
TEST(BuffRule, RefusesSlotsAndStatesOutsideTheTables) {
    RuleRoom room;
    const int bad[][2] = {{-1, 1}, {8, 1}, {0, -1}, {0, 40}};
    for (const auto& b : bad) EXPECT_EQ(Buff(room.battle, b[0], b[1], 5).result, BuffResult::Refused);
}

TEST(StateLifetime, CountdownFallAndClearing) {
    RuleRoom room;
    room.place(4);
    room.buff(4, 11) = 1100;  // permanent nature
    room.buff(4, 3) = 2;
    room.buff(4, 38) = 5;  // "ATP" waits for its attack
    // A long count is still a count: 999 goes down each turn, unlike 1100.
    room.buff(4, 21) = 999;
    turnEndCountdown(room.db);
    EXPECT_EQ(room.buff(4, 3), 1);
    turnEndCountdown(room.db);
    EXPECT_EQ(room.buff(4, 3), 0);
    for (int i = 0; i < 50; ++i) turnEndCountdown(room.db);
    EXPECT_EQ(room.buff(4, 11), 1100);
    EXPECT_EQ(room.buff(4, 38), 5);
    // Two single countdowns and the loop of 50 make 52 turns.
    EXPECT_EQ(room.buff(4, 21), 999 - 52);

    room.buff(4, 20) = 3;
    // Written directly, because Buff would cancel a base against the acid already in state 11.
    // Falling treats 1000 as permanent too and puts it back to 1100.
    room.buff(4, 14) = 1000;
    fallStates(room.db, 4);
    EXPECT_EQ(room.buff(4, 11), 1100);
    EXPECT_EQ(room.buff(4, 14), 1100);
    EXPECT_EQ(room.buff(4, 20), 0);
    // The turn countdown spares state 38, but falling does not.
    EXPECT_EQ(room.buff(4, 38), 0);
}

TEST(StateLifetime, CureAndDispelSparePermanentStates) {
    RuleRoom room;
    room.place(1);
    room.buff(1, 2) = 3;
    room.buff(1, 17) = 1100;
    room.buff(1, 25) = 999;
    room.buff(1, 1) = 4;
    // The count includes the permanent state 17, although clearStates then passes over it: three
    // are active, two are removed.
    EXPECT_EQ(activeAmong(room.db, 1, kCureList), 3);
    EXPECT_EQ(clearStates(room.db, 1, kCureList), (std::vector<int>{2, 25}));
    EXPECT_EQ(room.buff(1, 17), 1100);
    EXPECT_EQ(room.buff(1, 1), 4);  // not on the cure list
    EXPECT_EQ(clearStates(room.db, 1, kDispelList), std::vector<int>{1});
}

// The order is 11, 12, 13 and one state goes per call. A permanent weak acid is skipped, so 1100
// with a strong acid of 4 removes 12. With nothing removable the result is -1, and its popup is
// empty.
TEST(StateLifetime, NatureRemovalTakesTheFirstNonPermanent) {
    const struct {
        int weakAcid, strongAcid, weakBase;
        int removed;
        const char* popup;
    } cases[] = {
        {3, 0, 0, 11, "弱酸性解除"},
        {1100, 4, 0, 12, "強酸性解除"},
        {0, 0, 999, 13, "弱塩基性解除"},
        {1100, 0, 0, -1, ""},
        {0, 0, 0, -1, ""},
    };
    for (const auto& c : cases) {
        RuleRoom room;
        room.buff(3, 11) = c.weakAcid;
        room.buff(3, 12) = c.strongAcid;
        room.buff(3, 13) = c.weakBase;
        const int removed = removeNature(room.db, 3);
        EXPECT_EQ(removed, c.removed);
        EXPECT_EQ(natureRemovedPopup(removed), c.popup);
    }
}

// The freeze is cleared in both cases; the return value says only whether the figure may move
// again. Slot 6 is still guarding through state 0, so it stays still after the thaw.
TEST(StateLifetime, ThawResumesTheFigureUnlessGuarding) {
    RuleRoom room;
    room.buff(5, 17) = 4;
    EXPECT_TRUE(thaw(room.db, 5));
    room.buff(6, 17) = 4;
    room.buff(6, 0) = 1;
    EXPECT_FALSE(thaw(room.db, 6));
    EXPECT_EQ(room.buff(6, 17), 0);
    EXPECT_FALSE(animationResumes(room.db, 6));
}

}  // namespace

/*
 * Follows a turn through its three rules: orderTurn sorts the battlers and keeps early choices
 * only for priority skills, actorChoice settles what a battler does when its place comes, and
 * afterEffects works out decay and fertiliser. They communicate through the database's behavior
 * pairs of target and skill, where -1 means not chosen and -2 means the turn was lost to a
 * revival.
 */
#include <gtest/gtest.h>

#include "RuleRoom.h"
#include "battle/rules/TurnRules.h"

namespace {

// Party slots 4 and 5 against enemy slots 0 and 1, everyone knowing only the
// normal attack; skill 1 has priority and skill 9 revives (Type 5).
struct TurnRoom : RuleRoom {
    TurnRoom() {
        for (int s : {0, 1, 4, 5}) {
            place(s);
            skillList(s, {0});
            db.behavior[static_cast<size_t>(s)] = {-1, -1};
        }
        skills.SkillDataList[1].Priority = 1;
        skills.SkillDataList[9].Type = 5;
    }
    // Sets the flag as well as the HP, since setHP alone would leave a battler at 0 HP that is not
    // marked dead.
    void fall(int s) {
        setHP(s, 0);
        db.death[static_cast<size_t>(s)] = true;
    }
};

TEST(TurnRules, WhatABattlerDoesAtItsPlace) {
    struct Case {
        const char* what;
        std::array<int, 2> behavior;  // (target, skill) before its place comes
        void (*setup)(TurnRoom&);
        ActorStep step;
        // A target of -2 here is the test's own mark for "either enemy", used where the chooser
        // picks freely. The skill is still exact, because 0 is the only one known.
        int target, skill;
    };
    const Case cases[] = {
        {"a command is carried out", {1, 0}, [](TurnRoom&) {}, ActorStep::Acts, 1, 0},
        {"no command: the chooser picks skill and target", {-1, -1}, [](TurnRoom&) {}, ActorStep::Acts, -2, 0},
        {"revived this turn: gives up", {-2, -2}, [](TurnRoom&) {}, ActorStep::GaveUp, -1, -1},
        {"frozen: no action", {1, 0}, [](TurnRoom& r) { r.buff(4, 17) = 2; }, ActorStep::Frozen, 1, 0},
        {"a fallen target is replaced", {1, 0}, [](TurnRoom& r) { r.fall(1); }, ActorStep::Acts, 0, 0},
        {"revival keeps its fallen target", {5, 9}, [](TurnRoom& r) { r.fall(5); }, ActorStep::Acts, 5, 9},
        {"a fallen battler does nothing", {1, 0}, [](TurnRoom& r) { r.fall(4); }, ActorStep::Nothing, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TurnRoom r;
        r.db.behavior[4] = c.behavior;
        // Comes after the command is stored, so a fall or a freeze strikes a battler that already
        // has its orders. With enemy 1 down, only 0 is left and the replacement is certain.
        c.setup(r);
        const ActorChoice a = actorChoice(r.battle, 4);
        EXPECT_EQ(a.step, c.step);
        EXPECT_EQ(a.skill, c.skill);
        if (c.target == -2)
            EXPECT_TRUE(a.target == 0 || a.target == 1) << a.target;
        else
            EXPECT_EQ(a.target, c.target);
    }
}

TEST(TurnRules, TheOrderKeepsOnlyPrioritySkillsChosenEarly) {
    TurnRoom r;
    r.db.behavior[5] = {-1, 1};  // guard, commanded: priority
    // Speed 1 against 50 would put this battler last, so first place can only come from the
    // priority.
    r.place(5, 100, 50, 50, 50, 50, 1);  // and very slow
    OrderTable speed{};
    orderTurn(r.battle, speed);
    // The slow guard goes first; empty slots come last as (-1, -1).
    EXPECT_EQ(speed[0][0], 5);
    EXPECT_EQ(r.db.priority[5], 1);
    // Four of the eight slots are filled, so entries 4 to 7 are the empty ones.
    for (int i = 4; i < 8; ++i) EXPECT_EQ(speed[static_cast<size_t>(i)][0], -1);
    // The others chose the normal attack, which has no priority: forgotten until they act.
    for (int s : {0, 1, 4}) {
        // Only the skill is checked for -1: with it cleared, the battler chooses afresh at its
        // place, when the field may have changed.
        EXPECT_EQ(r.db.behavior[static_cast<size_t>(s)][1], -1) << s;
        EXPECT_EQ(r.db.priority[static_cast<size_t>(s)], 0) << s;
    }
}

TEST(TurnRules, AfterEffectsOfDecayAndFertiliser) {
    struct Case {
        int decay, fertiliser, hp;
        bool fallen;
        int wantDecay, wantFertiliser;
    };
    const Case cases[] = {
        {0, 0, 100, false, 0, 0},
        {3, 0, 100, false, afterEffectAmount(100), 0},
        {0, 3, 100, false, 0, 3 * afterEffectAmount(100)},
        {3, 3, 10, false, afterEffectAmount(10), 3 * afterEffectAmount(10)},
        {3, 3, 0, true, 0, 0},
    };
    for (const Case& c : cases) {
        TurnRoom r;
        r.buff(4, 20) = c.decay;
        r.buff(4, 35) = c.fertiliser;
        r.setHP(4, c.hp);
        r.db.death[4] = c.fallen;
        const AfterEffects a = afterEffects(r.battle, 4);
        EXPECT_EQ(a.decay, c.wantDecay);
        EXPECT_EQ(a.fertiliser, c.wantFertiliser);
    }
}

}  // namespace

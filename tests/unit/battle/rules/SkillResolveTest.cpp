/*
 * Runs whole skills through resolveSkill in a small battle and checks what they leave behind: HP,
 * SP, states, death flags and the returned ActionResult. Most skills share one table of cases, in
 * which a setup step prepares a fresh room, the skill is resolved once and a check reads the
 * outcome. Two further tests cover the order of payment and seals, and the bonus one ion gives the
 * other. The draws are fixed, so the results do not vary between runs.
 */
#include <gtest/gtest.h>

#include <functional>

#include "RuleRoom.h"
#include "battle/rules/SkillResolve.h"

namespace {

// Party slots 4 and 5 against enemy slots 0 and 1; every shared draw lands at the
// bottom of its range, so every roll hits and no trait of level -1 fires.
struct ResolveRoom : RuleRoom {
    // Runs after the base constructor, which filled the streams near the top of their scale, so
    // this refill replaces those values. The checks below rely on place's defaults: each battler
    // starts with 100 HP.
    ResolveRoom() {
        for (auto& stream : rng.random) stream.fill(1);
        for (int s : {0, 1, 4, 5}) place(s);
    }
    int hp(int s) const { return db.States[static_cast<size_t>(s)][kHP]; }
};

struct Case {
    const char* what;
    // The target is only what was picked; the skill's reach decides who is touched. Guard is
    // called with target 0 and still lands on user 4.
    int skill, user, target;
    std::function<void(ResolveRoom&)> setup;
    std::function<void(ResolveRoom&)> check;
    // Left out of most rows, which then expect Done; only a refused skill or an unknown ID names
    // another result.
    ActionResult result = ActionResult::Done;
};

TEST(SkillResolve, EachKindOfEffectLandsAtOnce) {
    const auto none = [](ResolveRoom&) {};
    const Case cases[] = {
        {"normal attack hurts the target", 0, 4, 0, none, [](ResolveRoom& r) { EXPECT_LT(r.hp(0), 100); EXPECT_EQ(r.hp(1), 100); }},
        {"guard is the user's", 1, 4, 0, none, [](ResolveRoom& r) { EXPECT_EQ(r.buff(4, 0), 1); }},
        {"the sweep hits every opponent", 2, 4, 0, none,
         [](ResolveRoom& r) { EXPECT_LT(r.hp(0), 100); EXPECT_LT(r.hp(1), 100); EXPECT_EQ(r.hp(5), 100); }},
        {"a heal raises one of the own", 3, 4, 5, [](ResolveRoom& r) { r.setHP(5, 10); },
         [](ResolveRoom& r) { EXPECT_GT(r.hp(5), 10); }},
        {"a group heal raises every own", 6, 4, 4, [](ResolveRoom& r) { r.setHP(4, 10); r.setHP(5, 10); },
         [](ResolveRoom& r) { EXPECT_GT(r.hp(4), 10); EXPECT_GT(r.hp(5), 10); }},
        {"revival stands a fallen ally up, without its action", 9, 4, 5,
         [](ResolveRoom& r) { r.setHP(5, 0); r.db.death[5] = true; },
         [](ResolveRoom& r) {
             // The setup lowered HP and raised the death flag separately, because setHP does not
             // touch the flag; revival has to undo both. The -2 is the mark that makes actorChoice
             // give up the battler's place this turn.
             EXPECT_GT(r.hp(5), 0);
             EXPECT_FALSE(r.db.death[5]);
             EXPECT_EQ(r.db.behavior[5][0], -2);
         }},
        {"a single spell hurts the target only", 10, 4, 1, none,
         [](ResolveRoom& r) { EXPECT_LT(r.hp(1), 100); EXPECT_EQ(r.hp(0), 100); }},
        {"a group spell hurts every opponent", 19, 4, 0, none,
         [](ResolveRoom& r) { EXPECT_LT(r.hp(0), 100); EXPECT_LT(r.hp(1), 100); }},
        {"absolute zero freezes when it lands", 28, 4, 0, none, [](ResolveRoom& r) { EXPECT_EQ(r.buff(0, 17), 5); }},
        {"analysis lasts ten turns", 32, 4, 1, none, [](ResolveRoom& r) { EXPECT_EQ(r.buff(1, 21), 10); }},
        {"attack up on one of the own", 33, 4, 5, none, [](ResolveRoom& r) { EXPECT_EQ(r.buff(5, 1), 5); }},
        {"curing leaves permanent states", 43, 4, 5, [](ResolveRoom& r) { r.buff(5, 2) = 3; r.buff(5, 4) = 1100; },
         [](ResolveRoom& r) { EXPECT_EQ(r.buff(5, 2), 0); EXPECT_EQ(r.buff(5, 4), 1100); }},
        {"dispelling puts out a boost", 44, 4, 0, [](ResolveRoom& r) { r.buff(0, 1) = 4; },
         [](ResolveRoom& r) { EXPECT_EQ(r.buff(0, 1), 0); }},
        {"pressure builds by two", 45, 4, 0, none, [](ResolveRoom& r) { EXPECT_EQ(r.buff(0, 23), 2); }},
        {"pressure at four turns supercritical", 45, 4, 0, [](ResolveRoom& r) { r.buff(0, 23) = 2; },
         [](ResolveRoom& r) { EXPECT_EQ(r.buff(0, 23), 0); EXPECT_EQ(r.buff(0, 22), 5); }},
        {"five blows land on the opponents", 46, 4, 0, none,
         [](ResolveRoom& r) { EXPECT_LT(r.hp(0) + r.hp(1), 200); EXPECT_EQ(r.hp(5), 100); }},
        {"a group boost reaches every own", 50, 4, 4, none,
         [](ResolveRoom& r) { EXPECT_EQ(r.buff(4, 1), 5); EXPECT_EQ(r.buff(5, 1), 5); }},
        {"a group slow reaches every opponent", 56, 4, 0, none,
         [](ResolveRoom& r) { EXPECT_EQ(r.buff(0, 10), 5); EXPECT_EQ(r.buff(1, 10), 5); }},
        {"acid rain sours and hurts every opponent", 63, 4, 0, none,
         [](ResolveRoom& r) {
             // The state has to reach both opponents with its full five turns, not just the slot
             // that was picked.
             EXPECT_EQ(r.buff(0, 11), 5);
             EXPECT_EQ(r.buff(1, 11), 5);
             EXPECT_LT(r.hp(0), 100);
         }},
        {"a seal lands on the target", 67, 4, 0, none, [](ResolveRoom& r) { EXPECT_EQ(r.buff(0, 29), 5); }},
        {"thawing frees every frozen own", 99, 4, 4, [](ResolveRoom& r) { r.buff(5, 17) = 3; },
         [](ResolveRoom& r) { EXPECT_EQ(r.buff(5, 17), 0); }},
        {"the cation hurts, then heals the user by as much", 100, 4, 0, [](ResolveRoom& r) { r.setHP(4, 50); },
         [](ResolveRoom& r) {
             EXPECT_EQ(r.buff(4, 15), 5);
             // The user starts at 50 so that the heal has room below the maximum of 100. At full
             // HP the cap would swallow it and the two sides could not match.
             EXPECT_EQ(r.hp(4) - 50, 100 - r.hp(0));
         }},
        {"a second cation fails", 100, 4, 0, [](ResolveRoom& r) { r.buff(4, 15) = 3; },
         [](ResolveRoom& r) { EXPECT_EQ(r.hp(0), 100); }, ActionResult::Failed},
        {"ATP is spent by the damage that used it", 10, 4, 0, [](ResolveRoom& r) { r.buff(4, 38) = 5; },
         [](ResolveRoom& r) { EXPECT_EQ(r.buff(4, 38), 0); }},
        {"ATP stays through a skill without damage", 33, 4, 5, [](ResolveRoom& r) { r.buff(4, 38) = 5; },
         [](ResolveRoom& r) { EXPECT_EQ(r.buff(4, 38), 5); }},
        {"a heal on a fallen battler brings nothing back", 3, 4, 5,
         [](ResolveRoom& r) { r.setHP(5, 0); r.db.death[5] = true; },
         [](ResolveRoom& r) { EXPECT_EQ(r.hp(5), 0); EXPECT_TRUE(r.db.death[5]); }},
        {"an ID outside the table does nothing", 150, 4, 0, none, [](ResolveRoom& r) { EXPECT_EQ(r.hp(0), 100); },
         ActionResult::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new room for each case, so that states, HP and used draws from one skill cannot leak
        // into the next.
        ResolveRoom r;
        c.setup(r);
        EXPECT_EQ(resolveSkill(r.battle, c.user, c.target, c.skill), c.result);
        c.check(r);
    }
}

TEST(SkillResolve, CostsAndSealsFailBeforeAnyEffect) {
    // The rows fix the order of the checks: SP is compared first, then paid, and only then is the
    // seal looked at. With a cost of 10, a user with 5 SP keeps all 5, while a sealed user with 20
    // is left with 10 and has achieved nothing.
    struct SealCase {
        const char* what;
        int sp, seal;  // the user's SP, the state of its seal (-1: none)
        ActionResult result;
        int spLeft;
    };
    const SealCase cases[] = {
        {"paid and unsealed", 20, -1, ActionResult::Done, 10},
        {"short of SP: nothing paid", 5, -1, ActionResult::Failed, 5},
        {"fire sealed: paid, then fails", 20, 29, ActionResult::Failed, 10},
        {"a water seal does not stop fire", 20, 30, ActionResult::Done, 10},
    };
    for (const SealCase& c : cases) {
        SCOPED_TRACE(c.what);
        ResolveRoom r;
        // The room's skill records are blank until filled in, so the cost and the attribute that
        // the seal is matched against must both be set here. Attribute 1 is the one sealed by
        // state 29.
        r.skills.SkillDataList[10].SP = 10;
        r.skills.SkillDataList[10].Attribute = 1;
        r.setSP(4, c.sp);
        if (c.seal >= 0) r.buff(4, c.seal) = 3;
        EXPECT_EQ(resolveSkill(r.battle, 4, 0, 10), c.result);
        EXPECT_EQ(r.db.States[4][kSP], c.spLeft);
        // Ties damage to the result in both directions: a failed skill must leave the target at
        // full HP, and a finished one must have hurt it.
        EXPECT_EQ(r.hp(0) < 100, c.result == ActionResult::Done);
    }
}

TEST(SkillResolve, AnionAfterCationStrikesHalfAgainAsHard) {
    // Two rooms are needed: using 101 twice in one room would fail the second time, since the
    // first use leaves state 16 on the user.
    ResolveRoom fresh;
    resolveSkill(fresh.battle, 4, 0, 101);
    ResolveRoom after;
    // Stands for an earlier cation with four turns left; the bonus depends on the state being
    // there.
    after.buff(4, 15) = 4;
    resolveSkill(after.battle, 4, 0, 101);
    const int plain = 100 - fresh.hp(0);
    // With a plain hit of 1 the whole-number 1 * 3 / 2 is still 1, and the bonus could not be
    // seen.
    ASSERT_GT(plain, 1);
    EXPECT_EQ(100 - after.hp(0), plain * 3 / 2);
    // The strike uses up the cation and puts the anion on for five turns, so the bonus cannot be
    // taken again from the same cation.
    EXPECT_EQ(after.buff(4, 15), 0);
    EXPECT_EQ(after.buff(4, 16), 5);
}

}  // namespace

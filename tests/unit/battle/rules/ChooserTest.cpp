/*
 * Checks three decisions of a battler's turn against values worked out by hand: what a skill is
 * worth (skillAssessment), which skill wins (AutoBattle) and whom it is aimed at (skillTarget).
 * The tables give each row a fresh ChooserRoom, change it through a setup function and compare one
 * result. Slots 0 to 3 are the enemies and 4 to 7 the party, and draws are scripted per side:
 * false for the enemies, true for the party. Where draws are scripted, their order matters as much
 * as the final result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "RuleRoom.h"
#include "battle/rules/Chooser.h"

namespace {

// Four enemies against four party monsters, everyone at full strength with attack
// equal to magic (pf = mf = 1); the chooser is enemy slot 0 unless a case says so.
struct ChooserRoom : RuleRoom {
    // Clearing Type on the whole skill list gives each test the same starting point. A case that
    // needs another kind of target sets Type itself, as the self-target row does with 3.
    ChooserRoom() {
        for (int s = 0; s < 8; ++s) place(s);
        for (auto& skill : skills.SkillDataList) skill.Type = 0;
    }
};

struct ScoreCase {
    const char* what;
    int skill;
    // Runs on a fresh room before the draws are scripted, so a row states only how it differs from
    // the full-strength room.
    std::function<void(ChooserRoom&)> setup;
    std::vector<RuleRoom::Draw> draws;  // the chooser's draws, in order
    float expected;
};

const auto none = [](ChooserRoom&) {};

// A percentage draw enters the score as a fraction: 28 draws 60 from 50 to 70 and scores 0.6.
// Further factors multiply it: 100 draws 90 and scores 0.9 * 0.6 = 0.54, or 0.9 * 0.8 = 0.72 with
// state 16 set. Skill 0 uses its draw as a one-in-four switch instead: 1 gives 0.8, while 2 gives
// 0.2. With attack 40 against magic 60 the 0.8 shrinks by 0.6 to 0.48.
TEST(SkillAssessment, HandComputedScores) {
    // Each draw is written as value, low bound, high bound. An empty draw list is a claim too: the
    // skill must reach its score without touching the random stream.
    const ScoreCase cases[] = {
        {"0, one turn in four", 0, none, {{1, 1, 4}}, 0.8f},
        {"0 with SP to spare", 0, none, {{2, 1, 4}}, 0.2f},
        {"0 low on SP", 0, [](ChooserRoom& r) { r.setSP(0, 25); }, {{3, 1, 4}}, 0.75f},
        {"0 with more magic than attack", 0, [](ChooserRoom& r) { r.place(0, 100, 40, 50, 60); }, {{1, 1, 4}}, 0.48f},
        {"1 at full HP", 1, none, {{1, 1, 4}, {100, 50, 100}}, 0.01f},
        {"1 at a third of HP", 1, [](ChooserRoom& r) { r.setHP(0, 33); }, {{1, 1, 4}, {50, 50, 100}}, 0.15f},
        {"1 at a fifth, the lucky turn", 1, [](ChooserRoom& r) { r.setHP(0, 20); }, {{1, 1, 4}, {100, 50, 100}}, 0.8f},
        {"1 at a fifth, other turns", 1, [](ChooserRoom& r) { r.setHP(0, 20); }, {{4, 1, 4}, {100, 50, 100}}, 0.01f},
        {"2 against four", 2, none, {{80, 10, 100}}, 0.7f},
        {"2 against one", 2, [](ChooserRoom& r) { for (int s : {5, 6, 7}) r.setHP(s, 0); }, {{80, 10, 100}}, 0.1f},
        {"3 with one ally hurt", 3, [](ChooserRoom& r) { r.setHP(1, 50); }, {}, 0.98f * 0.65f},
        {"3 with nobody hurt", 3, none, {}, 0.98f * 0.05f},
        {"8 with two hurt", 8, [](ChooserRoom& r) { r.setHP(1, 10); r.setHP(0, 40); }, {}, 1.0f * 0.8f},
        {"9 with everyone standing", 9, none, {}, 0.0f},
        {"9 with one down", 9, [](ChooserRoom& r) { r.setHP(2, 0); }, {}, 1.0f},
        {"12", 12, none, {{100, 50, 100}}, 1.0f},
        {"16", 16, none, {{50, 50, 100}}, 0.49f},
        {"21 against four", 21, none, {{100, 40, 100}}, 1.0f},
        {"28 while someone can be frozen", 28, none, {{60, 50, 70}}, 0.6f},
        {"28 when all are frozen", 28, [](ChooserRoom& r) { for (int s = 4; s < 8; ++s) r.buff(s, 17) = 5; },
         {{60, 50, 70}}, 0.0f},
        {"32 never", 32, none, {}, 0.0f},
        {"33 with nobody stronger in attack: no draw", 33, none, {}, 0.0f},
        {"33 with a physical ally", 33, [](ChooserRoom& r) { r.place(3, 100, 80, 50, 20); }, {{60, 40, 90}}, 0.6f},
        {"34 while someone lacks defence up", 34, none, {{60, 40, 90}}, 0.6f},
        {"43 with two curable states on one", 43, [](ChooserRoom& r) { r.buff(2, 2) = 3; r.buff(2, 20) = 3; },
         {{100, 80, 100}}, 0.88f},
        {"43 with nothing to cure", 43, none, {{100, 80, 100}}, 0.0f},
        {"44 with one state to dispel", 44, [](ChooserRoom& r) { r.buff(6, 36) = 1; }, {{100, 80, 100}}, 0.83f},
        {"45 under pressure", 45, [](ChooserRoom& r) { r.buff(0, 23) = 2; }, {{30, 1, 60}}, 1.0f},
        {"45 fresh", 45, none, {{30, 1, 60}}, 0.3f},
        {"45 while evading", 45, [](ChooserRoom& r) { r.buff(0, 24) = 2; r.buff(0, 23) = 2; }, {{30, 1, 60}}, 0.0f},
        {"48 while its water is sealed", 48, [](ChooserRoom& r) { r.buff(0, 30) = 2; }, {{70, 60, 90}}, 0.0f},
        {"48", 48, none, {{70, 60, 90}}, 0.7f},
        {"50 with no physical ally: no draw", 50, none, {}, 0.0f},
        {"51 for all four", 51, none, {{100, 70, 100}}, 1.0f},
        {"59 against four", 59, none, {{50, 30, 80}, {80, 30, 80}}, 0.4f},
        {"56 with two slowed already", 56, [](ChooserRoom& r) { r.buff(4, 10) = 3; r.buff(5, 10) = 3; },
         {{50, 30, 80}}, 0.4f},
        {"65 while its water is sealed", 65, [](ChooserRoom& r) { r.buff(0, 30) = 1; }, {{70, 60, 90}}, 0.0f},
        {"73 with nobody weak", 73, none, {}, 0.0f},
        {"73 with one weak", 73, [](ChooserRoom& r) { r.setHP(5, 30); }, {{90, 50, 90}}, 0.9f},
        {"75 at full HP", 75, none, {{50, 50, 90}}, 0.5f},
        {"77 at a quarter", 77, [](ChooserRoom& r) { r.setHP(0, 25); }, {{80, 20, 80}}, 0.6f},
        {"83 hurt", 83, [](ChooserRoom& r) { r.setHP(0, 60); }, {{80, 60, 80}}, 0.95f * 0.8f * 1.78f},
        {"84 already fertilised", 84, [](ChooserRoom& r) { r.buff(0, 35) = 2; }, {{80, 60, 80}}, 0.0f},
        {"85 against four", 85, none, {{100, 70, 100}}, 0.75f},
        {"95 with nobody invincible", 95, none, {{40, 30, 90}}, 0.4f},
        {"99 with two frozen", 99, [](ChooserRoom& r) { r.buff(1, 17) = 3; r.buff(3, 17) = 3; },
         {{100, 80, 100}}, 0.9f},
        {"100 plain", 100, none, {{90, 60, 90}}, 0.54f},
        {"100 holding the anion", 100, [](ChooserRoom& r) { r.buff(0, 16) = 3; }, {{90, 60, 90}}, 0.72f},
        {"100 holding the cation", 100, [](ChooserRoom& r) { r.buff(0, 15) = 3; }, {{90, 60, 90}}, 0.0f},
        {"an unknown skill", 150, none, {}, 0.0f},
    };
    for (const auto& c : cases) {
        ChooserRoom room;
        c.setup(room);
        room.script(false, c.draws);
        EXPECT_NEAR(skillAssessment(room.battle, 0, c.skill), c.expected, 1e-4) << c.what;
        // The score alone would not notice an extra or a missing draw, which would shift each
        // later draw of the battle. Two rows scoring zero show the difference: 33 with nobody
        // stronger in attack must make no draw, while 43 with nothing to cure must still make one.
        EXPECT_EQ(room.drawsMade(false), static_cast<int>(c.draws.size())) << c.what;
    }
}

// Guards the arithmetic rather than the balance: a NaN compares false with everything and an
// infinity beats everything, so either would upset a choice made by comparing scores.
TEST(SkillAssessment, EverySkillScoresAFiniteAmountOfAtLeastZero) {
    // The extremes are a full room, a single standing opponent, a chooser with 1 HP and no SP, and
    // a chooser whose HP and SP maxima are 0, where a share of the maximum would divide by zero.
    const std::function<void(ChooserRoom&)> situations[] = {
        none,
        [](ChooserRoom& r) { for (int s = 5; s < 8; ++s) r.setHP(s, 0); },
        [](ChooserRoom& r) { r.setHP(0, 1); r.setSP(0, 0); },
        [](ChooserRoom& r) { r.place(0, 0, 10, 10, 90, 10, 10, 0); },  // maxima of 0
    };
    for (const auto& setup : situations) {
        for (int s = 0; s <= 101; ++s) {
            ChooserRoom room;
            setup(room);
            // Seeding with the skill number keeps a run repeatable, so a failure can be reproduced
            // from the number printed.
            room.seeded(static_cast<uint64_t>(s));
            const float x = skillAssessment(room.battle, 0, s);
            EXPECT_TRUE(std::isfinite(x) && x >= 0.0f) << s;
        }
    }
}

// Pins the edge of the cost check: with a cost of 30, 29 SP scores zero, while exactly 30 SP is
// enough.
TEST(SkillAssessment, CostsBeyondTheBattlersSPScoreZero) {
    ChooserRoom room;
    room.skills.SkillDataList[12].SP = 30;
    room.setSP(0, 29);
    room.script(false, {{100, 50, 100}});
    EXPECT_EQ(skillAssessment(room.battle, 0, 12), 0.0f);
    room.setSP(0, 30);
    // The second call gets a script of its own, so the result does not depend on whether the
    // unaffordable call used up its draw.
    room.script(false, {{100, 50, 100}});
    EXPECT_GT(skillAssessment(room.battle, 0, 12), 0.0f);
}

// The weaker of the two figures lowers the skills that rely on it, and the two sides are not
// symmetrical: attack at twice magic cuts magic to 0.8, but magic at twice attack cuts attack to
// 0.6. Equal figures cut neither.
TEST(SkillAssessment, PhysicalAndMagicalLeanings) {
    const struct {
        int attack, magic;
        float pf, mf;
    } cases[] = {{80, 40, 1.0f, 0.8f}, {50, 50, 1.0f, 1.0f}, {40, 80, 0.6f, 1.0f}};
    for (const auto& c : cases) {
        ChooserRoom room;
        room.place(0, 100, c.attack, 50, c.magic);
        // The draws are used in call order, the first by skill 10 and the second by skill 47, so
        // the two checks below cannot be swapped. For attack 80 and magic 40 they give 0.8 * 0.98
        // = 0.784 and 1.0 * 0.9 = 0.9.
        room.script(false, {{100, 50, 100}, {90, 60, 90}});
        EXPECT_NEAR(skillAssessment(room.battle, 0, 10), c.mf * 0.98f, 1e-4);  // single-target magic
        EXPECT_NEAR(skillAssessment(room.battle, 0, 47), c.pf * 0.9f, 1e-4);   // fire attack
    }
}

// Normal attack 0 is the fallback when no listed skill scores above zero, which is why 0 is
// expected even from lists that do not contain it.
TEST(AutoBattle, TakesTheBestAndKeepsTheEarlierOnATie) {
    struct Case {
        const char* what;
        std::vector<int> list;
        std::function<void(ChooserRoom&)> setup;
        // Passed on as AutoBattle's last argument. With true, skills marked Priority compete like
        // the others; with false they are left out, so the same list {9} gives 9 in one row and 0
        // in the other.
        bool all;
        int expected;
    };
    // The rows lean on skill 32, which scores 0 here, and skill 9, which scores 1 once an ally is
    // down. In {32, -1, 9} the revival would win if it were read, so the result 0 shows that
    // reading stops at -1.
    const Case cases[] = {
        {"nothing but 32 scores: the normal attack", {32, 32}, none, true, 0},
        {"an empty list: the normal attack", {}, none, true, 0},
        {"revival as soon as one is down", {32, 9}, [](ChooserRoom& r) { r.setHP(1, 0); }, true, 9},
        {"revival not while all stand", {32, 9}, none, true, 0},
        {"two revivals tie: the earlier", {9, 9}, [](ChooserRoom& r) { r.setHP(1, 0); }, true, 9},
        {"the list ends at the first negative entry", {32, -1, 9}, [](ChooserRoom& r) { r.setHP(1, 0); }, true, 0},
        {"unaffordable revival is never chosen", {9}, [](ChooserRoom& r) { r.setHP(1, 0); r.skills.SkillDataList[9].SP = 10; r.setSP(0, 9); }, true, 0},
        {"a priority skill before the order", {9}, [](ChooserRoom& r) { r.setHP(1, 0); r.skills.SkillDataList[9].Priority = 1; },
         true, 9},
        {"a priority skill when acting: left out", {9},
         [](ChooserRoom& r) { r.setHP(1, 0); r.skills.SkillDataList[9].Priority = 1; }, false, 0},
    };
    for (const auto& c : cases) {
        ChooserRoom room;
        room.skillList(0, {});
        // The enemy's choice is read from its data record, so the list goes there; the party case
        // below hands its list to skillList instead.
        room.enemies.EnemyDataList[0].Skill = c.list;
        c.setup(room);
        // No draws are scripted because skills 32 and 9 make none, as the score table shows.
        EXPECT_EQ(AutoBattle(room.battle, 0, c.all), c.expected) << c.what;
    }
}

// For an excited battler a draw from 1 to 100 replaces each skill's score, so cost no longer
// counts. Here the draws are 10 for skill 0, 20 for skill 1 and 90 for skill 12, and 12 wins
// although its cost of 500 is out of reach. The normal assessment still runs first and uses its
// own draws, so the two kinds alternate in the script.
TEST(AutoBattle, AnExcitedBattlerPicksAtRandomEvenWhatItCannotPay) {
    ChooserRoom room;
    room.skillList(4, {0, 1, 12});
    room.skills.SkillDataList[12].SP = 500;
    room.buff(4, 19) = 3;
    // Per skill: its own assessment draws, then the excited draw.
    room.script(true, {{4, 1, 4}, {10, 1, 100}, {4, 1, 4}, {50, 50, 100}, {20, 1, 100}, {50, 50, 100}, {90, 1, 100}});
    // Slot 4 belongs to the party, so the script above feeds the party's draws.
    EXPECT_EQ(AutoBattle(room.battle, 4, false), 12);
}

// Tries many seeds because the score of skill 1 depends on draws; even the lucky one-in-four turn
// must not raise it at full HP. The small allowance covers float rounding.
TEST(AutoBattle, FullHPNeverGuardsAboveOnePercent) {
    for (int seed = 0; seed < 200; ++seed) {
        ChooserRoom room;
        room.seeded(static_cast<uint64_t>(seed));
        EXPECT_LE(skillAssessment(room.battle, 0, 1), 0.01f + 1e-6f) << seed;
    }
}

// Candidates are weighted by what the skill does, and the chooser's side decides which slots count
// as its own: skill 9 chosen by slot 4 looks among slots 4 to 7.
TEST(SkillTarget, WeightsByKind) {
    struct Case {
        const char* what;
        int chooser, skill;
        std::function<void(ChooserRoom&)> setup;
        int expected;
    };
    // With equal draws a tie falls to the lowest slot: if 4 and 5 already have state 1, slots 6
    // and 7 are equally good and 6 is expected. Where no weight applies, the first standing member
    // of the chooser's side is taken, so slot 4 gives way to 5 when it is down. With nobody
    // standing the answer is -1, which must not be used as a slot.
    const Case cases[] = {
        {"self-target skill", 2, 1, [](ChooserRoom& r) { r.skills.SkillDataList[1].Type = 3; }, 2},
        {"no weights: the first of its own side", 6, 2, none, 4},
        {"no weights, first own down", 6, 2, [](ChooserRoom& r) { r.setHP(4, 0); }, 5},
        {"heal goes to the most hurt", 0, 3, [](ChooserRoom& r) { r.setHP(2, 30); r.setHP(1, 60); }, 2},
        {"revival goes to the fallen", 4, 9, [](ChooserRoom& r) { r.setHP(7, 0); }, 7},
        {"freezing avoids the frozen", 0, 28,
         [](ChooserRoom& r) { r.buff(4, 17) = 3; r.buff(5, 17) = 3; r.buff(6, 17) = 3; }, 7},
        {"attack up to whoever lacks it", 4, 33,
         [](ChooserRoom& r) { r.buff(4, 1) = 3; r.buff(5, 1) = 3; }, 6},
        {"cure the one with most to cure", 0, 43, [](ChooserRoom& r) { r.buff(3, 2) = 3; r.buff(3, 4) = 3; r.buff(1, 2) = 2; }, 3},
        {"dispel the one with most to dispel", 0, 44, [](ChooserRoom& r) { r.buff(6, 1) = 3; }, 6},
        {"fertiliser avoids the fertilised", 0, 84, [](ChooserRoom& r) { r.buff(0, 35) = 3; r.buff(1, 35) = 3; }, 2},
        {"seal avoids the sealed", 4, 67, [](ChooserRoom& r) { r.buff(0, 29) = 3; }, 1},
        {"nobody standing anywhere", 0, 0, [](ChooserRoom& r) { for (int s = 0; s < 8; ++s) r.setHP(s, 0); }, -1},
    };
    for (const auto& c : cases) {
        ChooserRoom room;
        c.setup(room);
        // Every weight draw alike, so only the states and HP decide.
        for (auto& stream : room.rng.random) stream.fill(1000000000);
        EXPECT_EQ(skillTarget(room.battle, c.chooser, c.skill), c.expected) << c.what;
    }
}

TEST(SkillTarget, SingleAttacksNowAndThenGoForTheWeakest) {
    // The 1/5 draw, then one weight draw per opponent, all equal: only the weakest
    // branch looks at HP.
    const struct {
        // The two branches draw their weights from different ranges, 70 to 130 when the first draw
        // is 0 and 10 to 100 otherwise, so each row carries its own.
        RuleRoom::Draw fifth, weight;
        int expected;
    } cases[] = {{{0, 0, 4}, {100, 70, 130}, 6}, {{1, 0, 4}, {50, 10, 100}, 4}};
    for (const auto& c : cases) {
        ChooserRoom room;
        room.setHP(6, 10);
        // Slot 6 has 10 HP. A first draw of 0 makes that count and picks 6; a first draw of 1
        // leaves four equal weights, and the lowest slot, 4, wins.
        room.script(false, {c.fifth, c.weight, c.weight, c.weight, c.weight});
        EXPECT_EQ(skillTarget(room.battle, 0, 0), c.expected) << c.fifth.value;
        EXPECT_EQ(room.drawsMade(false), 5);
    }
}

}  // namespace

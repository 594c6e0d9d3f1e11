/*
 * Checks what a won battle gives: spoils, experience, levels, stat gains and skills, along with
 * the texts that show them. Experience is handled in two steps: gainExperience counts the levels
 * earned but leaves the level alone, and levelUp then raises the level and the stats. Most tests
 * are tables of inputs and expected results for one function. Where chance plays a part, the
 * generator is reseeded first, and the checks use certain rates or accept a range.
 */
#include <gtest/gtest.h>

#include "battle/BattleGrowth.h"
#include "battle/BattleRandom.h"
#include "data/AllyDatas.h"
#include "data/EnemyDatas.h"
#include "data/ItemDatas.h"
#include "data/MonsterStates.h"
#include "engine/core/Random.h"

namespace {

AllyData monsterAt(int level, int nextExp) {
    AllyData a;
    a.ID = 1;
    a.Level = level;
    a.NextExp = nextExp;
    return a;
}

// The table value for level 1 is 36, which gives 36 - 20 = 16; levels 2 and 3 give 51 - 20 = 31
// and 67 - 20 = 47.
TEST(BattleGrowth, ExperienceNeededFollowsTheTableLessTwenty) {
    struct Case { int level, need; };
    for (const Case c : {Case{1, 16}, {2, 31}, {3, 47}, {11, 199}, {20, 405}, {50, 1247}, {98, 2901}})
        EXPECT_EQ(expNeed(c.level), c.need) << "level " << c.level;
}

// The factor depends on the gap to the highest level: 5 from 30 levels, 4 from 20, 3 from 10, 2
// from 5, otherwise 1. Rows sit on both sides of each step, such as gaps of 30 and 29. A monster
// above the given top, 50 against 40, still gets the plain share.
TEST(BattleGrowth, AMonsterFarBelowThePartysHighestGetsMore) {
    struct Case { int top, level, share; };
    for (const Case c : {Case{31, 1, 50}, {30, 1, 40}, {21, 1, 40}, {20, 1, 30}, {11, 1, 30}, {10, 1, 20},
                         {6, 1, 20}, {5, 1, 10}, {1, 1, 10}, {40, 50, 10}})
        EXPECT_EQ(expShare(10, c.top, c.level), c.share) << "top " << c.top << " level " << c.level;
}

// NextExp counts down, and reaching 0 is enough for a level. What is overspent carries into the
// next level's need less ten, so 16 - 16 = 0 leaves 31 - 10 = 21. At 99 the remainder is dropped.
TEST(BattleGrowth, ExperienceCountsDownThroughLevels) {
    struct Case { int level, nextExp, share, up, nextAfter; };
    for (const Case c : {
             Case{1, 16, 40, 2, 34},    // 16 - 40 = -24; 21 - 24 = -3; 37 - 3 = 34
             Case{1, 16, 15, 0, 1},
             Case{1, 16, 16, 1, 21},    // exactly used up: the next level's need less ten
             Case{98, 5, 10, 1, 0},     // reaching 99 ends the count
             Case{99, 0, 1000, 0, 0},   // 99 stays put
             Case{97, 1, 100000, 2, 0},
         }) {
        AllyData a = monsterAt(c.level, c.nextExp);
        a.Exp = 7;
        EXPECT_EQ(gainExperience(a, c.share), c.up) << "level " << c.level << " share " << c.share;
        EXPECT_EQ(a.NextExp, c.nextAfter) << "level " << c.level << " share " << c.share;
        // The total takes the full share even at level 99, where the countdown no longer moves.
        EXPECT_EQ(a.Exp, 7 + c.share);
        EXPECT_EQ(a.Level, c.level) << "the level itself rises with the growth";
    }
}

// The gain is grow * up + roll, held between 0 and the room left below the maximum. For example, 3
// * 2 - 2 = 4, while 5 * 1 + 1 = 6 is cut to 5 when 95 of 100 is reached.
TEST(BattleGrowth, AStatGainStaysWithinTheSpeciesMaximum) {
    struct Case { int current, maximum, grow, up, roll, gain; };
    for (const Case c : {
             Case{100, 100, 5, 1, 1, 0},   // at the maximum
             Case{95, 100, 5, 1, 1, 5},    // room for five of six
             Case{120, 100, 5, 1, 0, 0},   // past the maximum never shrinks
             Case{50, 100, 0, 1, -1, 0},   // a draw of -1 with no growth gives nothing
             Case{50, 100, 0, 1, 0, 0},
             Case{50, 100, 0, 1, 1, 1},
             Case{50, 100, 3, 2, -2, 4},
         })
        EXPECT_EQ(statGain(c.current, c.maximum, c.grow, c.up, c.roll), c.gain)
            << c.current << "/" << c.maximum << " grow " << c.grow << " up " << c.up << " roll " << c.roll;
}

TEST(BattleGrowth, LevelUpWithNoGrowthAddsZeroOrOneAndRaisesCurrentHP) {
    MonsterData species;
    species.HPMax = species.SPMax = species.AttackMax = species.DefenceMax = 1000;
    species.MagicMax = species.MagicDefMax = 1000;
    species.SpeedMax = 41;  // one below: never past it
    // One seed might show just one of the outcomes, so many are tried and both must turn up. The
    // conditional in the loop picks which of the two flags is set.
    bool sawZero = false, sawOne = false;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        Random::global().reseed(seed);
        BattleRandom rng;
        AllyData a = monsterAt(5, 1);
        a.HP = a.NowHP = 80;
        a.SP = a.NowSP = 40;
        a.Attack = a.Defence = a.Magic = a.MagicDef = 40;
        // Speed starts at the species maximum, so no draw may raise it.
        a.Speed = 41;
        a.Grow.assign(7, 0);
        const Growth g = levelUp(a, species, 1, rng);
        for (int k = 0; k < kGrowthStats; ++k) {
            EXPECT_GE(g.gain[static_cast<size_t>(k)], 0);
            EXPECT_LE(g.gain[static_cast<size_t>(k)], 1);
            (g.gain[static_cast<size_t>(k)] == 0 ? sawZero : sawOne) = true;
        }
        EXPECT_EQ(a.Speed, 41);
        // HP started full, so the current value must rise by the same gain to stay equal.
        EXPECT_EQ(a.NowHP, a.HP);
        EXPECT_EQ(a.NowSP, a.SP);
        EXPECT_EQ(a.Level, 6);
        EXPECT_EQ(a.CharaPt, 1);
    }
    EXPECT_TRUE(sawZero);
    EXPECT_TRUE(sawOne);
}

TEST(BattleGrowth, SkillsAreLearnedAtTheirLevelsOnceEach) {
    MonsterData species;
    species.Skill = {10, 11, 12, -1, 14, 15};  // learned at 3, 6, 10, (17), 24, 32
    struct Case { int oldLevel, newLevel; std::vector<int> known, learned; };
    // A skill is learned when its level is above oldLevel and at most newLevel: 2 to 10 includes
    // the one at 10, while 3 to 5 leaves out the one at 3. Going from 10 to 24 passes 17, where -1
    // means no skill. Skills already known are left out.
    for (const Case& c : {
             Case{1, 2, {0, 1}, {}},
             Case{1, 3, {0, 1}, {10}},
             Case{1, 3, {0, 1, 10}, {}},
             Case{2, 10, {0, 1}, {10, 11, 12}},
             Case{10, 24, {0, 1}, {14}},
             Case{3, 5, {0, 1}, {}},
             Case{30, 99, {0, 1, 15}, {}},
         })
        EXPECT_EQ(skillsLearned(species, c.known, c.oldLevel, c.newLevel), c.learned)
            << c.oldLevel << " -> " << c.newLevel;
}

TEST(BattleGrowth, SpoilsAddEveryEnemysMoneyAndExperienceAndTheDrops) {
    Random::global().reseed(5);
    BattleRandom rng;
    ItemDatas items;
    items.ItemDataList.resize(3);
    items.ItemDataList[0].Name = "回復薬";
    items.ItemDataList[1].Name = "ガラス片";
    EnemyData a, b;
    a.Money = 50;
    a.Exp = 30;
    a.Item = {0, 1, -1, 2, 9};
    // Rates pair with items by position. Item 0 at 100 is certain and item 1 at 0 does not drop;
    // the -1 gives nothing despite its rate of 100.
    a.Rate = {100, 0, 100};  // item 2 has no rate, item 9 is not in the table
    b.Money = 7;
    b.Exp = 3;
    // The null stands for an empty enemy position and is skipped. Besides returning the spoils,
    // the call adds the drops to Possess in the item table.
    const Spoils s = collectSpoils({&a, nullptr, &b}, items, rng);
    EXPECT_EQ(s.money, 57);
    EXPECT_EQ(s.exp, 33);
    EXPECT_EQ(s.loot, std::vector<std::string>{"回復薬"});
    EXPECT_EQ(items.ItemDataList[0].Possess, 1);
    EXPECT_EQ(items.ItemDataList[1].Possess, 0);
    EXPECT_EQ(items.ItemDataList[2].Possess, 0);
    EXPECT_EQ(spoilsText(s), "戦闘に勝利！\n経験値を33獲得\n57Gと戦利品を獲得");
    EXPECT_EQ(lootText(s), "▼戦利品▼\n回復薬");
    EXPECT_EQ(spoilsText(Spoils{5, 2, {}}), "戦闘に勝利！\n経験値を2獲得\n5Gを獲得");
    EXPECT_EQ(lootText(Spoils{}), "");
}

TEST(BattleGrowth, TheLevelUpWindowListsOldNewAndGains) {
    Growth g;
    g.before = {100, 50, 40, 40, 30, 30, 20};
    g.gain = {5, 0, 2, 0, 0, 1, 0};
    const LevelUpText t = levelUpText(3, 5, g);
    EXPECT_EQ(t.value1, "3\n\n100\n50\n40\n40\n30\n30\n20\n");
    EXPECT_EQ(t.value2, "5\n\n105\n50\n42\n40\n30\n31\n20\n");
    // A gain of zero still takes its line, left blank, so the column stays level with the values
    // and arrows beside it. The first line is the level difference, 5 - 3.
    EXPECT_EQ(t.up, "(+2)\n\n(+5)\n\n(+2)\n\n\n(+1)\n\n");
    EXPECT_EQ(t.arrow, "→\n\n→\n→\n→\n→\n→\n→\n→\n");
}

TEST(BattleGrowth, ForgettingKeepsTheTwoBasicSkillsAndAtMostEightOthers) {
    const std::vector<int> skills = {0, 1, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};  // 12 known
    EXPECT_EQ(forgettable(skills), 10);
    // Counts what must still be marked: 10 forgettable less the 8 allowed leaves 2. Marking too
    // many gives a negative number, as 3 marks give -1.
    EXPECT_EQ(forgetCounter(skills, 0), 2);
    EXPECT_EQ(forgetCounter(skills, 2), 0);
    EXPECT_EQ(forgetCounter(skills, 3), -1);
    std::vector<bool> marked(10, false);
    // Marks start after the two basic skills, so mark 0 is skill 20 and mark 9 is skill 29.
    marked[0] = marked[9] = true;
    EXPECT_EQ(keptSkills(skills, marked), (std::vector<int>{0, 1, 21, 22, 23, 24, 25, 26, 27, 28}));
    EXPECT_EQ(forgettable({0, 1}), 0);
    // With fewer than two skills the count stops at 0 instead of going negative.
    EXPECT_EQ(forgettable({0}), 0);
}

}  // namespace

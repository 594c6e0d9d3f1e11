/*
 * Checks the experience table and how GameController builds, clears and places monster records.
 * The fixture wires a GameController straight to a four-species table and a six-entry ally list,
 * with no world, and resets the global SysDB and myDB around each test. setAlly() fills an entry
 * by index, while addMonster() looks for a free entry, fills it and may also record its index in
 * the party. HP and SP contain random draws, so tests either check ranges or reseed and repeat the
 * draws.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/MyDB.h"
#include "data/SysDB.h"
#include "engine/core/Random.h"
#include "field/ExperienceTable.h"
#include "field/GameController.h"

namespace {

struct ExpCase {
    int level;
    int next;
};

class ExperienceTableValues : public ::testing::TestWithParam<ExpCase> {};

TEST_P(ExperienceTableValues, MatchTheSinglePrecisionSeries) {
    EXPECT_EQ(ExperienceTable::instance().at(GetParam().level), GetParam().next);
}

// Level 99 is the top with nothing left to earn, so it gives 0, as do levels outside the table on
// either side.
INSTANTIATE_TEST_SUITE_P(Telling, ExperienceTableValues,
                         ::testing::Values(ExpCase{0, 22}, ExpCase{1, 36}, ExpCase{2, 51}, ExpCase{3, 67},
                                           ExpCase{5, 102}, ExpCase{10, 198}, ExpCase{20, 425},
                                           ExpCase{45, 1114}, ExpCase{50, 1267}, ExpCase{98, 2921},
                                           ExpCase{99, 0}, ExpCase{100, 0}, ExpCase{-1, 0}));

// A controller over a small species table and an ally list of `entries`.
struct MonsterRecords : ::testing::Test {
    MonsterStates monster;
    AllyDatas allies;
    GameController gc;

    void SetUp() override {
        SysDB.reset();
        myDB.reset();
        Random::global().reseed(1234);
        // Species 2 has five skills and species 3 has eight, so both list lengths are met; FileNum
        // and MonsterFile map each species to itself.
        monster.MonsterDataList.resize(4);
        monster.MonsterDataList[1].Name = "水";
        monster.MonsterDataList[2].Name = "五技";
        monster.MonsterDataList[2].Skill = {40, 41, 42, 43, 44};
        monster.MonsterDataList[2].Character = {3, 7, 9};
        monster.MonsterDataList[3].Name = "八技";
        monster.MonsterDataList[3].Skill = {10, 11, 12, 13, 14, 15, 16, 17};
        for (int i = 0; i < 4; ++i) {
            monster.MonsterDataList[static_cast<size_t>(i)].FileNum = i;
            monster.MonsterFile.push_back(i);
        }
        monster.FileFlag.assign(4, false);
        monster.GetFlag.assign(4, false);
        monster.RegistFlag.assign(4, false);
        allies.AllyDataList.resize(6);
        // An ID of -1 marks an entry as free; 0 would be a species number.
        for (auto& a : allies.AllyDataList) a.ID = -1;
        gc.allyData = &allies;
        gc.monster = &monster;
    }
    void TearDown() override {
        SysDB.reset();
        myDB.reset();
    }
};

TEST_F(MonsterRecords, LevelOneMonsterHasTheBaseSkillsAndStartingRanges) {
    // Repeated because HP and SP are drawn at random: HP is 6 x 1 + 50 give or take 5, so 51 to
    // 61, and SP is 5 x 1 + 40 give or take 2, so 43 to 47.
    for (int round = 0; round < 200; ++round) {
        gc.setAlly(0, 2, 1);
        const AllyData& a = allies.AllyDataList[0];
        ASSERT_EQ(a.Skill, (std::vector<int>{0, 1}));
        ASSERT_EQ(a.SkillUse, (std::vector<int>{0, 1}));
        ASSERT_EQ(a.NextExp, 36);
        ASSERT_GE(a.HP, 51);
        ASSERT_LE(a.HP, 61);
        ASSERT_EQ(a.NowHP, a.HP);
        ASSERT_GE(a.SP, 43);
        ASSERT_LE(a.SP, 47);
        ASSERT_EQ(a.NowSP, a.SP);
        for (int stat : {a.Attack, a.Defence, a.Magic, a.MagicDef, a.Speed}) ASSERT_EQ(stat, 34);
    }
    const AllyData& a = allies.AllyDataList[0];
    EXPECT_EQ(a.Name, "五技");
    EXPECT_EQ(a.Level, 1);
    EXPECT_EQ(a.CharaPt, 1);
    EXPECT_EQ(a.Equip, -1);
    EXPECT_EQ(a.Exp, 0);
    EXPECT_EQ(a.Grow, std::vector<int>(8, 0));
    // The species lists 3, 7 and 9, but the record starts with a 1 in each of the three places.
    EXPECT_EQ(a.Character, (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(monster.FileFlag[2]);
    EXPECT_TRUE(monster.GetFlag[2]);
}

TEST_F(MonsterRecords, LevelTenLearnsTheSpeciesSkillsUpToItsThreshold) {
    gc.setAlly(1, 2, 10);
    const AllyData& a = allies.AllyDataList[1];
    // At level 10 three of the five species skills are learnt, after the base skills 0 and 1.
    EXPECT_EQ(a.Skill, (std::vector<int>{0, 1, 40, 41, 42}));
    EXPECT_EQ(a.SkillUse, (std::vector<int>{0, 1, 1, 1, 1}));
    EXPECT_EQ(a.NextExp, 198);
    // Level 10 gives 4 x 10 + 30 = 70, in line with 34 at level 1.
    EXPECT_EQ(a.Attack, 70);
    EXPECT_GE(a.HP, 105);
    EXPECT_LE(a.HP, 115);
}

TEST_F(MonsterRecords, LevelFiftyLearnsAllEightSkills) {
    gc.setAlly(0, 3, 50);
    EXPECT_EQ(allies.AllyDataList[0].Skill, (std::vector<int>{0, 1, 10, 11, 12, 13, 14, 15, 16, 17}));
}

TEST_F(MonsterRecords, HpIsDrawnBeforeSp) {
    // Draws the two values by hand and reseeds, so setAlly() must make the same calls in the same
    // order to match.
    Random::global().reseed(99);
    const int hpDraw = SysDB.randomInt(-5, 5);
    const int spDraw = SysDB.randomInt(-2, 2);
    Random::global().reseed(99);
    gc.setAlly(0, 1, 4);
    EXPECT_EQ(allies.AllyDataList[0].HP, 6 * 4 + 50 + hpDraw);
    EXPECT_EQ(allies.AllyDataList[0].SP, 5 * 4 + 40 + spDraw);
}

TEST_F(MonsterRecords, EmptyingNamesTheEntryNothing) {
    gc.setAlly(0, 2, 5);
    gc.setAlly(0, -1, 5);
    EXPECT_EQ(allies.AllyDataList[0].ID, -1);
    EXPECT_EQ(allies.AllyDataList[0].Name, "Nothing");
}

TEST_F(MonsterRecords, IndexesOutsideTheListAreIgnored) {
    const auto before = allies.AllyDataList.size();
    gc.setAlly(-1, 2, 5);
    gc.setAlly(6, 2, 5);
    gc.resetAlly(99, 2);
    EXPECT_EQ(allies.AllyDataList.size(), before);
    for (const auto& a : allies.AllyDataList) EXPECT_EQ(a.ID, -1);
}

TEST_F(MonsterRecords, ResetGivesTheClearedRecordButKeepsCurrentHpAndExp) {
    gc.resetAlly(2, 2);
    const AllyData& a = allies.AllyDataList[2];
    EXPECT_EQ(a.ID, 2);
    EXPECT_EQ(a.Equip, -1);
    EXPECT_EQ(a.CharaPt, 200);
    for (int stat : {a.HP, a.SP, a.Level, a.Attack, a.Defence, a.Magic, a.MagicDef, a.Speed}) EXPECT_EQ(stat, 1);
    EXPECT_EQ(a.Grow.size(), 8u);
    EXPECT_EQ(a.Skill, (std::vector<int>{0, 1}));
    EXPECT_EQ(a.SkillUse, (std::vector<int>{0, 0}));
    EXPECT_TRUE(a.Character.empty());
    // HP is cleared to 1, while NowHP keeps at least the level 1 minimum of 51 and NextExp the
    // level 1 value of 36.
    EXPECT_GE(a.NowHP, 51);
    EXPECT_EQ(a.NextExp, 36);
}

TEST_F(MonsterRecords, AddMonsterFillsTheFirstFreeEntryAndItsPartySlot) {
    allies.AllyDataList[0].ID = 1;
    allies.AllyDataList[1].ID = 1;
    myDB.party = {0, 1, -1, -1};
    // Entries 0 and 1 are taken, so the search from 0 stops at entry 2, and party slot 2 then
    // holds 2.
    gc.addMonster(2, 5, 0);
    EXPECT_EQ(allies.AllyDataList[2].ID, 2);
    EXPECT_EQ(allies.AllyDataList[2].Level, 5);
    EXPECT_EQ(myDB.party[2], 2);
    EXPECT_EQ(allies.AllyDataList[3].ID, -1);
}

TEST_F(MonsterRecords, AddMonsterIntoTheBoxLeavesThePartyAlone) {
    // The last argument is where the search begins: entries 0 to 3 are free too, yet entry 4 is
    // taken.
    gc.addMonster(1, 3, 4);
    EXPECT_EQ(allies.AllyDataList[4].ID, 1);
    EXPECT_EQ(myDB.party, (std::array<int, 4>{0, 1, -1, -1}));
}

TEST_F(MonsterRecords, AddMonsterToAFullListChangesNothing) {
    for (auto& a : allies.AllyDataList) {
        a.ID = 1;
        a.Level = 7;
    }
    myDB.party = {0, 1, 2, 3};
    gc.addMonster(2, 5, 0);
    for (const auto& a : allies.AllyDataList) {
        EXPECT_EQ(a.ID, 1);
        EXPECT_EQ(a.Level, 7);
    }
    // The flag stays false because no record was made; setAlly() would have set it.
    EXPECT_FALSE(monster.GetFlag[2]);
}

TEST_F(MonsterRecords, GetMonLooksOnlyAtOccupiedPartySlots) {
    allies.AllyDataList[1].ID = 2;
    allies.AllyDataList[4].ID = 3;
    myDB.party = {0, 1, -1, -1};
    EXPECT_TRUE(gc.getMon(2));
    EXPECT_FALSE(gc.getMon(3));
    // Entry 1 still holds species 2, but with no party slot naming it the answer turns false.
    myDB.party = {0, -1, -1, -1};
    EXPECT_FALSE(gc.getMon(2));
}

struct CollectionCase {
    int species;
    int obtained;
    bool complete;
};

class NhJudgeCases : public ::testing::TestWithParam<CollectionCase> {};

// The limit is inclusive: 9 of 10 and 144 of 160 are exactly ninety percent and pass, while 143 of
// 160 fails. An empty table counts as incomplete, not as all obtained.
TEST_P(NhJudgeCases, NeedsNinetyPercentObtained) {
    MonsterStates monster;
    monster.GetFlag.assign(static_cast<size_t>(GetParam().species), false);
    for (int i = 0; i < GetParam().obtained; ++i) monster.GetFlag[static_cast<size_t>(i)] = true;
    GameController gc;
    gc.monster = &monster;
    EXPECT_EQ(gc.NhJudge(), GetParam().complete);
}

INSTANTIATE_TEST_SUITE_P(Counts, NhJudgeCases,
                         ::testing::Values(CollectionCase{0, 0, false}, CollectionCase{10, 9, true},
                                           CollectionCase{10, 8, false}, CollectionCase{160, 144, true},
                                           CollectionCase{160, 143, false}, CollectionCase{3, 3, true}));

}  // namespace

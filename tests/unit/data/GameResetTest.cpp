/*
 * Fills the databases and the party with leftovers, resets the game and checks what remains: one
 * ally built from species 8 in slot 0, free slots after it, cleared flags, items and money, and
 * nothing written to the store. The slot is connected first, since that call hands it the
 * databases the reset changes.
 */
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/SaveLoad.h"

namespace {
TEST(GameReset, BuildsTheStarterFromSpeciesEightAndClearsEverythingElse) {
    GlobalStateReset globals;
    GameDatabases db = smallGame();
    MemoryStore store;
    FakeScenes scenes;
    SaveLoad slot;
    slot.connect(db, store, scenes);
    db.allyDatas.AllyDataList[0] = sampleAlly(db, 3, 0);
    db.allyDatas.AllyDataList[250] = sampleAlly(db, 2, 0);
    db.flagDatas.Event = {3, -1};
    db.flagDatas.Treasure = {1};
    db.flagDatas.Tutorial = {-1, 2};
    db.itemDatas.ItemDataList[2].Possess = 9;
    db.monsterStates.FileFlag.assign(8, true);
    db.monsterStates.GetFlag.assign(8, true);
    db.monsterStates.RegistFlag.assign(8, true);
    for (auto& j : db.jumpDatas.JumpDataList) j.movable = true;
    myDB.money = 5000;
    myDB.party = {0, 1, 2, 3};

    slot.GameReset();

    const AllyData& s = db.allyDatas.AllyDataList[0];
    EXPECT_EQ(s.ID, 8);
    EXPECT_EQ(s.Name, "二酸化炭素");
    EXPECT_EQ(s.Level, 1);
    // The expected stats fit a base plus the species' growth: HP 50 + 7 = 57, SP 40 + 4 = 44, and
    // 30 plus growth for the other five, such as Attack 30 + 3 = 33.
    EXPECT_EQ(s.HP, 57);
    EXPECT_EQ(s.NowHP, 57);
    EXPECT_EQ(s.SP, 44);
    EXPECT_EQ(s.NowSP, 44);
    EXPECT_EQ(s.Attack, 33);
    EXPECT_EQ(s.Defence, 35);
    EXPECT_EQ(s.Magic, 36);
    EXPECT_EQ(s.MagicDef, 32);
    EXPECT_EQ(s.Speed, 31);
    EXPECT_EQ(s.Exp, 0);
    EXPECT_EQ(s.NextExp, 16);
    EXPECT_EQ(s.Equip, -1);
    EXPECT_EQ(s.CharaPt, 1);
    EXPECT_EQ(s.Skill, (std::vector<int>{0, 1}));
    EXPECT_EQ(s.SkillUse, (std::vector<int>{1, 1}));
    EXPECT_EQ(s.Character, (std::vector<int>{1, 1, 1}));
    // The fixture's growth values in the order HP, SP, Attack, Defence, Magic, MagicDef, Speed.
    EXPECT_EQ(s.Grow, (std::vector<int>{7, 4, 3, 5, 6, 2, 1}));

    // Stops the test if the length changed, because the loop below indexes up to 399.
    ASSERT_EQ(db.allyDatas.AllyDataList.size(), 400u);
    for (size_t i = 1; i < 400; ++i) {
        EXPECT_EQ(db.allyDatas.AllyDataList[i].ID, -1) << i;
        EXPECT_EQ(db.allyDatas.AllyDataList[i].Name, "") << i;
    }
    EXPECT_EQ(db.allyDatas.AllyDataList[250].Level, 0);
    EXPECT_EQ(db.flagDatas.Event, (std::vector<int>{0, 0}));
    EXPECT_EQ(db.flagDatas.Treasure, (std::vector<int>{0}));
    EXPECT_EQ(db.flagDatas.Tutorial, (std::vector<int>{0, 0}));
    EXPECT_EQ(db.itemDatas.ItemDataList[2].Possess, 0);
    EXPECT_EQ(myDB.party, (std::array<int, 4>{0, -1, -1, -1}));
    EXPECT_EQ(myDB.money, 0);
    // Only the last of the eight entries is set, although species 8 also stands at index 4 of
    // MonsterFile.
    const std::vector<bool> onlyStarter = {false, false, false, false, false, false, false, true};
    EXPECT_EQ(db.monsterStates.FileFlag, onlyStarter);
    EXPECT_EQ(db.monsterStates.GetFlag, onlyStarter);
    EXPECT_EQ(db.monsterStates.RegistFlag, std::vector<bool>(8, false));
    EXPECT_TRUE(db.jumpDatas.JumpDataList[0].movable);
    EXPECT_FALSE(db.jumpDatas.JumpDataList[1].movable);
    EXPECT_TRUE(store.entries().empty()) << "a reset writes nothing";
}
}  // namespace

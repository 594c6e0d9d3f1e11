/*
 * Loads slots from hand-written key-value stores and checks what reaches the databases, the
 * globals myDB and SysDB, and the scene calls. Load(0) restores the whole game and continues in
 * scene-loaded callbacks, first for MainCamera and then for the map, while Load(1) ends after the
 * monsters and the party. A table of damaged stores then checks that counts, ids, party slots and
 * strings are bounded. The globals outlive a test, which is why a GlobalStateReset stands beside
 * the local objects.
 */
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <climits>

#include "DataTestSupport.h"
#include "data/SaveLoad.h"

namespace {
class SaveSlotLoad : public ::testing::Test {
protected:
    void SetUp() override {
        db = smallGame();
        // The slot works on the fixture's own objects, so a test may still change db, store and
        // scenes after this call.
        slot.connect(db, store, scenes);
    }
    // A stored occupied entry n of species id, as Save writes it.
    void storeAlly(int n, const AllyData& a) {
        // Entry 0 thus gets keys such as AllyStates0Level. Fields without a key here read as 0 or
        // as an empty array.
        const std::string p = "AllyStates" + std::to_string(n);
        store.setInt(p + "ID", a.ID);
        store.setInt(p + "Level", a.Level);
        store.setInt(p + "HP", a.HP);
        store.setInt(p + "NowHP", a.NowHP);
        store.setInt(p + "SP", a.SP);
        store.setInt(p + "NowSP", a.NowSP);
        // The length is stored next to the values, because Load takes the number of Skill keys to
        // read from it.
        store.setInt(p + "SkillCount", static_cast<int>(a.Skill.size()));
        for (size_t k = 0; k < a.Skill.size(); ++k) store.setInt(p + "Skill" + std::to_string(k), a.Skill[k]);
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    GlobalStateReset globals;
    GameDatabases db;
    MemoryStore store;
    FakeScenes scenes;
    SaveLoad slot;
};

TEST_F(SaveSlotLoad, StoreWithoutEncountRestoresTheNormalRate) {
    store.setString("PlayerName", "ミナ");
    store.setInt("encItem", 900);
    SysDB.encount = 100;
    SysDB.encItem = 5;

    slot.Load(0);

    // With no encount key the rate falls back to 400, and the stored encItem of 900 is discarded
    // with it.
    EXPECT_EQ(SysDB.encount, 400);
    EXPECT_EQ(SysDB.encItem, 0);
}

TEST_F(SaveSlotLoad, LureSavedActiveComesBackActive) {
    store.setInt("encount", 100);
    store.setInt("encItem", 640);

    slot.Load(0);

    EXPECT_EQ(SysDB.encount, 100);
    EXPECT_EQ(SysDB.encItem, 640);
}

TEST_F(SaveSlotLoad, OnlineLoadGivesFullHpAndSpAndLeavesTheStoreAlone) {
    AllyData hurt = sampleAlly(db, 8, 0);
    hurt.HP = 80;
    hurt.NowHP = 3;
    hurt.SP = 40;
    hurt.NowSP = 0;
    storeAlly(0, hurt);
    store.setInt("AllyStatesCount", 400);
    store.setInt("AllyParty0", 0);
    store.setString("SceneName", "Forest1");
    store.setInt("Money", 777);
    // Copied before Load, so the last check shows that refilling HP and SP changes memory only,
    // not the save.
    const auto before = store.entries();
    // This flag makes Load raise NowHP from 3 to 80 and NowSP from 0 to 40; the next test leaves
    // it unset and keeps the 3.
    SysDB.netFlag = true;
    myDB.money = 5;

    slot.Load(1);

    const AllyData& a = db.allyDatas.AllyDataList[0];
    EXPECT_EQ(a.HP, 80);
    EXPECT_EQ(a.NowHP, 80);
    EXPECT_EQ(a.SP, 40);
    EXPECT_EQ(a.NowSP, 40);
    EXPECT_EQ(myDB.party[0], 0);
    // Mode 1 stops after the party: nothing of the field is touched.
    EXPECT_EQ(SysDB.sceneName, "");
    EXPECT_EQ(myDB.money, 5);
    EXPECT_TRUE(scenes.calls.empty());
    EXPECT_EQ(store.entries(), before);
}

TEST_F(SaveSlotLoad, OfflineLoadKeepsTheStoredCurrentHp) {
    AllyData hurt = sampleAlly(db, 8, 0);
    hurt.HP = 80;
    hurt.NowHP = 3;
    storeAlly(0, hurt);
    store.setInt("AllyStatesCount", 1);

    slot.Load(1);

    EXPECT_EQ(db.allyDatas.AllyDataList[0].NowHP, 3);
    // No name is stored for an entry, so it has to come from the species list by ID.
    EXPECT_EQ(db.allyDatas.AllyDataList[0].Name, "二酸化炭素");
}

TEST_F(SaveSlotLoad, EmptyStoreLoadsAsNothing) {
    db.allyDatas.AllyDataList[2] = sampleAlly(db, 3, 0);
    db.flagDatas.Event = {4, 4};
    db.itemDatas.ItemDataList[1].Possess = 3;

    slot.Load(0);

    EXPECT_EQ(myDB.playerName, "");
    EXPECT_EQ(myDB.money, 0);
    // Entry 0 must not fill the party four times: the first slot points at it and the other three
    // are empty.
    EXPECT_EQ(myDB.party, (std::array<int, 4>{0, -1, -1, -1}));
    // An absent count must not shrink the list. All 400 entries are vacant, including the one
    // occupied at index 2 above.
    EXPECT_EQ(db.allyDatas.AllyDataList.size(), 400u);
    for (const auto& a : db.allyDatas.AllyDataList) EXPECT_EQ(a.ID, -1);
    EXPECT_EQ(db.flagDatas.Event, (std::vector<int>{0, 0}));
    EXPECT_EQ(db.itemDatas.ItemDataList[1].Possess, 0);
    EXPECT_EQ(SysDB.encount, 400);
}

TEST_F(SaveSlotLoad, LargerStoredCountGrowsTheList) {
    // Shorter than the stored count of 6, so the list has to grow before index 5 can be filled.
    db.allyDatas.AllyDataList.resize(4);
    store.setInt("AllyStatesCount", 6);
    storeAlly(5, sampleAlly(db, 2, 0));

    slot.Load(1);

    ASSERT_EQ(db.allyDatas.AllyDataList.size(), 6u);
    EXPECT_EQ(db.allyDatas.AllyDataList[5].ID, 2);
    EXPECT_EQ(db.allyDatas.AllyDataList[5].Name, "種2");
    // Entry 4 lies within the stored count but has no ID key, so it reads 0 and not the -1 of a
    // vacant entry.
    EXPECT_EQ(db.allyDatas.AllyDataList[4].ID, 0);
}

TEST_F(SaveSlotLoad, FullLoadPlacesThePlayerThenTheMapObjects) {
    store.setString("SceneName", "Village1");
    store.setFloat("PlayerPositionX", 3.0f);
    store.setFloat("PlayerPositionY", -1.0f);
    // Map object keys join object and scene name, so the same object can have another position in
    // another scene.
    store.setFloat("Box1Village1PositionX", 9.0f);
    store.setFloat("Box1Village1PositionY", 8.0f);
    store.setFloat("Box1Village1PositionZ", 7.0f);
    scenes.active = "Title";

    slot.Load(0);
    // Listening starts before the first load is requested, so its callback cannot be missed.
    EXPECT_EQ(scenes.calls, (std::vector<std::string>{"listen", "load Scenes/MainCamera"}));
    EXPECT_EQ(slot.title, "Title");

    // The object must exist before the callback runs, because the callback moves it at once and
    // only then loads the map.
    scenes.objects["Player"] = Vec3();
    scenes.calls.clear();
    scenes.finishLoading("MainCamera");
    EXPECT_EQ(scenes.calls, (std::vector<std::string>{"move Player", "load Scenes/Village1"}));
    EXPECT_EQ(scenes.objects["Player"], Vec3(3.0f, -1.0f, 0.0f));

    scenes.objects["Box1"] = Vec3();
    scenes.calls.clear();
    scenes.finishLoading("Village1");
    // Listening ends first, so a later scene load does not run the callback again; the old scene
    // goes last, once the map is active.
    EXPECT_EQ(scenes.calls, (std::vector<std::string>{"stop listening", "activate Village1", "move Box1",
                                                      "unload Title"}));
    EXPECT_EQ(scenes.objects["Box1"], Vec3(9.0f, 8.0f, 7.0f));
    EXPECT_EQ(slot.number, 0);
}

// A store edited by hand or written by something else: every case loads
// without a crash and leaves the lists within bounds.
struct Corruption {
    const char* name;
    // Plain function pointers, so the lambdas below cannot capture; they reach myDB and SysDB as
    // globals.
    void (*write)(MemoryStore&);
    void (*check)(const GameDatabases&);
};

const Corruption corruptions[] = {
    {"species ID beyond the list",
     [](MemoryStore& s) {
         s.setInt("AllyStatesCount", 2);
         s.setInt("AllyStates0ID", 10);
         s.setInt("AllyStates0Level", 50);
         s.setInt("AllyStates1ID", INT_MAX);
     },
     [](const GameDatabases& db) {
         for (int n : {0, 1}) {
             EXPECT_EQ(db.allyDatas.AllyDataList[static_cast<size_t>(n)].ID, -1);
             // An ID that names no species empties the whole entry, so the stored Level 50 is
             // dropped as well.
             EXPECT_EQ(db.allyDatas.AllyDataList[static_cast<size_t>(n)].Name, "");
             EXPECT_EQ(db.allyDatas.AllyDataList[static_cast<size_t>(n)].Level, 0);
         }
     }},
    {"huge entry count",
     [](MemoryStore& s) { s.setInt("AllyStatesCount", INT_MAX); },
     [](const GameDatabases& db) { EXPECT_LE(db.allyDatas.AllyDataList.size(), 4000u); }},
    {"negative entry count",
     [](MemoryStore& s) {
         s.setInt("AllyStatesCount", -7);
         s.setInt("AllyStates0ID", 3);
     },
     [](const GameDatabases& db) {
         // A negative count means no stored entries: the ID 3 is ignored and the list keeps its
         // size.
         EXPECT_EQ(db.allyDatas.AllyDataList.size(), 400u);
         EXPECT_EQ(db.allyDatas.AllyDataList[0].ID, -1);
     }},
    {"huge and negative array counts",
     [](MemoryStore& s) {
         s.setInt("AllyStatesCount", 1);
         s.setInt("AllyStates0ID", 3);
         // Each count is bounded separately, to at most 256 when too large and to 0 when negative.
         // The one Skill value that exists must still be read.
         s.setInt("AllyStates0SkillCount", INT_MAX);
         s.setInt("AllyStates0SkillUseCount", -1);
         s.setInt("AllyStates0CharaCount", INT_MIN);
         s.setInt("AllyStates0GrowCount", 1 << 30);
         s.setInt("AllyStates0Skill0", 4);
     },
     [](const GameDatabases& db) {
         const AllyData& a = db.allyDatas.AllyDataList[0];
         EXPECT_EQ(a.ID, 3);
         EXPECT_LE(a.Skill.size(), 256u);
         ASSERT_FALSE(a.Skill.empty());
         EXPECT_EQ(a.Skill[0], 4);
         EXPECT_TRUE(a.SkillUse.empty());
         EXPECT_TRUE(a.Character.empty());
         EXPECT_LE(a.Grow.size(), 256u);
     }},
    {"party slots pointing elsewhere",
     [](MemoryStore& s) {
         // 399 would fit a list of 400 and still becomes -1, so fitting the list is not enough for
         // a party slot.
         s.setInt("AllyParty0", 399);
         s.setInt("AllyParty1", -50);
         s.setInt("AllyParty2", INT_MAX);
         s.setInt("AllyParty3", 3);
     },
     [](const GameDatabases&) { EXPECT_EQ(myDB.party, (std::array<int, 4>{-1, -1, -1, 3})); }},
    {"values of the wrong kind",
     [](MemoryStore& s) {
         s.setString("AllyStatesCount", "400");
         s.setFloat("Money", 3.5f);
         s.setInt("PlayerName", 12);
     },
     [](const GameDatabases& db) {
         // A string converted to 400 would make entry 0 count as stored and read ID 0; the -1
         // shows that a value of the wrong kind reads as absent.
         EXPECT_EQ(db.allyDatas.AllyDataList[0].ID, -1);
         EXPECT_EQ(myDB.money, 0);
         EXPECT_EQ(myDB.playerName, "");
     }},
    {"overlong name",
     [](MemoryStore& s) {
         std::string name;
         for (int i = 0; i < 200000; ++i) name += "ナ";
         s.setString("PlayerName", name);
         s.setString("SceneName", std::string(1 << 20, 'x'));
     },
     [](const GameDatabases&) {
         EXPECT_LE(myDB.playerName.size(), 1024u);
         // Each character here takes three bytes. A plain cut at 1024 would keep 341 of them, 1023
         // bytes, plus one byte of the next.
         EXPECT_EQ(myDB.playerName.size() % 3, 0u) << "cut inside a character";
         EXPECT_LE(SysDB.sceneName.size(), 1024u);
     }},
};

class CorruptedStore : public ::testing::TestWithParam<Corruption> {};

TEST_P(CorruptedStore, LoadsWithoutCrashing) {
    GlobalStateReset globals;
    GameDatabases db = smallGame();
    MemoryStore store;
    FakeScenes scenes;
    SaveLoad slot;
    slot.connect(db, store, scenes);
    GetParam().write(store);

    slot.Load(0);
    // The load goes on in these callbacks after Load returns, here with no Player object in the
    // scene.
    scenes.finishLoading("MainCamera");
    scenes.finishLoading("Village1");

    GetParam().check(db);
}

INSTANTIATE_TEST_SUITE_P(Cases, CorruptedStore, ::testing::ValuesIn(corruptions),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so "huge
                             // entry count" becomes huge_entry_count. Two names that differ only
                             // in punctuation would collide.
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });
}  // namespace

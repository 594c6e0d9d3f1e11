/*
 * Saves a filled game and checks the result in three ways. The recorded writes must match an
 * explicit list in number, order and value. A second SaveLoad on another game must load the same
 * store into equal dumps. A save that throws midway must leave the stored entries as they were.
 * The expected list spells out the save format, so a renamed, added or moved key fails here first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "DataTestSupport.h"
#include "data/SaveLoad.h"
#include "data/StateDump.h"

namespace {
using Write = RecordingStore::Write;

class SaveRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        db = smallGame();
        slot.connect(db, store, scenes);

        myDB.playerName = "ミナ";
        myDB.money = 1234;
        myDB.party = {0, 1, -1, -1};
        SysDB.sceneName = "Village1";
        SysDB.hasuFlag = true;
        SysDB.encount = 100;
        SysDB.encItem = 1500;
        // These coordinates are exact in binary floating point, so the tests can compare them for
        // equality.
        scenes.objects["Player"] = Vec3(1.5f, -2.25f, 0.0f);
        // Save reads this position from the scene at the time of saving, under keys made of Box1
        // and the current sceneName.
        scenes.objects["Box1"] = Vec3(4.0f, 5.0f, 0.5f);

        db.itemDatas.ItemDataList[1].Possess = 2;
        db.itemDatas.ItemDataList[2].Possess = 7;
        db.flagDatas.Event = {0, 5};
        db.flagDatas.Treasure = {1};
        db.flagDatas.Tutorial = {-1, 0};
        db.jumpDatas.JumpDataList[0].movable = true;
        db.monsterStates.FileFlag[4] = true;
        db.monsterStates.GetFlag[4] = true;
        db.monsterStates.RegistFlag[6] = true;

        auto& allies = db.allyDatas.AllyDataList;
        allies[0] = sampleAlly(db, 8, 0);
        allies[1] = sampleAlly(db, 1, 100);
        // The first two entries and the last are occupied, which covers both ends of the list.
        // This one also has arrays of unlike lengths: two skills, no Character and seven Grow
        // values.
        allies[399] = sampleAlly(db, 5, 200);
        allies[399].Skill = {0, 1};
        allies[399].SkillUse = {0, 1};
        allies[399].Character = {};
        allies[399].Grow = {7, 7, 7, 7, 7, 7, 7};
    }

    // Every key of one occupied entry, in the order Save writes them.
    static std::vector<Write> entryKeys(int n, const AllyData& a) {
        const std::string p = "AllyStates" + std::to_string(n);
        // The four array lengths follow the ID directly, ahead of every array element. The third
        // is spelled CharaCount, while its elements are Character0, Character1 and so on.
        std::vector<Write> w = {
            {p + "ID", a.ID},
            {p + "SkillCount", static_cast<int>(a.Skill.size())},
            {p + "SkillUseCount", static_cast<int>(a.SkillUse.size())},
            {p + "CharaCount", static_cast<int>(a.Character.size())},
            {p + "GrowCount", static_cast<int>(a.Grow.size())},
            {p + "Level", a.Level},
            {p + "HP", a.HP},
            {p + "NowHP", a.NowHP},
            {p + "SP", a.SP},
            {p + "NowSP", a.NowSP},
            {p + "Attack", a.Attack},
            {p + "Defence", a.Defence},
            {p + "Magic", a.Magic},
            {p + "MagicDef", a.MagicDef},
            {p + "Speed", a.Speed},
            {p + "Exp", a.Exp},
            {p + "NextExp", a.NextExp},
            {p + "CharaPt", a.CharaPt},
            {p + "Equip", a.Equip},
        };
        // Entry 399 with Skill {0, 1} gives AllyStates399Skill0 and AllyStates399Skill1. An empty
        // array adds no keys here and shows only as a length of 0.
        const std::pair<const char*, const std::vector<int>*> arrays[] = {
            {"Skill", &a.Skill}, {"SkillUse", &a.SkillUse}, {"Character", &a.Character}, {"Grow", &a.Grow}};
        for (const auto& [name, values] : arrays)
            for (size_t k = 0; k < values->size(); ++k) w.push_back({p + name + std::to_string(k), (*values)[k]});
        return w;
    }

    GlobalStateReset globals;
    GameDatabases db;
    // Keeps the writes in their order and also answers reads, because the round trip loads from
    // this same store.
    RecordingStore store;
    FakeScenes scenes;
    SaveLoad slot;
};

TEST_F(SaveRoundTrip, SaveWritesEveryKeyInOrder) {
    slot.Save();

    // Booleans are stored as 1 or 0, as with HasuFlag and Jump0.
    std::vector<Write> expected = {
        {"PlayerName", std::string("ミナ")},
        {"SceneName", std::string("Village1")},
        {"PlayerPositionX", 1.5f},
        {"PlayerPositionY", -2.25f},
        {"PlayerPositionZ", 0.0f},
        {"HasuFlag", 1},
        {"encount", 100},
        {"encItem", 1500},
        {"ItemPossess0", 0},
        {"ItemPossess1", 2},
        {"ItemPossess2", 7},
        {"Money", 1234},
        {"AllyParty0", 0},
        {"AllyParty1", 1},
        {"AllyParty2", -1},
        {"AllyParty3", -1},
        {"EventFlag0", 0},
        {"EventFlag1", 5},
        {"TreasureFlag0", 1},
        {"TutorialFlag0", -1},
        {"TutorialFlag1", 0},
        {"Jump0", 1},
        {"Jump1", 0},
        {"AllyStatesCount", 400},
    };
    const auto& allies = db.allyDatas.AllyDataList;
    for (int n = 0; n < 400; ++n) {
        if (n == 0 || n == 1 || n == 399) {
            auto keys = entryKeys(n, allies[static_cast<size_t>(n)]);
            expected.insert(expected.end(), keys.begin(), keys.end());
        } else {
            // The -1 has to be written and not left out, because an absent ID reads 0 on loading,
            // which does not mean vacant.
            expected.push_back({"AllyStates" + std::to_string(n) + "ID", -1});
        }
    }
    // Used for both FileFlag and GetFlag, since SetUp raises the two at the same position 4.
    const int fileFlag[] = {0, 0, 0, 0, 1, 0, 0, 0};
    const int registFlag[] = {0, 0, 0, 0, 0, 0, 1, 0};
    for (int i = 0; i < 8; ++i) {
        // The flags alternate by position: FileFlag0, GetFlag0, RegistFlag0, then FileFlag1.
        expected.push_back({"FileFlag" + std::to_string(i), fileFlag[i] ? 1 : 0});
        expected.push_back({"GetFlag" + std::to_string(i), fileFlag[i] ? 1 : 0});
        expected.push_back({"RegistFlag" + std::to_string(i), registFlag[i] ? 1 : 0});
    }
    // "Gone" is listed for the map but has no object: no keys for it.
    expected.push_back({"Box1Village1PositionX", 4.0f});
    expected.push_back({"Box1Village1PositionY", 5.0f});
    expected.push_back({"Box1Village1PositionZ", 0.5f});

    // Must stop the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(store.writes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(store.writes[i], expected[i]) << "write #" << i;
    // Only the three occupied entries carry more than their ID.
    EXPECT_EQ(std::count_if(store.writes.begin(), store.writes.end(),
                            [](const Write& w) { return w.key.ends_with("Level"); }),
              3);
}

TEST_F(SaveRoundTrip, LoadRestoresWhatSaveWrote) {
    slot.Save();
    const auto allies = dumpAllies(db.allyDatas);
    const auto items = dumpItems(db.itemDatas);
    const auto flags = dumpFlags(db.flagDatas);
    const auto monsterFile = db.monsterStates;
    // Has to be taken before the reset below, which clears the globals it describes.
    const auto me = dumpMyDB();

    // Scramble everything Load must restore.
    GlobalStateReset::reset();
    SaveLoad fresh;
    // The second game shares only the store and the scenes with the first, so equal dumps can come
    // only from what was saved.
    GameDatabases other = smallGame();
    fresh.connect(other, store, scenes);
    // The save has entry 7 vacant, item 0 at 0, jump 1 closed and most file flags down. A load
    // that only raised or added values would leave these leftovers standing.
    other.allyDatas.AllyDataList[7] = sampleAlly(other, 3, 9);
    other.itemDatas.ItemDataList[0].Possess = 99;
    other.flagDatas.Event = {9, 9};
    other.jumpDatas.JumpDataList[1].movable = true;
    other.monsterStates.FileFlag.assign(8, true);

    fresh.Load(0);

    EXPECT_EQ(dumpAllies(other.allyDatas), allies);
    EXPECT_EQ(dumpItems(other.itemDatas), items);
    EXPECT_EQ(dumpFlags(other.flagDatas), flags);
    EXPECT_EQ(dumpMyDB(), me);
    EXPECT_EQ(other.monsterStates.FileFlag, monsterFile.FileFlag);
    EXPECT_EQ(other.monsterStates.GetFlag, monsterFile.GetFlag);
    EXPECT_EQ(other.monsterStates.RegistFlag, monsterFile.RegistFlag);
    EXPECT_TRUE(other.jumpDatas.JumpDataList[0].movable);
    EXPECT_FALSE(other.jumpDatas.JumpDataList[1].movable);
    EXPECT_EQ(SysDB.sceneName, "Village1");
    EXPECT_TRUE(SysDB.hasuFlag);
    EXPECT_EQ(SysDB.encount, 100);
    EXPECT_EQ(SysDB.encItem, 1500);
    // No scene finishes loading in this test, so the player's position is checked in pos and not
    // on the Player object.
    EXPECT_EQ(fresh.pos, Vec3(1.5f, -2.25f, 0.0f));
    EXPECT_EQ(other.allyDatas.AllyDataList[7].ID, -1);
    EXPECT_EQ(other.allyDatas.AllyDataList[7].Name, "");
}

TEST_F(SaveRoundTrip, FailedSaveLeavesThePreviousSaveWhole) {
    // The first save is whole; the second dies when it reaches the monster file.
    MemoryStore memory;
    // Forwards each call to the inner store until it is armed, then throws on the first FileFlag
    // key. begin, commit and rollback are forwarded too, so the inner store goes through the
    // failed save's transaction.
    struct FailingStore final : KeyValueStore {
        MemoryStore& inner;
        bool armed = false;
        explicit FailingStore(MemoryStore& m) : inner(m) {}
        void setInt(std::string_view key, int value) override {
            // FileFlag comes after the money and all 400 ally entries, so much of the second save
            // has already been written when this throws.
            if (armed && key.starts_with("FileFlag")) throw std::runtime_error("disk full");
            inner.setInt(key, value);
        }
        void setFloat(std::string_view key, float value) override { inner.setFloat(key, value); }
        void setString(std::string_view key, std::string_view value) override { inner.setString(key, value); }
        int getInt(std::string_view key) const override { return inner.getInt(key); }
        float getFloat(std::string_view key) const override { return inner.getFloat(key); }
        std::string getString(std::string_view key) const override { return inner.getString(key); }
        bool hasKey(std::string_view key) const override { return inner.hasKey(key); }
        void deleteAll() override { inner.deleteAll(); }
        void begin() override { inner.begin(); }
        void commit() override { inner.commit(); }
        void rollback() override { inner.rollback(); }
    } failing(memory);
    // Replaces the store alone; the databases and scenes given to connect stay in use.
    slot.store = &failing;
    slot.Save();
    const auto before = memory.entries();

    failing.armed = true;
    // Both changes are written before the failure, so without a rollback Money 1 and an occupied
    // entry 5 would remain in the store.
    myDB.money = 1;
    db.allyDatas.AllyDataList[5] = sampleAlly(db, 2, 50);
    // The error has to leave Save, so that the caller learns that nothing was saved.
    EXPECT_THROW(slot.Save(), std::runtime_error);

    EXPECT_EQ(memory.entries(), before);
}
}  // namespace

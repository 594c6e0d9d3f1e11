// A save leaves out the ints its store already holds from the last save. Whatever
// reached the store in between, the file afterwards holds what a full save of
// the same game writes, key for key.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "support/TempDir.h"
#include "DataTestSupport.h"
#include "data/SaveLoad.h"
#include "engine/store/SqliteStore.h"

namespace {

class SaveSkip : public ::testing::Test {
public:
    void SetUp() override {
        db = smallGame();
        auto& allies = db.allyDatas.AllyDataList;
        allies[0] = sampleAlly(db, 8, 0);
        allies[1] = sampleAlly(db, 1, 100);
        allies[2] = sampleAlly(db, 5, 200);
        myDB.playerName = "ミナ";
        myDB.money = 50;
        SysDB.sceneName = "Village1";
        scenes.objects["Player"] = Vec3(1.0f, 2.0f, 0.0f);
        scenes.objects["Box1"] = Vec3(4.0f, 5.0f, 0.5f);
        open();
    }

    void open() {
        store = std::make_unique<SqliteStore>(file);
        slot.connect(db, *store, scenes);
    }

    // Another connection writes into the file, as another run of the game would.
    void writeFromElsewhere(std::string_view key, int value) {
        store.reset();
        {
            SqliteStore other(file);
            other.setInt(key, value);
        }
        open();
    }

    // The file, opened afresh, holds every key a full save of the game as it is
    // now writes, with its value (keys the game no longer writes stay, as ever).
    void expectFileHoldsTheGame() {
        MemoryStore reference;
        SaveLoad full;
        full.connect(db, reference, scenes);
        full.Save();
        store.reset();
        const SqliteStore again(file);
        for (const auto& [key, value] : reference.entries()) {
            if (const int* i = std::get_if<int>(&value))
                EXPECT_EQ(again.getInt(key), *i) << key;
            else if (const float* f = std::get_if<float>(&value))
                EXPECT_EQ(again.getFloat(key), *f) << key;
            else
                EXPECT_EQ(again.getString(key), std::get<std::string>(value)) << key;
        }
    }

    GlobalStateReset globals;
    TempDir dir{"skip"};
    std::string file = SqliteStore::fileIn(dir.path).string();
    GameDatabases db;
    FakeScenes scenes;
    SaveLoad slot;
    std::unique_ptr<SqliteStore> store;
};

// What happens between the first save and the second, with the game as the
// second save finds it.
struct Between {
    const char* name;
    std::function<void(SaveSkip&, SqliteStore&, GameDatabases&)> happen;
};

void PrintTo(const Between& b, std::ostream* os) { *os << b.name; }

class SaveSkipAfter : public SaveSkip, public ::testing::WithParamInterface<Between> {};

TEST_P(SaveSkipAfter, TheNextSaveLeavesTheFileHoldingTheGame) {
    slot.Save();
    GetParam().happen(*this, *store, db);
    slot.Save();
    expectFileHoldsTheGame();
}

AllyData& ally(GameDatabases& db, size_t n) { return db.allyDatas.AllyDataList[n]; }

const Between kBetween[] = {
    {"NothingChanged", [](SaveSkip&, SqliteStore&, GameDatabases&) {}},
    {"PlayChangedExpAndHp",
     [](SaveSkip&, SqliteStore&, GameDatabases& db) {
         ally(db, 0).Exp += 40;
         ally(db, 2).NowHP = 1;
         db.flagDatas.Event[1] = 3;
     }},
    // The keys after the change move: no value may be taken for the one before it.
    {"AnAllyLearntASkill",
     [](SaveSkip&, SqliteStore&, GameDatabases& db) {
         ally(db, 1).Skill.push_back(9);
         ally(db, 1).SkillUse.push_back(1);
         ally(db, 2).Exp += 1;
     }},
    {"AnAllyLeftAndAnotherCame",
     [](SaveSkip&, SqliteStore&, GameDatabases& db) {
         ally(db, 1).ID = -1;
         ally(db, 5) = sampleAlly(db, 3, 300);
     }},
    // The store holds another value than the last save wrote; the game is as it was.
    {"TheSameStoreWasWrittenByOtherCode",
     [](SaveSkip&, SqliteStore& store, GameDatabases&) {
         store.setInt("AllyStates0Exp", 999);
         store.setInt("Money", 1);
     }},
    {"AnotherConnectionWroteTheFile",
     [](SaveSkip& t, SqliteStore&, GameDatabases&) { t.writeFromElsewhere("AllyStates2NowHP", 999); }},
    // Rolled back: the store went back to the first save, the game kept the second's values.
    {"ASaveInsideARolledBackTransaction",
     [](SaveSkip& t, SqliteStore& store, GameDatabases& db) {
         ally(db, 0).Exp += 7;
         ally(db, 1).Level = 60;
         store.begin();
         t.slot.Save();
         store.rollback();
     }},
    {"ASaveInsideATransactionWhoseCommitFailed",
     [](SaveSkip& t, SqliteStore& store, GameDatabases& db) {
         ally(db, 0).Exp += 7;
         store.begin();
         t.slot.Save();
         store.begin();
         store.rollback();
         EXPECT_THROW(store.commit(), StoreError);
     }},
    // The title's delete: the next save writes every key again.
    {"EverythingWasDeleted", [](SaveSkip&, SqliteStore& store, GameDatabases&) { store.deleteAll(); }},
    {"EverythingWasDeletedInATransaction",
     [](SaveSkip&, SqliteStore& store, GameDatabases&) {
         StoreTransaction tx(store);
         store.deleteAll();
         tx.commit();
     }},
    // An edited store was loaded, then the game went back to what the last save wrote.
    {"AnEditedStoreWasLoaded",
     [](SaveSkip& t, SqliteStore& store, GameDatabases& db) {
         const int saved = ally(db, 0).Level;
         store.setInt("AllyStates0Level", 77);
         t.slot.Load(1);
         EXPECT_EQ(ally(db, 0).Level, 77);
         ally(db, 0).Level = saved;
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, SaveSkipAfter, ::testing::ValuesIn(kBetween),
                         [](const auto& info) { return std::string(info.param.name); });

// A slot pointed at another store (a new file) owes it every key.
TEST_F(SaveSkip, ASaveIntoAnotherStoreWritesEveryKey) {
    slot.Save();
    TempDir other{"skip"};
    const std::string otherFile = SqliteStore::fileIn(other.path).string();
    {
        SqliteStore fresh(otherFile);
        slot.store = &fresh;
        slot.Save();
    }
    slot.store = store.get();
    file = otherFile;
    expectFileHoldsTheGame();
}

}  // namespace

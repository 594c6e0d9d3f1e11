// The save store against a second SQLite connection that holds the file's lock:
// a save that cannot start or finish must say so, change nothing, and leave the
// store usable once the lock is gone.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/TempDir.h"
#include "engine/store/SqliteStore.h"

namespace {

// Another program (or a second copy of the game) with the store open.
class OtherConnection {
public:
    explicit OtherConnection(const std::string& file) {
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << "cannot open " << file;
    }
    ~OtherConnection() {
        release();
        sqlite3_close(db_);
    }
    void run(const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) ADD_FAILURE() << sql << ": " << err;
        sqlite3_free(err);
    }
    // Holds the write lock until release().
    void lock() {
        run("BEGIN IMMEDIATE");
        locked_ = true;
    }
    // Holds a read lock in the middle of a read until release().
    void read() {
        run("BEGIN");
        run("SELECT count(*) FROM prefs");
        locked_ = true;
    }
    void release() {
        if (locked_) run("ROLLBACK");
        locked_ = false;
    }
    int count(const char* key) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, "SELECT count(*) FROM prefs WHERE key = ?1", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, key, -1, SQLITE_TRANSIENT);
        const int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
        sqlite3_finalize(s);
        return n;
    }

private:
    sqlite3* db_ = nullptr;
    bool locked_ = false;
};

constexpr int kShortWaitMs = 20;

void saveRound(SqliteStore& s, int round) {
    StoreTransaction tx(s);
    s.setInt("Money", round);
    s.setString("PlayerName", "セーブ" + std::to_string(round));
    s.setInt("Round" + std::to_string(round), 1);
    tx.commit();
}

TEST(SqliteStoreLock, ASaveThatCannotTakeTheLockChangesNothingAndLaterSavesLand) {
    TempDir dir{"lock"};
    const std::string file = SqliteStore::fileIn(dir.path).string();
    SqliteStore s(file, kShortWaitMs);
    saveRound(s, 1);

    OtherConnection other(file);
    other.lock();
    for (int round : {2, 3}) {
        try {
            saveRound(s, round);
            ADD_FAILURE() << "save " << round << " was reported done while another connection held the lock";
        } catch (const StoreError& e) {
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
        }
        EXPECT_EQ(s.transactionDepth(), 0) << "a failed begin left a transaction open";
        EXPECT_EQ(s.getInt("Money"), 1) << "the failed save shows in reads";
        EXPECT_FALSE(s.hasKey("Round" + std::to_string(round)));
    }
    other.release();

    saveRound(s, 4);
    EXPECT_EQ(other.count("Round4"), 1) << "a save after the lock went did not reach the file";
    EXPECT_EQ(other.count("Round2"), 0);
    SqliteStore again(file);
    EXPECT_EQ(again.getInt("Money"), 4);
    EXPECT_EQ(again.getString("PlayerName"), "セーブ4");
}

// Each way a write can meet the lock: a whole save, a lone write, a deletion.
TEST(SqliteStoreLock, EveryWriteRefusedUnderTheLockLeavesStoreAndFileAsTheyWere) {
    struct Case {
        const char* what;
        void (*write)(SqliteStore&);
    };
    const Case cases[] = {
        {"save", [](SqliteStore& s) { saveRound(s, 9); }},
        {"single write", [](SqliteStore& s) { s.setInt("Money", 9); }},
        {"delete all", [](SqliteStore& s) { s.deleteAll(); }},
        {"delete inside a save", [](SqliteStore& s) {
             StoreTransaction tx(s);
             s.deleteAll();
             s.setInt("Money", 9);
             tx.commit();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir{"lock"};
        const std::string file = SqliteStore::fileIn(dir.path).string();
        SqliteStore s(file, kShortWaitMs);
        saveRound(s, 1);
        OtherConnection other(file);
        other.lock();
        EXPECT_THROW(c.write(s), StoreError);
        EXPECT_EQ(s.transactionDepth(), 0);
        EXPECT_EQ(s.getInt("Money"), 1);
        EXPECT_TRUE(s.hasKey("Round1"));
        other.release();
        EXPECT_EQ(other.count("Round1"), 1);
        s.setInt("Money", 5);
        EXPECT_EQ(SqliteStore(file).getInt("Money"), 5) << "the store stayed broken after the lock went";
    }
}

TEST(SqliteStoreLock, ReadingNeedsNoLock) {
    TempDir dir{"lock"};
    const std::string file = SqliteStore::fileIn(dir.path).string();
    {
        SqliteStore s(file);
        saveRound(s, 1);
    }
    SqliteStore s(file, kShortWaitMs);
    OtherConnection other(file);
    other.lock();
    EXPECT_EQ(s.getInt("Money"), 1);
    EXPECT_EQ(s.getString("PlayerName"), "セーブ1");
    EXPECT_TRUE(s.hasKey("Round1"));
}

// A reader in the middle of its read must not make a save look done when it is not.
TEST(SqliteStoreLock, ASaveMeetingAReaderEitherLandsOrFails) {
    TempDir dir{"lock"};
    const std::string file = SqliteStore::fileIn(dir.path).string();
    SqliteStore s(file, kShortWaitMs);
    saveRound(s, 1);
    OtherConnection other(file);
    other.read();
    bool done = false;
    try {
        saveRound(s, 2);
        done = true;
    } catch (const StoreError&) {
    }
    EXPECT_EQ(s.transactionDepth(), 0);
    other.release();
    EXPECT_EQ(SqliteStore(file).getInt("Money"), done ? 2 : 1);
    EXPECT_EQ(s.getInt("Money"), done ? 2 : 1);
}

}  // namespace

/*
 * Holds the SQLite and in-memory stores to one key-value contract, then checks what only a file
 * can show. Each typed test runs once per store type on a store from make(). The SQLite tests
 * mostly write in an inner scope, let the store close and open the same file again, so the
 * assertions see what reached the disk and not what the writer remembered. A StoreTransaction that
 * goes out of scope without commit() rolls back, and many tests rely on that by simply ending a
 * block. Two helpers open the file through plain SQLite to judge it independently of the store.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "support/TempDir.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"

namespace {

// Both stores must behave the same; the game's tests use the in-memory one.
template <class T>
struct StoreContract : ::testing::Test {
    TempDir dir{"store"};
    // Two calls within one test give two SQLite stores on the same file, but two unrelated memory
    // stores. The directory belongs to the fixture, so it outlives any store held by the test
    // body.
    std::unique_ptr<KeyValueStore> make() {
        if constexpr (std::is_same_v<T, SqliteStore>)
            return std::make_unique<SqliteStore>(SqliteStore::fileIn(dir.path).string());
        else
            return std::make_unique<MemoryStore>();
    }
};
using StoreKinds = ::testing::Types<SqliteStore, MemoryStore>;
TYPED_TEST_SUITE(StoreContract, StoreKinds);

TYPED_TEST(StoreContract, MissingAndOtherKindKeysReadAsDefaults) {
    auto s = this->make();
    EXPECT_EQ(s->getInt("nothing"), 0);
    EXPECT_EQ(s->getFloat("nothing"), 0.0f);
    EXPECT_EQ(s->getString("nothing"), "");
    EXPECT_FALSE(s->hasKey("nothing"));
    // Reads never convert between kinds: the float 2.5 read as an int gives the default 0, not 2.
    // A key holds one kind at a time, so the later setInt makes the float unreadable.
    s->setFloat("money", 2.5f);
    EXPECT_TRUE(s->hasKey("money"));
    EXPECT_EQ(s->getInt("money"), 0) << "an int read of a float key gives the default";
    EXPECT_EQ(s->getString("money"), "");
    EXPECT_FLOAT_EQ(s->getFloat("money"), 2.5f);
    s->setInt("money", 7);
    EXPECT_EQ(s->getInt("money"), 7) << "writing another kind replaces the value";
    EXPECT_EQ(s->getFloat("money"), 0.0f);
}

TYPED_TEST(StoreContract, KeysAndValuesAreDataNotCode) {
    auto s = this->make();
    // Pasted into an SQL statement, this key would close the string and drop the table. The write
    // of another key afterwards shows that the table is still there.
    const std::string nasty = "x'); DROP TABLE prefs; --";
    s->setString(nasty, "名前：ルミナ'\"");
    s->setInt("after", 1);
    EXPECT_EQ(s->getString(nasty), "名前：ルミナ'\"");
    EXPECT_EQ(s->getInt("after"), 1);
    s->setString("empty", "");
    // An empty string is a stored value; getString returns the same for a missing key, so hasKey
    // is what tells them apart.
    EXPECT_TRUE(s->hasKey("empty"));
}

TYPED_TEST(StoreContract, DeleteAllRemovesEveryKey) {
    auto s = this->make();
    s->setInt("a", 1);
    s->setString("History0", "x");
    s->deleteAll();
    EXPECT_FALSE(s->hasKey("a"));
    EXPECT_FALSE(s->hasKey("History0"));
}

TYPED_TEST(StoreContract, TransactionIsAllOrNothing) {
    auto s = this->make();
    s->setInt("level", 1);
    s->setString("name", "old");
    try {
        // The exception destroys tx on its way to the catch block, and that destructor does the
        // rollback; nothing here calls it by hand.
        StoreTransaction tx(*s);
        s->setInt("level", 99);
        s->setString("name", "new");
        throw std::runtime_error("power cut");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(s->getInt("level"), 1);
    EXPECT_EQ(s->getString("name"), "old");

    {
        StoreTransaction tx(*s);
        s->setInt("level", 2);
        EXPECT_EQ(s->getInt("level"), 2) << "a transaction reads its own writes";
        tx.commit();
    }
    EXPECT_EQ(s->getInt("level"), 2);
}

TYPED_TEST(StoreContract, ReadsInsideATransactionSeeItsWritesByKind) {
    auto s = this->make();
    s->setString("kept", "before");
    StoreTransaction tx(*s);
    s->setInt("n", 5);
    s->setFloat("n", 2.5f);
    EXPECT_EQ(s->getInt("n"), 0) << "the last write decides the kind";
    EXPECT_FLOAT_EQ(s->getFloat("n"), 2.5f);
    EXPECT_TRUE(s->hasKey("n"));
    // Must hide both the key written earlier in this transaction and the one stored before it
    // began.
    s->deleteAll();
    EXPECT_FALSE(s->hasKey("n"));
    EXPECT_FALSE(s->hasKey("kept"));
    s->setString("after", "x");
    tx.commit();
    EXPECT_EQ(s->getString("after"), "x");
    // Commit has to respect the order of events: n was written before the deletion, so it must not
    // come back, while the key written after it stays.
    EXPECT_FALSE(s->hasKey("n"));
}

// The block ends without a commit, so the deletion and the write after it are both undone.
TYPED_TEST(StoreContract, DeleteAllInsideARolledBackTransactionDeletesNothing) {
    auto s = this->make();
    s->setInt("Money", 300);
    {
        StoreTransaction tx(*s);
        s->deleteAll();
        s->setInt("Other", 1);
    }
    EXPECT_EQ(s->getInt("Money"), 300);
    EXPECT_FALSE(s->hasKey("Other"));
}

TYPED_TEST(StoreContract, RollbackUndoesEveryKindOfChange) {
    auto s = this->make();
    s->setInt("changed twice", 1);
    s->setString("changed kind", "text");
    s->setFloat("kept", 0.5f);
    {
        StoreTransaction tx(*s);
        // Two writes to one key in one transaction: the rollback must return to the 1 from before
        // the transaction, not to the 2 in between.
        s->setInt("changed twice", 2);
        s->setInt("changed twice", 3);
        // Undoing this has to restore the kind as well as the text, or getString would read the
        // default.
        s->setInt("changed kind", 4);
        s->setInt("new", 5);
        s->setFloat("kept", 0.5f);
    }
    EXPECT_EQ(s->getInt("changed twice"), 1);
    EXPECT_EQ(s->getString("changed kind"), "text");
    EXPECT_FALSE(s->hasKey("new"));
    EXPECT_FLOAT_EQ(s->getFloat("kept"), 0.5f);
    {
        StoreTransaction tx(*s);
        s->setInt("changed twice", 6);
        tx.commit();
    }
    EXPECT_EQ(s->getInt("changed twice"), 6) << "the store stayed usable after the rollback";
}

// A save that leaves out what it wrote last time trusts an unchanged revision:
// every way the store's contents can change must move it, to a number no other
// store shows.
TYPED_TEST(StoreContract, EveryChangeMovesTheRevision) {
    auto s = this->make();
    s->setInt("k", 1);
    // The changes run in this order on one store, each starting from what the last one left: the
    // deletion, for example, finds both k and new to remove.
    const std::pair<const char*, std::function<void(KeyValueStore&)>> changes[] = {
        {"a write", [](KeyValueStore& st) { st.setInt("k", 2); }},
        {"a write of another kind", [](KeyValueStore& st) { st.setString("k", "2"); }},
        {"a new key", [](KeyValueStore& st) { st.setFloat("new", 0.5f); }},
        {"a deletion", [](KeyValueStore& st) { st.deleteAll(); }},
        {"a committed write",
         [](KeyValueStore& st) {
             StoreTransaction tx(st);
             st.setInt("k", 4);
             tx.commit();
         }},
    };
    for (const auto& [what, change] : changes) {
        const uint64_t before = s->revision();
        change(*s);
        EXPECT_NE(s->revision(), before) << what;
        EXPECT_NE(s->revision(), 0u) << what;
    }

    // What a caller saw inside a transaction that was rolled back is gone.
    s->setInt("k", 5);
    uint64_t inside = 0;
    {
        StoreTransaction tx(*s);
        s->setInt("k", 6);
        // Someone who noted this number saw k as 6. If the store showed it again after the
        // rollback, they would take 6 for the stored value although k is back at 5.
        inside = s->revision();
    }
    EXPECT_NE(s->revision(), inside);

    const uint64_t settled = s->revision();
    (void)s->getInt("k");
    (void)s->hasKey("k");
    {
        StoreTransaction tx(*s);
        tx.commit();
    }
    EXPECT_EQ(s->revision(), settled) << "reads and an empty transaction change nothing";

    // For SQLite this second store opens the same file, so even stores with equal contents must
    // show different revisions.
    auto other = this->make();
    EXPECT_NE(other->revision(), s->revision());
}

TEST(SqliteStore, WhatAReopenedStoreHoldsIsWhatTheMirrorShowed) {
    TempDir dir{"store"};
    const auto file = SqliteStore::fileIn(dir.path).string();
    {
        SqliteStore s(file);
        s.setInt("a", 1);
        s.setInt("b", 2);
        {
            // Left without a commit, so neither the deletion nor c may reach the file.
            StoreTransaction tx(s);
            s.setInt("a", 10);
            s.deleteAll();
            s.setInt("c", 3);
        }
        {
            // Each deleteAll cancels the writes before it: b = 20 goes with the first, a = 11 with
            // the second, and d = 4 is the one key left. The mirror and the reopened file must
            // agree on that.
            StoreTransaction tx(s);
            s.setInt("b", 20);
            s.deleteAll();
            s.setInt("a", 11);
            s.deleteAll();
            s.setInt("d", 4);
            tx.commit();
        }
        EXPECT_FALSE(s.hasKey("a"));
        EXPECT_FALSE(s.hasKey("b"));
        EXPECT_EQ(s.getInt("d"), 4);
    }
    SqliteStore again(file);
    EXPECT_FALSE(again.hasKey("a"));
    EXPECT_FALSE(again.hasKey("b"));
    EXPECT_FALSE(again.hasKey("c"));
    EXPECT_EQ(again.getInt("d"), 4);
}

TEST(SqliteStore, ReSavingTheSameValuesKeepsTheFileWhole) {
    TempDir dir{"store"};
    const auto file = SqliteStore::fileIn(dir.path).string();
    {
        SqliteStore s(file);
        // The second round gives Level and Name the values they already have and changes X alone
        // from 1.5 to -2.25; the file must hold all three afterwards.
        for (int round = 0; round < 2; ++round) {
            StoreTransaction tx(s);
            s.setInt("Level", 5);
            s.setString("Name", "ナギ");
            s.setFloat("X", round == 0 ? 1.5f : -2.25f);
            tx.commit();
        }
    }
    SqliteStore again(file);
    EXPECT_EQ(again.getInt("Level"), 5);
    EXPECT_EQ(again.getString("Name"), "ナギ");
    EXPECT_FLOAT_EQ(again.getFloat("X"), -2.25f);
}

TEST(SqliteStore, ALargeSaveCommitsEveryKeyAcrossBatches) {
    TempDir dir{"store"};
    const auto file = SqliteStore::fileIn(dir.path).string();
    {
        SqliteStore s(file);
        // Key17 exists before the large save, so that save has to replace a row as well as add new
        // ones: the loop turns its -1 into 17 * 3 = 51.
        s.setInt("Key17", -1);
        StoreTransaction tx(s);
        for (int i = 0; i < 2503; ++i) s.setInt("Key" + std::to_string(i), i * 3);
        // The loop has just written this key as the int 7506. The string must win, which also
        // makes the int read at the end give 0.
        s.setString("Key2502", "last wins");
        tx.commit();
    }
    SqliteStore again(file);
    EXPECT_EQ(again.getInt("Key0"), 0);
    EXPECT_EQ(again.getInt("Key17"), 51);
    EXPECT_EQ(again.getInt("Key2501"), 7503);
    EXPECT_EQ(again.getString("Key2502"), "last wins");
    EXPECT_EQ(again.getInt("Key2502"), 0);
}

TEST(SqliteStore, ValuesPersistAcrossRuns) {
    TempDir dir{"store"};
    // The directories nested and save do not exist yet, so opening a store there also depends on
    // their being created.
    const auto file = SqliteStore::fileIn(dir.path / "nested" / "save").string();
    {
        SqliteStore s(file);
        s.setInt("Money", 1200);
        s.setFloat("PlayerPositionX", -10.5f);
        s.setString("PlayerName", "ルミナ");
    }
    SqliteStore again(file);
    EXPECT_EQ(again.getInt("Money"), 1200);
    EXPECT_FLOAT_EQ(again.getFloat("PlayerPositionX"), -10.5f);
    EXPECT_EQ(again.getString("PlayerName"), "ルミナ");
}

TEST(SqliteStore, ProcessDyingMidTransactionLeavesPreviousSave) {
    TempDir dir{"store"};
    const auto file = SqliteStore::fileIn(dir.path).string();
    {
        // This store is closed before the fork, because an SQLite connection must not be carried
        // into a child process. Parent and child each open their own.
        SqliteStore s(file);
        s.setInt("Money", 10);
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SqliteStore s(file);
        s.begin();
        for (int i = 0; i < 1000; ++i) s.setInt("ItemPossess" + std::to_string(i), i);
        s.setInt("Money", 999);
        // Also keeps the child from returning into the test runner and going through the remaining
        // tests a second time.
        _exit(3);  // no commit, no destructors: as if the power went
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    // The exit code shows that the child got through all its writes; a crash on the way would
    // prove nothing about the open transaction.
    ASSERT_EQ(WEXITSTATUS(status), 3);
    SqliteStore s(file);
    EXPECT_EQ(s.getInt("Money"), 10);
    EXPECT_FALSE(s.hasKey("ItemPossess5"));
}

// The inner rollback dooms the whole transaction. The depth goes to 2, the inner level rolls back,
// and the outer commit throws instead of saving half the work; a is back at 1 and the depth at 0,
// so the store is not stuck in a transaction.
TEST(SqliteStore, NestedRollbackRefusesTheOuterCommit) {
    TempDir dir{"store"};
    SqliteStore s(SqliteStore::fileIn(dir.path).string());
    s.setInt("a", 1);
    s.begin();
    s.setInt("a", 2);
    s.begin();
    s.rollback();
    EXPECT_THROW(s.commit(), StoreError);
    EXPECT_EQ(s.getInt("a"), 1);
    EXPECT_EQ(s.transactionDepth(), 0);
}

// Opens read-only so that asking cannot alter the file, and gives -1 if no row comes back. The
// statement is finalized before the close, since sqlite3_close refuses while one is outstanding.
int pageSizeOf(const std::string& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* pragma = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &pragma, nullptr);
    const int size = sqlite3_step(pragma) == SQLITE_ROW ? sqlite3_column_int(pragma, 0) : -1;
    sqlite3_finalize(pragma);
    sqlite3_close(db);
    return size;
}

// What SQLite's own check finds in the file (read-only, it leaves out CHECK rules).
std::string integrityOf(const std::string& file) {
    // Gives "ok" for a sound file, otherwise up to three problems joined by semicolons. If the
    // check cannot run, the result stays empty, which also differs from "ok".
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check(3)", -1, &check, nullptr);
    std::string result;
    while (sqlite3_step(check) == SQLITE_ROW)
        result +=
            (result.empty() ? "" : "; ") + std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)));
    sqlite3_finalize(check);
    sqlite3_close(db);
    return result;
}

// The store writes without SQLite checking the table's rule on kind: every row
// it writes, by every path, must keep the rule itself.
TEST(SqliteStore, EveryRowWrittenKeepsTheTablesRules) {
    TempDir dir{"store"};
    const auto file = SqliteStore::fileIn(dir.path).string();
    {
        SqliteStore s(file);
        // These four writes happen outside a transaction, the last turning a string key into an
        // int. The transaction below then adds 500 keys of each kind and changes a float key to
        // text, so single and grouped writes are both covered.
        s.setInt("alone int", 1);
        s.setFloat("alone float", 1.5f);
        s.setString("alone string", "a");
        s.setInt("alone string", 2);
        StoreTransaction tx(s);
        for (int i = 0; i < 1500; ++i) {
            const std::string key = "Key" + std::to_string(i);
            if (i % 3 == 0)
                s.setInt(key, i);
            else if (i % 3 == 1)
                s.setFloat(key, static_cast<float>(i) / 2);
            else
                s.setString(key, std::to_string(i));
        }
        s.setString("alone float", "now text");
        tx.commit();
    }
    EXPECT_EQ(integrityOf(file), "ok");
}

// Stores made before the large pages keep their small ones and every value.
TEST(SqliteStore, AStoreWithSmallPagesKeepsThemAndItsValues) {
    TempDir dir{"store"};
    const auto file = SqliteStore::fileIn(dir.path).string();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // The page size comes first because SQLite fixes it once the database has content or uses
        // a write-ahead log. The recursive query then fills in Key0 to Key2999, each holding its
        // own number.
        ASSERT_EQ(sqlite3_exec(db,
                               "PRAGMA page_size = 4096; PRAGMA journal_mode = WAL; "
                               "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, "
                               "kind TEXT NOT NULL CHECK(kind IN ('int','float','string')), value); "
                               "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2999) "
                               "INSERT INTO prefs SELECT 'Key' || i, 'int', i FROM n;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    {
        SqliteStore s(file);
        EXPECT_EQ(s.getInt("Key2999"), 2999);
        StoreTransaction tx(s);
        // Touches every seventh key, so rewritten and untouched rows lie side by side: Key7
        // becomes -7 while Key8 keeps 8.
        for (int i = 0; i < 3000; i += 7) s.setInt("Key" + std::to_string(i), -i);
        s.setString("PlayerName", "ルミナ");
        tx.commit();
    }
    EXPECT_EQ(pageSizeOf(file), 4096);
    SqliteStore again(file);
    EXPECT_EQ(again.getInt("Key7"), -7);
    EXPECT_EQ(again.getInt("Key8"), 8);
    EXPECT_EQ(again.getString("PlayerName"), "ルミナ");

    TempDir fresh{"store"};
    const auto newFile = SqliteStore::fileIn(fresh.path).string();
    {
        SqliteStore s(newFile);
        s.setInt("a", 1);
    }
    EXPECT_EQ(pageSizeOf(newFile), 65536) << "a new store takes the large pages";
}

TEST(SqliteStore, FileThatIsNotAStoreIsAClearError) {
    TempDir dir{"store"};
    const auto file = dir.path / "luminata.db";
    {
        FILE* f = fopen(file.c_str(), "wb");
        fputs("this is not a database, just some text that is long enough to have a header", f);
        fclose(f);
    }
    // The plain constructor throws on the very text that openSaveStore answers by setting the file
    // aside, and its message has to name the file.
    try {
        SqliteStore s(file.string());
        FAIL() << "opened a file that is not a store";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("luminata.db"), std::string::npos);
    }
}

}  // namespace

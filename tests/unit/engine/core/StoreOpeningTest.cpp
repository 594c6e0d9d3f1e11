/*
 * Runs openSaveStore on files laid down beforehand and then looks at what is left in the
 * directory. Damaged inputs are cut from the bytes of a real store, and a fixed clock makes the
 * dated set-aside name predictable. Bytes that cannot be read must reappear unchanged under that
 * name while an empty store takes the old one; an empty or good file opens in place, and a locked
 * one raises StoreError. Stores are closed before their files are read back or reopened, because
 * an open SQLite store may still hold its latest rows in the -wal file.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/TempDir.h"
#include "engine/store/SaveStoreOpening.h"

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// The bytes of a real store holding enough keys to span many pages.
std::string storeBytes(const fs::path& dir) {
    // The 3000 values alone take 120,000 bytes, well over the 65,536 that the caller asserts
    // before cutting the result up.
    const fs::path file = dir / "model.db";
    {
        // The inner scope closes the store before the file is read: closing the last connection
        // folds the write-ahead log into the main file, and without that the bytes could lack
        // committed rows.
        SqliteStore s(file.string());
        StoreTransaction tx(s);
        for (int i = 0; i < 3000; ++i) s.setString("Key" + std::to_string(i), std::string(40, 'x'));
        tx.commit();
    }
    std::string bytes = readAll(file);
    fs::remove(file);
    return bytes;
}

// Its date is the source of the 2026-04-01 in every set-aside name expected below.
const FixedClock kClock(LocalDateTime{2026, 4, 1, 12, 0, 0});

TEST(SaveStoreOpening, AFileSqliteCannotReadIsMovedAsideWholeAndAnEmptyStoreStarts) {
    TempDir scratch{"open"};
    const std::string store = storeBytes(scratch.path);
    // Guards the cuts below: on a store shorter than 4096 bytes, store.size() - 4096 would wrap
    // round to a huge length.
    ASSERT_GT(store.size(), 16u * 4096u);
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"text", "this is not a database, just some text that is long enough to have a header"},
        {"binary garbage", std::string(8192, '\xA7')},
        {"cut to its header", store.substr(0, 100)},
        {"cut after three pages", store.substr(0, 3 * 4096)},
        {"header of a store over garbage", store.substr(0, 4096) + std::string(store.size() - 4096, '\x5C')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir{"open"};
        const fs::path file = dir.path / "luminata.db";
        writeAll(file, c.bytes);
        OpenedSaveStore opened = openSaveStore(file, kClock);
        ASSERT_TRUE(opened.store);
        EXPECT_FALSE(opened.store->hasKey("Key1"));
        const fs::path aside = dir.path / "luminata.db.unreadable-2026-04-01";
        EXPECT_EQ(opened.notice.setAside, aside);
        EXPECT_EQ(readAll(aside), c.bytes) << "the unreadable file was changed";
        opened.store->setInt("Money", 5);
        // Closes the store so that the next line reads Money back from the file through a second,
        // independent store.
        opened.store.reset();
        EXPECT_EQ(SqliteStore(file.string()).getInt("Money"), 5) << "the fresh store does not keep saves";
    }
}

TEST(SaveStoreOpening, ASecondUnreadableFileNeverReplacesTheFirst) {
    TempDir dir{"open"};
    const fs::path file = dir.path / "luminata.db";
    writeAll(file, std::string(4096, 'A'));
    EXPECT_EQ(openSaveStore(file, kClock).notice.setAside, dir.path / "luminata.db.unreadable-2026-04-01");
    // Index 34 of each name is its last character, the 2 or 3 after the final dot, so each bad
    // file is filled with its own digit and the contents show which file ended up under which
    // name.
    for (const char* expected : {"luminata.db.unreadable-2026-04-01.2", "luminata.db.unreadable-2026-04-01.3"}) {
        // The previous open left a fresh, readable store under this name; it has to make way for
        // the next bad file.
        fs::remove(file);
        writeAll(file, std::string(4096, expected[34]));
        EXPECT_EQ(openSaveStore(file, kClock).notice.setAside, dir.path / expected);
    }
    EXPECT_EQ(readAll(dir.path / "luminata.db.unreadable-2026-04-01"), std::string(4096, 'A'));
    EXPECT_EQ(readAll(dir.path / "luminata.db.unreadable-2026-04-01.2"), std::string(4096, '2'));
}

// A log left beside the bad file belongs to it: SQLite would replay it into a
// fresh store of the same name.
TEST(SaveStoreOpening, ALogLeftBesideTheBadFileGoesAsideWithIt) {
    TempDir dir{"open"};
    const fs::path file = dir.path / "luminata.db";
    std::string log;
    {
        // A store whose last save is only in its log, which does not hold the
        // file's first page.
        SqliteStore s(file.string());
        StoreTransaction tx(s);
        for (int i = 0; i < 500; ++i) s.setString("Key" + std::to_string(i), std::string(40, 'x'));
        tx.commit();
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        // The checkpoint moves every row into the main file and empties the log; with automatic
        // checkpoints off, the update that follows stays in the log alone.
        sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA wal_autocheckpoint = 0;", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "UPDATE prefs SET value = 'from the log' WHERE key = 'Key499'", nullptr, nullptr, nullptr);
        // The log is copied while both connections are open, since closing the last one would fold
        // it into the file and delete it.
        log = readAll(dir.path / "luminata.db-wal");
        sqlite3_close(db);
    }
    ASSERT_FALSE(log.empty());
    std::string bytes = readAll(file);
    bytes.replace(0, 4096, std::string(4096, 'B'));
    writeAll(file, bytes);
    // Puts the log back beside the damaged file, as a process that died without closing would
    // leave it.
    writeAll(dir.path / "luminata.db-wal", log);

    const OpenedSaveStore opened = openSaveStore(file, kClock);
    ASSERT_FALSE(opened.notice.setAside.empty());
    EXPECT_EQ(readAll(opened.notice.setAside), bytes);
    EXPECT_EQ(readAll(opened.notice.setAside.string() + "-wal"), log);
    EXPECT_FALSE(opened.store->hasKey("Key499"));
    opened.store->setInt("Money", 1);
}

TEST(SaveStoreOpening, AGoodOrEmptyFileOpensWhereItIs) {
    for (const bool empty : {true, false}) {
        SCOPED_TRACE(empty ? "empty file" : "store");
        TempDir dir{"open"};
        const fs::path file = dir.path / "luminata.db";
        if (empty) {
            // SQLite takes a file of zero bytes for a new database, so this counts as an empty
            // store and not as a damaged one.
            writeAll(file, "");
        } else {
            SqliteStore(file.string()).setString("PlayerName", "ミズキ");
        }
        {
            const OpenedSaveStore opened = openSaveStore(file, kClock);
            EXPECT_TRUE(opened.notice.setAside.empty());
            EXPECT_EQ(opened.store->getString("PlayerName"), empty ? "" : "ミズキ");
            opened.store->setInt("Money", 3);
        }
        EXPECT_FALSE(fs::exists(dir.path / "luminata.db-wal")) << "a clean close leaves its log behind";
        for (const auto& entry : fs::directory_iterator(dir.path))
            EXPECT_EQ(entry.path().string().find("unreadable"), std::string::npos) << entry.path();
    }
}

// A store another program holds is not unreadable: nothing moves.
TEST(SaveStoreOpening, ALockedStoreIsAnErrorAndStaysWhereItIs) {
    TempDir dir{"open"};
    const fs::path file = dir.path / "luminata.db";
    {
        // In the old journal mode, as stores written before the log were.
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)", nullptr,
                     nullptr, nullptr);
        sqlite3_close(db);
    }
    sqlite3* other = nullptr;
    sqlite3_open(file.c_str(), &other);
    // In the old journal mode an exclusive transaction shuts out readers too; under a write-ahead
    // log they could still get in and the open might succeed.
    sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    try {
        openSaveStore(file, kClock, 20);
        // ADD_FAILURE carries on, so the rollback and close below still run; FAIL would leave the
        // test with the other connection open.
        ADD_FAILURE() << "opened a store another connection holds exclusively";
    } catch (const StoreError& e) {
        EXPECT_FALSE(e.unreadable());
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_FALSE(fs::exists(dir.path / "luminata.db.unreadable-2026-04-01"));
}

}  // namespace

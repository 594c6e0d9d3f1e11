#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreError.h"

struct sqlite3;
struct sqlite3_stmt;

// The key-value store as one SQLite table:
//   prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK(kind IN ('int','float','string')), value)
// Every key and value is bound as a parameter. The table is read once when the
// store opens and mirrored in memory (hashed), so reads never touch the file and
// take no lock. Outside a transaction each write commits on its own; inside one,
// writes go to the mirror at once (with what they replaced kept for a rollback)
// and reach the file at the commit, one multi-row statement per batch, leaving
// out values the file already holds.
class SqliteStore final : public KeyValueStore {
public:
    static constexpr int kBusyTimeoutMs = 2000;
    // Rows bound into one statement at a commit.
    static constexpr int kBatchRows = 1000;

    // Opens (creating if needed) the database file. ":memory:" gives a private
    // in-memory store. `busyTimeoutMs` is how long a write waits for another
    // connection's lock. Throws StoreError when the file cannot be opened or is
    // not a store (unreadable() when SQLite cannot read it at all).
    explicit SqliteStore(const std::string& path, int busyTimeoutMs = kBusyTimeoutMs);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    // The store file inside a save directory (created if missing).
    static std::filesystem::path fileIn(const std::filesystem::path& saveDir);
    // $XDG_DATA_HOME/luminata, or ~/.local/share/luminata.
    static std::filesystem::path defaultSaveDir();

    void setInt(std::string_view key, int value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;

    int getInt(std::string_view key) const override;
    float getFloat(std::string_view key) const override;
    std::string getString(std::string_view key) const override;

    bool hasKey(std::string_view key) const override;
    void deleteAll() override;

    void begin() override;
    void commit() override;
    void rollback() override;
    uint64_t revision() const override;

    int transactionDepth() const { return depth_; }
    const std::string& path() const { return path_; }
    // "wal" once the file keeps a write-ahead log; "delete" while another
    // connection's lock kept it in the older journal mode.
    const std::string& journalMode() const { return journalMode_; }

private:
    using Value = std::variant<int, float, std::string>;
    struct Entry {
        Value value;
        bool touched = false;  // written in the open transaction
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Rows = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
    // A row the open transaction wrote, with what it held before (none: it was new).
    struct Touched {
        Rows::value_type* row;
        std::optional<Value> before;
    };
    struct Statements;

    // A store written by something else may be huge: only this much is mirrored.
    static constexpr int kMaxRows = 1 << 20;
    // Room for a full slot (about 22k keys).
    static constexpr int kSlotRows = 1 << 15;
    static constexpr size_t kMaxText = 1 << 20;

    void open(int busyTimeoutMs);
    void close();
    void exec(const char* sql);
    int pragmaInt(const char* sql);
    // Throws a StoreError naming the file, what was being done and SQLite's reason.
    [[noreturn]] void fail(std::string_view doing) const;
    void useWriteAheadLog();
    void keepLog(bool keep);
    void readMirror();
    const Value* current(std::string_view key) const;
    void write(std::string_view key, Value value);
    void writeTouched();
    // Puts the mirror back as it was before the transaction.
    void undoTouched();
    void endTransaction();
    void changed() { revision_ = 0; }

    std::string path_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> st_;
    std::string journalMode_;
    Rows mirror_;                  // what the file holds, plus the open transaction's writes
    std::vector<Touched> touched_; // the open transaction's writes, each row once
    std::optional<Rows> cleared_;  // the mirror before a deletion inside the open transaction
    int depth_ = 0;
    bool failed_ = false;
    mutable uint64_t revision_ = 0;  // 0: changed since last asked
};

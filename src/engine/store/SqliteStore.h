#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/store/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The key-value store as one SQLite table:
//   prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK(kind IN ('int','float','string')), value)
// Every key and value is bound as a parameter. The table is read once when the
// store opens and mirrored in memory, so reads never touch the file. Outside a
// transaction each write commits on its own; inside one, writes wait in memory
// (reads see them) and reach the file in batches at the commit, leaving out
// values the file already holds: the kind check of the schema costs a temporary
// table per statement, so one statement per row made a full save slow.
class SqliteStore final : public KeyValueStore {
public:
    static constexpr int kBusyTimeoutMs = 2000;

    // Opens (creating if needed) the database file. ":memory:" gives a private
    // in-memory store. Throws StoreError when the file cannot be opened or is not
    // a store.
    // `busyTimeoutMs` is how long a write waits for another connection's lock.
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

    int transactionDepth() const { return depth_; }

private:
    struct Statements;
    void exec(const char* sql);
    // Throws a StoreError naming the file, what was being done and SQLite's reason.
    [[noreturn]] void fail(std::string_view doing) const;
    using Value = std::variant<int, float, std::string>;
    using Rows = std::map<std::string, Value, std::less<>>;

    // A store written by something else may be huge: only this much is mirrored.
    static constexpr int kMaxRows = 1 << 20;
    static constexpr size_t kMaxText = 1 << 20;

    void readMirror();
    // The value a read sees: the transaction's own writes, then the mirror.
    const Value* current(std::string_view key) const;
    void write(std::string_view key, Value value);
    void writeRows(const std::vector<const Rows::value_type*>& changed);

    std::string path_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> st_;
    Rows mirror_;   // what the file holds
    Rows pending_;  // the open transaction's writes
    bool clearedInTransaction_ = false;
    int depth_ = 0;
    bool failed_ = false;
};

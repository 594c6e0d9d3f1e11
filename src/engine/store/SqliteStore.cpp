#include "engine/store/SqliteStore.h"

#include <sqlite3.h>

#include <cstdlib>

struct SqliteStore::Statements {
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* exists = nullptr;
};

namespace {
void finalize(sqlite3_stmt*& s) {
    if (s) sqlite3_finalize(s);
    s = nullptr;
}

// Resets a statement when the caller is done with it, whatever path it leaves by.
struct StatementUse {
    sqlite3_stmt* stmt;
    ~StatementUse() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};
}  // namespace

SqliteStore::SqliteStore(const std::string& path) : st_(std::make_unique<Statements>()) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError("cannot open save store " + path + ": " + msg);
    }
    sqlite3_busy_timeout(db_, 2000);
    try {
        exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
             "kind TEXT NOT NULL CHECK(kind IN ('int','float','string')), value)");
    } catch (const StoreError& e) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError("save store " + path + " is not usable: " + e.what());
    }
    auto prepare = [&](const char* sql, sqlite3_stmt** out) {
        if (sqlite3_prepare_v2(db_, sql, -1, out, nullptr) != SQLITE_OK)
            throw StoreError(std::string("save store: ") + sqlite3_errmsg(db_));
    };
    prepare("INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
            "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
            &st_->upsert);
    prepare("SELECT kind, value FROM prefs WHERE key = ?1", &st_->select);
    prepare("SELECT 1 FROM prefs WHERE key = ?1", &st_->exists);
}

SqliteStore::~SqliteStore() {
    if (!db_) return;
    if (depth_ > 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    finalize(st_->upsert);
    finalize(st_->select);
    finalize(st_->exists);
    sqlite3_close(db_);
}

std::filesystem::path SqliteStore::defaultSaveDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "luminata";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "luminata";
    return std::filesystem::path(".") / "luminata-save";
}

std::filesystem::path SqliteStore::fileIn(const std::filesystem::path& saveDir) {
    std::error_code ec;
    std::filesystem::create_directories(saveDir, ec);
    if (ec) throw StoreError("cannot create save directory " + saveDir.string() + ": " + ec.message());
    return saveDir / "luminata.db";
}

void SqliteStore::exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : "unknown error";
        sqlite3_free(err);
        throw StoreError(msg);
    }
}

namespace {
void bindKey(sqlite3_stmt* s, std::string_view key) {
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}
}  // namespace

void SqliteStore::setInt(std::string_view key, int value) {
    StatementUse use{st_->upsert};
    bindKey(use.stmt, key);
    sqlite3_bind_text(use.stmt, 2, "int", -1, SQLITE_STATIC);
    sqlite3_bind_int(use.stmt, 3, value);
    if (sqlite3_step(use.stmt) != SQLITE_DONE) throw StoreError(std::string("save store write: ") + sqlite3_errmsg(db_));
}

void SqliteStore::setFloat(std::string_view key, float value) {
    StatementUse use{st_->upsert};
    bindKey(use.stmt, key);
    sqlite3_bind_text(use.stmt, 2, "float", -1, SQLITE_STATIC);
    sqlite3_bind_double(use.stmt, 3, static_cast<double>(value));
    if (sqlite3_step(use.stmt) != SQLITE_DONE) throw StoreError(std::string("save store write: ") + sqlite3_errmsg(db_));
}

void SqliteStore::setString(std::string_view key, std::string_view value) {
    StatementUse use{st_->upsert};
    bindKey(use.stmt, key);
    sqlite3_bind_text(use.stmt, 2, "string", -1, SQLITE_STATIC);
    sqlite3_bind_text(use.stmt, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(use.stmt) != SQLITE_DONE) throw StoreError(std::string("save store write: ") + sqlite3_errmsg(db_));
}

sqlite3_stmt* SqliteStore::lookup(std::string_view key) const {
    bindKey(st_->select, key);
    return sqlite3_step(st_->select) == SQLITE_ROW ? st_->select : nullptr;
}

namespace {
std::string_view kindOf(sqlite3_stmt* row) {
    const unsigned char* k = sqlite3_column_text(row, 0);
    return k ? std::string_view(reinterpret_cast<const char*>(k)) : std::string_view();
}
}  // namespace

int SqliteStore::getInt(std::string_view key) const {
    StatementUse use{st_->select};
    sqlite3_stmt* row = lookup(key);
    if (!row || kindOf(row) != "int") return 0;
    const sqlite3_int64 v = sqlite3_column_int64(row, 1);
    // A value written by another program may not fit; clamp rather than wrap.
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int>(v);
}

float SqliteStore::getFloat(std::string_view key) const {
    StatementUse use{st_->select};
    sqlite3_stmt* row = lookup(key);
    if (!row || kindOf(row) != "float") return 0.0f;
    return static_cast<float>(sqlite3_column_double(row, 1));
}

std::string SqliteStore::getString(std::string_view key) const {
    StatementUse use{st_->select};
    sqlite3_stmt* row = lookup(key);
    if (!row || kindOf(row) != "string") return {};
    const unsigned char* text = sqlite3_column_text(row, 1);
    const int len = sqlite3_column_bytes(row, 1);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(len)) : std::string();
}

bool SqliteStore::hasKey(std::string_view key) const {
    StatementUse use{st_->exists};
    bindKey(use.stmt, key);
    return sqlite3_step(use.stmt) == SQLITE_ROW;
}

void SqliteStore::deleteAll() { exec("DELETE FROM prefs"); }

void SqliteStore::begin() {
    if (depth_++ == 0) {
        failed_ = false;
        exec("BEGIN IMMEDIATE");
    }
}

void SqliteStore::commit() {
    if (depth_ == 0) return;
    if (--depth_ == 0) {
        if (failed_) {
            exec("ROLLBACK");
            throw StoreError("save store: an inner transaction was rolled back; nothing was written");
        }
        exec("COMMIT");
    }
}

void SqliteStore::rollback() {
    if (depth_ == 0) return;
    if (--depth_ == 0) {
        exec("ROLLBACK");
    } else {
        // SQLite has no nested rollback here: mark the outer transaction so its
        // commit refuses rather than writing half a save.
        failed_ = true;
    }
}

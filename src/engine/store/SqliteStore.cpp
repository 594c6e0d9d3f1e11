#include "engine/store/SqliteStore.h"

#include <sqlite3.h>

#include <cstdlib>

struct SqliteStore::Statements {
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* batch = nullptr;  // kBatchRows rows
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* exists = nullptr;
};

namespace {
void finalize(sqlite3_stmt*& s) {
    if (s) sqlite3_finalize(s);
    s = nullptr;
}

constexpr int kBatchRows = 1000;

std::string upsertSql(int rows) {
    std::string sql = "INSERT INTO prefs(key, kind, value) VALUES";
    for (int i = 0; i < rows; ++i) sql += i == 0 ? " (?, ?, ?)" : ", (?, ?, ?)";
    return sql + " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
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
    prepare(upsertSql(1).c_str(), &st_->upsert);
    prepare(upsertSql(kBatchRows).c_str(), &st_->batch);
    prepare("SELECT kind, value FROM prefs WHERE key = ?1", &st_->select);
    prepare("SELECT 1 FROM prefs WHERE key = ?1", &st_->exists);
}

SqliteStore::~SqliteStore() {
    if (!db_) return;
    if (depth_ > 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    finalize(st_->upsert);
    finalize(st_->batch);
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

namespace {
const char* kindName(size_t index) {
    static const char* const names[] = {"int", "float", "string"};
    return names[index];
}

// Binds one row's key, kind and value from parameter `first` on.
void bindRow(sqlite3_stmt* s, int first, std::string_view key, const std::variant<int, float, std::string>& v) {
    sqlite3_bind_text(s, first, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, first + 1, kindName(v.index()), -1, SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&v)) {
        sqlite3_bind_int(s, first + 2, *i);
    } else if (const float* f = std::get_if<float>(&v)) {
        sqlite3_bind_double(s, first + 2, static_cast<double>(*f));
    } else {
        const auto& text = std::get<std::string>(v);
        sqlite3_bind_text(s, first + 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
}
}  // namespace

void SqliteStore::write(std::string_view key, Value value) {
    if (depth_ > 0) {
        auto it = pending_.find(key);
        if (it == pending_.end())
            pending_.emplace(std::string(key), std::move(value));
        else
            it->second = std::move(value);
        return;
    }
    StatementUse use{st_->upsert};
    bindRow(use.stmt, 1, key, value);
    if (sqlite3_step(use.stmt) != SQLITE_DONE) throw StoreError(std::string("save store write: ") + sqlite3_errmsg(db_));
}

void SqliteStore::writeRows(const std::map<std::string, Value, std::less<>>& rows) {
    auto it = rows.begin();
    auto stepOrThrow = [this](sqlite3_stmt* stmt) {
        if (sqlite3_step(stmt) != SQLITE_DONE) throw StoreError(std::string("save store write: ") + sqlite3_errmsg(db_));
    };
    for (size_t left = rows.size(); left >= static_cast<size_t>(kBatchRows); left -= kBatchRows) {
        StatementUse use{st_->batch};
        for (int r = 0; r < kBatchRows; ++r, ++it) bindRow(use.stmt, r * 3 + 1, it->first, it->second);
        stepOrThrow(use.stmt);
    }
    for (; it != rows.end(); ++it) {
        StatementUse use{st_->upsert};
        bindRow(use.stmt, 1, it->first, it->second);
        stepOrThrow(use.stmt);
    }
}

const SqliteStore::Value* SqliteStore::pending(std::string_view key) const {
    auto it = pending_.find(key);
    return it == pending_.end() ? nullptr : &it->second;
}

void SqliteStore::setInt(std::string_view key, int value) { write(key, value); }

void SqliteStore::setFloat(std::string_view key, float value) { write(key, value); }

void SqliteStore::setString(std::string_view key, std::string_view value) { write(key, std::string(value)); }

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
    if (const Value* v = pending(key)) return std::holds_alternative<int>(*v) ? std::get<int>(*v) : 0;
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
    if (const Value* v = pending(key)) return std::holds_alternative<float>(*v) ? std::get<float>(*v) : 0.0f;
    StatementUse use{st_->select};
    sqlite3_stmt* row = lookup(key);
    if (!row || kindOf(row) != "float") return 0.0f;
    return static_cast<float>(sqlite3_column_double(row, 1));
}

std::string SqliteStore::getString(std::string_view key) const {
    if (const Value* v = pending(key)) return std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : std::string();
    StatementUse use{st_->select};
    sqlite3_stmt* row = lookup(key);
    if (!row || kindOf(row) != "string") return {};
    const unsigned char* text = sqlite3_column_text(row, 1);
    const int len = sqlite3_column_bytes(row, 1);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(len)) : std::string();
}

bool SqliteStore::hasKey(std::string_view key) const {
    if (pending(key)) return true;
    StatementUse use{st_->exists};
    bindKey(use.stmt, key);
    return sqlite3_step(use.stmt) == SQLITE_ROW;
}

void SqliteStore::deleteAll() {
    pending_.clear();
    exec("DELETE FROM prefs");
}

void SqliteStore::begin() {
    if (depth_++ == 0) {
        failed_ = false;
        pending_.clear();
        exec("BEGIN IMMEDIATE");
    }
}

void SqliteStore::commit() {
    if (depth_ == 0) return;
    if (--depth_ == 0) {
        auto rows = std::move(pending_);
        pending_.clear();
        if (failed_) {
            exec("ROLLBACK");
            throw StoreError("save store: an inner transaction was rolled back; nothing was written");
        }
        try {
            writeRows(rows);
        } catch (const StoreError&) {
            exec("ROLLBACK");
            throw;
        }
        exec("COMMIT");
    }
}

void SqliteStore::rollback() {
    if (depth_ == 0) return;
    if (--depth_ == 0) {
        pending_.clear();
        exec("ROLLBACK");
    } else {
        // SQLite has no nested rollback here: mark the outer transaction so its
        // commit refuses rather than writing half a save.
        failed_ = true;
    }
}

#include "engine/store/SqliteStore.h"

#include <sqlite3.h>

#include <cstdlib>
#include <utility>

struct SqliteStore::Statements {
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* batch = nullptr;  // kBatchRows rows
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

SqliteStore::SqliteStore(const std::string& path, int busyTimeoutMs)
    : path_(path), st_(std::make_unique<Statements>()) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError("cannot open save store " + path + ": " + msg);
    }
    sqlite3_busy_timeout(db_, busyTimeoutMs);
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
            throw StoreError("save store " + path_ + ": " + sqlite3_errmsg(db_));
    };
    prepare(upsertSql(1).c_str(), &st_->upsert);
    prepare(upsertSql(kBatchRows).c_str(), &st_->batch);
    readMirror();
}

SqliteStore::~SqliteStore() {
    if (!db_) return;
    if (depth_ > 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    finalize(st_->upsert);
    finalize(st_->batch);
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
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(sql);
}

void SqliteStore::fail(std::string_view doing) const {
    throw StoreError("save store " + path_ + ": " + std::string(doing) + ": " + sqlite3_errmsg(db_));
}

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

std::string columnText(sqlite3_stmt* row, int column) {
    const unsigned char* text = sqlite3_column_text(row, column);
    const int len = sqlite3_column_bytes(row, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(len)) : std::string();
}
}  // namespace

void SqliteStore::readMirror() {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs LIMIT ?1", -1, &raw, nullptr) != SQLITE_OK)
        fail("read");
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    sqlite3_stmt* all = statement.get();
    sqlite3_bind_int(all, 1, kMaxRows);
    int rc;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        const std::string kind = columnText(all, 1);
        std::string key = columnText(all, 0);
        if (kind == "int") {
            // A value written by another program may not fit; clamp rather than wrap.
            const sqlite3_int64 v = sqlite3_column_int64(all, 2);
            mirror_[std::move(key)] = static_cast<int>(v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : v);
        } else if (kind == "float") {
            mirror_[std::move(key)] = static_cast<float>(sqlite3_column_double(all, 2));
        } else if (kind == "string" && static_cast<size_t>(sqlite3_column_bytes(all, 2)) <= kMaxText) {
            mirror_[std::move(key)] = columnText(all, 2);
        }
    }
    if (rc != SQLITE_DONE) fail("read");
}

void SqliteStore::write(std::string_view key, Value value) {
    if (depth_ > 0) {
        if (auto it = pending_.find(key); it != pending_.end()) {
            it->second = std::move(value);
            return;
        }
        if (!clearedInTransaction_) {
            // Most of a save rewrites what the file already holds.
            auto held = mirror_.find(key);
            if (held != mirror_.end() && held->second == value) return;
        }
        pending_.emplace(std::string(key), std::move(value));
        return;
    }
    auto held = mirror_.find(key);
    if (held != mirror_.end() && held->second == value) return;
    StatementUse use{st_->upsert};
    bindRow(use.stmt, 1, key, value);
    if (sqlite3_step(use.stmt) != SQLITE_DONE) fail("write");
    if (held != mirror_.end())
        held->second = std::move(value);
    else
        mirror_.emplace(std::string(key), std::move(value));
}

void SqliteStore::writeRows(const std::vector<const Rows::value_type*>& changed) {
    auto stepOrThrow = [this](sqlite3_stmt* stmt) {
        if (sqlite3_step(stmt) != SQLITE_DONE) fail("write");
    };
    size_t next = 0;
    for (; changed.size() - next >= static_cast<size_t>(kBatchRows); next += kBatchRows) {
        StatementUse use{st_->batch};
        for (int r = 0; r < kBatchRows; ++r) {
            const auto* row = changed[next + static_cast<size_t>(r)];
            bindRow(use.stmt, r * 3 + 1, row->first, row->second);
        }
        stepOrThrow(use.stmt);
    }
    for (; next < changed.size(); ++next) {
        StatementUse use{st_->upsert};
        bindRow(use.stmt, 1, changed[next]->first, changed[next]->second);
        stepOrThrow(use.stmt);
    }
}

const SqliteStore::Value* SqliteStore::current(std::string_view key) const {
    if (depth_ > 0) {
        if (auto it = pending_.find(key); it != pending_.end()) return &it->second;
        if (clearedInTransaction_) return nullptr;
    }
    auto it = mirror_.find(key);
    return it == mirror_.end() ? nullptr : &it->second;
}

void SqliteStore::setInt(std::string_view key, int value) { write(key, value); }

void SqliteStore::setFloat(std::string_view key, float value) { write(key, value); }

void SqliteStore::setString(std::string_view key, std::string_view value) { write(key, std::string(value)); }

int SqliteStore::getInt(std::string_view key) const {
    const Value* v = current(key);
    return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : 0;
}

float SqliteStore::getFloat(std::string_view key) const {
    const Value* v = current(key);
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : 0.0f;
}

std::string SqliteStore::getString(std::string_view key) const {
    const Value* v = current(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : std::string();
}

bool SqliteStore::hasKey(std::string_view key) const { return current(key) != nullptr; }

void SqliteStore::deleteAll() {
    exec("DELETE FROM prefs");
    pending_.clear();
    if (depth_ > 0)
        clearedInTransaction_ = true;
    else
        mirror_.clear();
}

void SqliteStore::begin() {
    if (depth_ == 0) {
        // Counted only once it holds: a begin refused by another connection's lock
        // leaves the store as it was, so later saves still reach the file.
        exec("BEGIN IMMEDIATE");
        failed_ = false;
        pending_.clear();
        clearedInTransaction_ = false;
    }
    ++depth_;
}

void SqliteStore::commit() {
    if (depth_ == 0) return;
    if (--depth_ == 0) {
        Rows rows = std::move(pending_);
        pending_.clear();
        const bool cleared = std::exchange(clearedInTransaction_, false);
        if (failed_) {
            exec("ROLLBACK");
            throw StoreError("save store " + path_ + ": an inner transaction was rolled back; nothing was written");
        }
        // Values the file already holds are left out: re-saving a game mostly
        // writes what it wrote last time.
        std::vector<const Rows::value_type*> changed;
        changed.reserve(rows.size());
        for (const auto& row : rows) {
            if (!cleared) {
                auto held = mirror_.find(row.first);
                if (held != mirror_.end() && held->second == row.second) continue;
            }
            changed.push_back(&row);
        }
        try {
            writeRows(changed);
            exec("COMMIT");
        } catch (const StoreError&) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        if (cleared) mirror_.clear();
        for (auto& row : rows) mirror_.insert_or_assign(row.first, std::move(row.second));
    }
}

void SqliteStore::rollback() {
    if (depth_ == 0) return;
    if (--depth_ == 0) {
        pending_.clear();
        clearedInTransaction_ = false;
        exec("ROLLBACK");
    } else {
        // SQLite has no nested rollback here: mark the outer transaction so its
        // commit refuses rather than writing half a save.
        failed_ = true;
    }
}

#include "engine/store/SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {
std::string upsertSql(int rows) {
    std::string sql = "INSERT INTO prefs(key, kind, value) VALUES";
    sql.reserve(sql.size() + static_cast<size_t>(rows) * 11 + 80);
    for (int i = 0; i < rows; ++i) sql += i == 0 ? " (?, ?, ?)" : ", (?, ?, ?)";
    return sql + " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
}

// Resets a statement when the caller is done with it, whatever path it leaves by.
struct StatementUse {
    sqlite3_stmt* stmt;
    ~StatementUse() {
        // A stepped statement has to be reset before it can be bound again; clearing the bindings
        // also releases the copies SQLite made of the last row's text.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

bool unreadableCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}
}  // namespace

// Upsert statements by row count, prepared when first needed: the one-row
// statement, the full batch, and the few remainder sizes used last (a save after
// play changes the same number of rows each time).
struct SqliteStore::Statements {
    struct Sized {
        int rows = 0;
        sqlite3_stmt* stmt = nullptr;
    };
    std::array<Sized, 6> sized{};
    size_t nextVictim = 0;

    ~Statements() {
        for (Sized& s : sized) sqlite3_finalize(s.stmt);
    }

    sqlite3_stmt* find(int rows) const {
        for (const Sized& s : sized)
            if (s.stmt && s.rows == rows) return s.stmt;
        return nullptr;
    }
    // The one-row and full-batch statements stay in the first two places.
    void keep(int rows, sqlite3_stmt* stmt) {
        size_t at;
        if (rows == 1) {
            at = 0;
        } else if (rows == kBatchRows) {
            at = 1;
        } else {
            at = 2 + nextVictim;
            nextVictim = (nextVictim + 1) % (sized.size() - 2);
        }
        sqlite3_finalize(sized[at].stmt);
        sized[at] = {rows, stmt};
    }
};

SqliteStore::SqliteStore(const std::string& path, int busyTimeoutMs)
    : path_(path), st_(std::make_unique<Statements>()) {
    try {
        open(busyTimeoutMs);
    } catch (...) {
        close();
        throw;
    }
}

SqliteStore::~SqliteStore() {
    if (db_ && depth_ > 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    close();
}

void SqliteStore::open(int busyTimeoutMs) {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        if (!db_) throw StoreError("cannot open save store " + path_ + ": out of memory", path_);
        fail("open");
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeoutMs);
    // Until the file has read as a store, closing must not delete a log beside
    // it: the log may hold the last save of a file that is set aside.
    keepLog(true);
    // A save after play changes a few values of nearly every ally, so most of the
    // table's leaf pages are written at each save whatever their size: large
    // pages write them as a few frames instead of hundreds. Only a new file takes
    // it; an older one keeps its pages.
    exec("PRAGMA page_size = 65536");
    useWriteAheadLog();
    // A full slot is about 2 MB of table and index: keep all of it in memory so a
    // save never reads a page back from the file.
    exec("PRAGMA cache_size = -16384");
    // A statement of many rows keeps the pages it changes aside until it ends, a
    // whole large page each: in memory rather than in a temporary file.
    exec("PRAGMA temp_store = MEMORY");
    // The table's rule on kind is checked with a temporary table built for every
    // row written: half the time of a first save. Every row this store writes
    // takes its kind from kindName(), inside the rule, so this connection skips
    // the check; the rule stays in the file for any other program.
    exec("PRAGMA ignore_check_constraints = ON");
    exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
         "kind TEXT NOT NULL CHECK(kind IN ('int','float','string')), value)");
    readMirror();
    keepLog(false);
}

void SqliteStore::keepLog(bool keep) {
    int flag = keep ? 1 : 0;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &flag);
}

void SqliteStore::close() {
    st_.reset();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// With a write-ahead log a commit appends to one file and needs no sync of the
// store itself; a process killed at any point leaves the last commit whole. The
// switch needs the file to itself and room for the log: without them the store
// stays in its old journal mode (and its full syncs) for this run.
void SqliteStore::useWriteAheadLog() {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode = WAL", -1, &raw, nullptr) != SQLITE_OK) fail("open");
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> pragma(raw, sqlite3_finalize);
    const int rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) {
        const unsigned char* mode = sqlite3_column_text(raw, 0);
        journalMode_ = mode ? reinterpret_cast<const char*>(mode) : "";
    } else if (unreadableCode(rc)) {
        fail("open");
    } else {
        // Locked, a full disk, a folder that takes no new files: the store still
        // reads, and a write will say why it cannot be made.
        journalMode_ = "delete";
    }
    if (journalMode_ != "wal") return;
    exec("PRAGMA synchronous = NORMAL");
    // The log goes back into the file at about 4 MiB whatever the page size (the
    // default counts 1000 pages).
    const int pageSize = pragmaInt("PRAGMA page_size");
    const int pages = pageSize > 0 ? std::max(1, (4 << 20) / pageSize) : 1000;
    exec(("PRAGMA wal_autocheckpoint = " + std::to_string(pages)).c_str());
}

int SqliteStore::pragmaInt(const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr) != SQLITE_OK) fail(sql);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> pragma(raw, sqlite3_finalize);
    if (sqlite3_step(raw) != SQLITE_ROW) fail(sql);
    return sqlite3_column_int(raw, 0);
}

std::filesystem::path SqliteStore::defaultSaveDir() {
    // A variable that is set but empty counts as unset. With neither one usable, the save goes
    // below the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "luminata";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "luminata";
    return std::filesystem::path(".") / "luminata-save";
}

std::filesystem::path SqliteStore::fileIn(const std::filesystem::path& saveDir) {
    std::error_code ec;
    std::filesystem::create_directories(saveDir, ec);
    if (ec) throw StoreError("cannot create save directory " + saveDir.string() + ": " + ec.message(), saveDir.string());
    return saveDir / "luminata.db";
}

void SqliteStore::exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(sql);
}

void SqliteStore::fail(std::string_view doing) const {
    const int code = sqlite3_extended_errcode(db_);
    throw StoreError("save store " + path_ + ": " + std::string(doing) + ": " + sqlite3_errmsg(db_), path_,
                     unreadableCode(code) ? StoreError::Cause::Unreadable : StoreError::Cause::Failed);
}

namespace {
// The only kinds the table's rule allows: every row written names one of them.
const char* kindName(size_t index) {
    static const char* const names[] = {"int", "float", "string"};
    return names[index];
}

// Binds one row's key, kind and value from parameter `first` on. SQLite copies
// nothing: the mirror outlives the statement's step.
void bindRow(sqlite3_stmt* s, int first, std::string_view key, const std::variant<int, float, std::string>& v) {
    sqlite3_bind_text(s, first, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(s, first + 1, kindName(v.index()), -1, SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&v)) {
        sqlite3_bind_int(s, first + 2, *i);
    } else if (const float* f = std::get_if<float>(&v)) {
        sqlite3_bind_double(s, first + 2, static_cast<double>(*f));
    } else {
        const auto& text = std::get<std::string>(v);
        sqlite3_bind_text(s, first + 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
}

std::string_view columnView(sqlite3_stmt* row, int column) {
    const unsigned char* text = sqlite3_column_text(row, column);
    const int len = sqlite3_column_bytes(row, column);
    return text ? std::string_view(reinterpret_cast<const char*>(text), static_cast<size_t>(len)) : std::string_view();
}
}  // namespace

void SqliteStore::readMirror() {
    sqlite3_stmt* raw = nullptr;
    // Sized once, for a full slot at least: growing the table row by row (the
    // first save into an empty store) rehashes it a dozen times.
    if (sqlite3_prepare_v2(db_, "SELECT count(*) FROM prefs", -1, &raw, nullptr) != SQLITE_OK) fail("read");
    {
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> count(raw, sqlite3_finalize);
        if (sqlite3_step(raw) != SQLITE_ROW) fail("read");
        mirror_.reserve(
            static_cast<size_t>(std::clamp<sqlite3_int64>(sqlite3_column_int64(raw, 0), kSlotRows, kMaxRows)));
    }
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs LIMIT ?1", -1, &raw, nullptr) != SQLITE_OK)
        fail("read");
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    sqlite3_stmt* all = statement.get();
    sqlite3_bind_int(all, 1, kMaxRows);
    int rc;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        const std::string_view kind = columnView(all, 1);
        Value value;
        if (kind == "int") {
            // A value written by another program may not fit; clamp rather than wrap.
            const sqlite3_int64 v = sqlite3_column_int64(all, 2);
            value = static_cast<int>(v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : v);
        } else if (kind == "float") {
            value = static_cast<float>(sqlite3_column_double(all, 2));
        } else if (kind == "string" && static_cast<size_t>(sqlite3_column_bytes(all, 2)) <= kMaxText) {
            value = std::string(columnView(all, 2));
        } else {
            continue;
        }
        mirror_.emplace(std::string(columnView(all, 0)), Entry{std::move(value)});
    }
    if (rc != SQLITE_DONE) fail("read");
}

void SqliteStore::write(std::string_view key, Value value) {
    auto held = mirror_.find(key);
    if (held != mirror_.end() && held->second.value == value) return;
    changed();
    if (depth_ > 0) {
        if (held == mirror_.end()) {
            held = mirror_.emplace(std::string(key), Entry{std::move(value), true}).first;
            touched_.push_back({&*held, std::nullopt});
            return;
        }
        if (!held->second.touched) {
            held->second.touched = true;
            touched_.push_back({&*held, std::move(held->second.value)});
        }
        held->second.value = std::move(value);
        return;
    }
    sqlite3_stmt* one = st_->find(1);
    if (!one) {
        if (sqlite3_prepare_v2(db_, upsertSql(1).c_str(), -1, &one, nullptr) != SQLITE_OK) fail("write");
        st_->keep(1, one);
    }
    {
        StatementUse use{one};
        bindRow(one, 1, key, value);
        if (sqlite3_step(one) != SQLITE_DONE) fail("write");
    }
    if (held != mirror_.end())
        held->second.value = std::move(value);
    else
        mirror_.emplace(std::string(key), Entry{std::move(value)});
}

namespace {
// Eight bytes of a key from `at` as a big-endian word, zero past its end.
uint64_t wordAt(std::string_view key, size_t at) {
    unsigned char bytes[8] = {};
    if (at < key.size()) std::memcpy(bytes, key.data() + at, std::min<size_t>(8, key.size() - at));
    uint64_t word = 0;
    for (unsigned char b : bytes) word = word << 8 | b;
    return word;
}
}  // namespace

void SqliteStore::writeTouched() {
    // In key order: the primary key's index takes sorted rows fastest. Most keys
    // of a slot differ within their first 24 bytes, so the sort compares those
    // as words rather than whole strings.
    struct SortKey {
        uint64_t word[3];
        const Rows::value_type* row;
    };
    std::vector<SortKey> order;
    order.reserve(touched_.size());
    for (const Touched& t : touched_) {
        const std::string_view key = t.row->first;
        order.push_back({{wordAt(key, 0), wordAt(key, 8), wordAt(key, 16)}, t.row});
    }
    std::sort(order.begin(), order.end(), [](const SortKey& a, const SortKey& b) {
        for (int w = 0; w < 3; ++w)
            if (a.word[w] != b.word[w]) return a.word[w] < b.word[w];
        // Equal so far (a long key, or one with zero bytes): the whole keys decide.
        return a.row->first < b.row->first;
    });

    for (size_t next = 0; next < order.size();) {
        const int count = static_cast<int>(std::min(order.size() - next, static_cast<size_t>(kBatchRows)));
        sqlite3_stmt* stmt = st_->find(count);
        if (!stmt) {
            if (sqlite3_prepare_v2(db_, upsertSql(count).c_str(), -1, &stmt, nullptr) != SQLITE_OK) fail("write");
            st_->keep(count, stmt);
        }
        StatementUse use{stmt};
        for (int r = 0; r < count; ++r) {
            const auto* row = order[next + static_cast<size_t>(r)].row;
            bindRow(stmt, r * 3 + 1, row->first, row->second.value);
        }
        if (sqlite3_step(stmt) != SQLITE_DONE) fail("write");
        next += static_cast<size_t>(count);
    }
}

void SqliteStore::undoTouched() {
    for (auto t = touched_.rbegin(); t != touched_.rend(); ++t) {
        if (t->before) {
            t->row->second.value = std::move(*t->before);
            t->row->second.touched = false;
        } else {
            mirror_.erase(t->row->first);
        }
    }
    touched_.clear();
}

void SqliteStore::endTransaction() {
    for (Touched& t : touched_) t.row->second.touched = false;
    touched_.clear();
    cleared_.reset();
    failed_ = false;
}

const SqliteStore::Value* SqliteStore::current(std::string_view key) const {
    auto it = mirror_.find(key);
    return it == mirror_.end() ? nullptr : &it->second.value;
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

uint64_t SqliteStore::revision() const {
    if (revision_ == 0) revision_ = nextRevision();
    return revision_;
}

void SqliteStore::deleteAll() {
    changed();
    if (depth_ == 0) {
        exec("DELETE FROM prefs");
        mirror_.clear();
        return;
    }
    // Writes earlier in the transaction had not reached the file yet: the
    // deletion replaces them, and a rollback brings back the mirror from before.
    if (!cleared_) {
        undoTouched();
        cleared_ = std::move(mirror_);
    } else {
        touched_.clear();
    }
    mirror_ = Rows();
}

void SqliteStore::begin() {
    if (depth_ == 0) {
        // Counted only once it holds: a begin refused by another connection's lock
        // leaves the store as it was, so later saves still reach the file.
        exec("BEGIN IMMEDIATE");
        endTransaction();
    }
    ++depth_;
}

void SqliteStore::commit() {
    if (depth_ == 0) return;
    if (--depth_ > 0) return;
    try {
        if (failed_)
            throw StoreError("save store " + path_ + ": an inner transaction was rolled back; nothing was written",
                             path_);
        if (cleared_) exec("DELETE FROM prefs");
        writeTouched();
        exec("COMMIT");
    } catch (const StoreError&) {
        // Whatever SQLite left open goes; the mirror goes back to what the file holds.
        changed();
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        if (cleared_) {
            mirror_ = std::move(*cleared_);
            touched_.clear();
        } else {
            undoTouched();
        }
        endTransaction();
        throw;
    }
    endTransaction();
}

void SqliteStore::rollback() {
    if (depth_ == 0) return;
    if (--depth_ > 0) {
        // SQLite has no nested rollback here: mark the outer transaction so its
        // commit refuses rather than writing half a save.
        failed_ = true;
        return;
    }
    changed();
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (cleared_) {
        mirror_ = std::move(*cleared_);
        touched_.clear();
    } else {
        undoTouched();
    }
    endTransaction();
}

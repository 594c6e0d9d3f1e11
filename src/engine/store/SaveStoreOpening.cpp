/*
 * Opens the save store and, if its file proves unreadable, starts again with a fresh one.
 * openSaveStore() gets a free name from unreadableName(), has moveAside() rename the file and its
 * companions, then opens the original path a second time. The move has to finish before that
 * second open, or SQLite would meet the old file or its leftover log again.
 */
#include "engine/store/SaveStoreOpening.h"

#include <cstdio>
#include <system_error>

#include "engine/core/Log.h"

namespace {
// SQLite's files beside a store: a journal or log left by a crash belongs to the
// store it was written for, and would be replayed into a fresh one.
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

// Appends to the whole name and keeps the extension: "a.db" with "-wal" gives "a.db-wal", the form
// SQLite uses.
std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    return std::filesystem::path(file.string() + std::string(suffix));
}

// The link itself is examined, not its target, so a dangling link also counts as taken. A leftover
// companion blocks a name too, since moving a new one there could replace it.
bool taken(const std::filesystem::path& candidate) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) return true;
    for (const char* companion : kCompanions)
        if (std::filesystem::exists(std::filesystem::symlink_status(withSuffix(candidate, companion), ec))) return true;
    return false;
}

void moveAside(const std::filesystem::path& file, const std::filesystem::path& aside) {
    std::error_code ec;
    // The store goes first: if this rename fails, nothing has moved yet.
    std::filesystem::rename(file, aside, ec);
    if (ec)
        throw StoreError("cannot move the unreadable save store " + file.string() + " aside to " + aside.string() +
                             ": " + ec.message(),
                         file.string());
    for (const char* companion : kCompanions) {
        const auto from = withSuffix(file, companion);
        if (!std::filesystem::exists(std::filesystem::symlink_status(from, ec))) continue;
        std::filesystem::rename(from, withSuffix(aside, companion), ec);
        if (ec)
            throw StoreError("cannot move " + from.string() + " aside with its store: " + ec.message(), file.string());
    }
}
}  // namespace

std::filesystem::path unreadableName(const std::filesystem::path& file, const LocalDateTime& when) {
    char date[32];
    std::snprintf(date, sizeof date, ".unreadable-%04d-%02d-%02d", when.year, when.month, when.day);
    const std::filesystem::path first = withSuffix(file, date);
    if (!taken(first)) return first;
    // Numbering starts at 2 because the plain dated name is the first; after 9999 it gives up and
    // throws.
    for (int n = 2; n < 10000; ++n) {
        const auto candidate = withSuffix(first, "." + std::to_string(n));
        if (!taken(candidate)) return candidate;
    }
    throw StoreError("no free name to move the unreadable save store " + file.string() + " aside", file.string());
}

OpenedSaveStore openSaveStore(const std::filesystem::path& file, const Clock& clock, int busyTimeoutMs) {
    OpenedSaveStore opened;
    try {
        // A failing SqliteStore constructor closes its connection before rethrowing, so the file
        // is no longer held open when it is renamed.
        opened.store = std::make_unique<SqliteStore>(file.string(), busyTimeoutMs);
        return opened;
    } catch (const StoreError& e) {
        if (!e.unreadable()) throw;
        debugLog(e.what());
    }
    const auto aside = unreadableName(file, clock.now());
    moveAside(file, aside);
    debugLog("the unreadable save store " + file.string() + " was moved to " + aside.string() +
             "; starting with an empty save");
    opened.notice.setAside = aside;
    // Outside the try block, so a second failure of whatever cause goes to the caller instead of
    // starting another move.
    opened.store = std::make_unique<SqliteStore>(file.string(), busyTimeoutMs);
    return opened;
}

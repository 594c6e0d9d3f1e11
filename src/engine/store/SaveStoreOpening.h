#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/store/SqliteStore.h"

// What the player is told once about the save store at start-up. The title shows
// it in its save window and clears it.
struct SaveStoreNotice {
    // Where an unreadable store file was moved; empty when nothing happened.
    std::filesystem::path setAside;
};

struct OpenedSaveStore {
    std::unique_ptr<SqliteStore> store;
    SaveStoreNotice notice;
};

// Opens the store file at start-up. A file SQLite cannot read (garbage, cut
// short) is moved aside, with its journal and log, under unreadableName() and an
// empty store starts in its place: the player's game goes on and the old file is
// kept for whoever can repair it. Any other failure (locked, read-only, a folder
// that cannot be written) throws StoreError and moves nothing.
OpenedSaveStore openSaveStore(const std::filesystem::path& file, const Clock& clock,
                              int busyTimeoutMs = SqliteStore::kBusyTimeoutMs);

// "<file>.unreadable-YYYY-MM-DD", or with ".2", ".3", ... when that name is
// taken: an earlier unreadable file is never overwritten.
std::filesystem::path unreadableName(const std::filesystem::path& file, const LocalDateTime& when);

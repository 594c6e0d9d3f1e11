#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SongMemoryBudget.h"

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Every clip of the game by name, and the numbered clip tables that screens index
// by sound number. Clip names are the file's path under the audio folder without
// its extension ("se/cursor", "bgm/village"); table names are the file's name in
// the folder "tables" ("field_se").
class AudioLibrary {
public:
    static constexpr size_t kMaxTableEntries = 1000;

    // Loads every effect (*.json) and song (*.mml) under `folder`, its subfolders
    // included, then the tables of `folder`/tables. Songs are read now and
    // rendered when first played, and again when played after the song memory
    // limit let them go. A bad file, or a table entry naming no clip, is
    // reported through contentError() and skipped (the entry is left empty).
    // Returns how many clips were loaded.
    int loadFolder(const std::filesystem::path& folder);

    // Adds or replaces one clip. A clip made on first use (a song) counts against
    // the song memory limit.
    void add(std::string name, AudioClipPtr clip);
    // nullptr for a name not loaded.
    AudioClipPtr clip(std::string_view name) const;
    bool contains(std::string_view name) const { return clip(name) != nullptr; }
    std::vector<std::string> names() const;

    void addTable(std::string name, std::vector<AudioClipPtr> clips);
    // nullptr for a table not loaded; entries may be empty (unused numbers).
    const std::vector<AudioClipPtr>* table(std::string_view name) const;
    std::vector<std::string> tableNames() const;

    // Rendered songs no one plays are let go, least recently used first, once
    // they add up to more than this many bytes (SongMemoryBudget).
    void setSongMemoryLimit(size_t bytes) { songBudget_->setLimit(bytes); }
    size_t songMemoryLimit() const { return songBudget_->limit(); }
    // Bytes of rendered song samples held now.
    size_t renderedSongBytes() const { return songBudget_->renderedBytes(); }

    void clear() {
        clips_.clear();
        tables_.clear();
    }

private:
    void loadTable(const std::filesystem::path& file, std::string name);

    std::map<std::string, AudioClipPtr, std::less<>> clips_;
    std::map<std::string, std::vector<AudioClipPtr>, std::less<>> tables_;
    std::shared_ptr<SongMemoryBudget> songBudget_ = std::make_shared<SongMemoryBudget>();
};

// The two file kinds alone, for tools and tests; both throw AudioContentError.
// A song is read at once and rendered when its samples are first asked for.
AudioClip loadEffectFile(const std::filesystem::path& file, std::string name);
AudioClip loadSongFile(const std::filesystem::path& file, std::string name);

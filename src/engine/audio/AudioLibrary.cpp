/*
 * Fills the library of named clips and numbered clip tables from a folder, and looks them up by
 * name. loadFolder sorts the files, makes the clips on several threads, then adds them on the
 * calling thread and reads the tables last. The file loaders throw AudioContentError for a bad
 * file, which loadFolder turns into a content error, so the other files still load. Each added
 * clip's sample store is also given to the song budget.
 */
#include "engine/audio/AudioLibrary.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioContentError.h"
#include "engine/audio/EffectSynth.h"
#include "engine/audio/MusicText.h"
#include "engine/audio/SongRenderer.h"
#include "engine/core/Log.h"

namespace {

constexpr uintmax_t kMaxEffectFileBytes = 64 * 1024;
constexpr uintmax_t kMaxTableFileBytes = 256 * 1024;
const std::filesystem::path kTablesFolder = "tables";
constexpr size_t kMaxLoadThreads = 8;

// The size is checked before the buffer is allocated, so an oversized file costs no memory. If
// fewer bytes arrive than the size promised, the text is cut to what was read.
std::string readBounded(const std::filesystem::path& file, uintmax_t limit) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) throw AudioContentError("cannot read the file: " + ec.message());
    if (size > limit) throw AudioContentError("file larger than " + std::to_string(limit) + " bytes");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AudioContentError("cannot open the file");
    std::string text(static_cast<size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

// Parse failures are rethrown as AudioContentError, the type that callers report as bad content.
nlohmann::json readJson(const std::filesystem::path& file, uintmax_t limit) {
    const std::string text = readBounded(file, limit);
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw AudioContentError(std::string("not valid JSON: ") + e.what());
    }
}

// Only the first folder below the root counts: "tables/field.json" is a table,
// "se/tables/field.json" is a clip.
bool isTableFile(const std::filesystem::path& relative) {
    auto it = relative.begin();
    return it != relative.end() && *it == kTablesFolder;
}

}  // namespace

AudioClip loadEffectFile(const std::filesystem::path& file, std::string name) {
    return synthesizeEffect(effectParamsFromJson(readJson(file, kMaxEffectFileBytes)), std::move(name));
}

// The text is parsed now, so syntax errors show up at load time; only the rendering is put off.
AudioClip loadSongFile(const std::filesystem::path& file, std::string name) {
    return deferSong(parseSong(readBounded(file, kMaxSongTextBytes)), std::move(name));
}

int AudioLibrary::loadFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // Stepping with increment(ec) reports a listing error through `ec` instead of throwing. Files
    // found before the error are still loaded.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const auto ext = it->path().extension();
        if (it->is_regular_file(ec) && (ext == ".json" || ext == ".mml")) files.push_back(it->path());
    }
    if (ec) contentError("audio: cannot list " + folder.string() + ": " + ec.message());
    // Directory order is unspecified; sorting makes the order of additions and error messages the
    // same on every run.
    std::sort(files.begin(), files.end());

    std::vector<std::filesystem::path> clipFiles;
    std::vector<std::filesystem::path> tableFiles;
    for (const auto& file : files) {
        if (!isTableFile(file.lexically_relative(folder)))
            clipFiles.push_back(file);
        else if (file.extension() == ".json")
            tableFiles.push_back(file);
    }

    // Effects are made now, side by side (files are independent); songs are only
    // read, and rendered when first played (and again when played after the song
    // memory limit let them go). Results are added and errors reported
    // in file order.
    std::vector<std::optional<AudioClip>> clips(clipFiles.size());
    // Each worker writes only to the index it claimed from `next`, so the two lists need no lock.
    // Their sizes must not change while threads run.
    std::vector<std::string> errors(clipFiles.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < clipFiles.size(); i = next++) {
            const auto& file = clipFiles[i];
            // The path below the folder without its extension: "se/cursor.json" becomes
            // "se/cursor". An .mml file of the same name sorts later and replaces the .json clip,
            // though both are counted as loaded.
            std::string name = file.lexically_relative(folder).replace_extension().generic_string();
            try {
                clips[i] = file.extension() == ".json" ? loadEffectFile(file, std::move(name))
                                                       : loadSongFile(file, std::move(name));
            } catch (const AudioContentError& e) {
                errors[i] = e.what();
            } catch (const std::exception& e) {
                // Other exceptions are caught too, because one leaving a thread's function would
                // end the program.
                errors[i] = std::string("cannot be rendered: ") + e.what();
            }
        }
    };
    // hardware_concurrency() may return 0, which the clamp raises to 1. The calling thread is one
    // of the workers, so 16 cores and 5 files start 4 threads, and 100 files start 7.
    const size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMaxLoadThreads);
    std::vector<std::thread> threads;
    for (size_t t = 1; t < std::min(workers, clipFiles.size()); ++t) threads.emplace_back(work);
    work();
    // The results may be read only after every worker has finished.
    for (auto& t : threads) t.join();

    int loaded = 0;
    for (size_t i = 0; i < clipFiles.size(); ++i) {
        if (clips[i]) {
            // Copied before the clip is moved from, as the move takes its name along.
            std::string name = clips[i]->name();
            add(std::move(name), std::make_shared<const AudioClip>(std::move(*clips[i])));
            ++loaded;
        } else {
            contentError("audio: " + clipFiles[i].generic_string() + ": " + errors[i]);
        }
    }
    // Tables come after all clips are added, because their entries are resolved to clips as they
    // are read. A table is named by its file name alone, without any subfolder.
    for (const auto& file : tableFiles) {
        try {
            loadTable(file, file.stem().string());
        } catch (const AudioContentError& e) {
            contentError("audio: " + file.generic_string() + ": " + e.what());
        }
    }
    return loaded;
}

// {"clips": [entry, ...]}; an entry is a clip name, null (an unused number) or
// {"clip": name or null, "use": "what it is for"}.
void AudioLibrary::loadTable(const std::filesystem::path& file, std::string name) {
    const nlohmann::json j = readJson(file, kMaxTableFileBytes);
    if (!j.is_object() || !j.contains("clips") || !j["clips"].is_array())
        throw AudioContentError("a table must be an object with an array \"clips\"");
    const nlohmann::json& entries = j["clips"];
    if (entries.size() > kMaxTableEntries)
        throw AudioContentError("more than " + std::to_string(kMaxTableEntries) + " clips");
    // Entries start out null, and a bad or unknown one stays so, keeping its place: in ["a", null,
    // "b"] the clip "b" is number 2 whatever happens to the others.
    std::vector<AudioClipPtr> clips(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const nlohmann::json* entry = &entries[i];
        // An object without "clip" yields no entry and is reported as an error, while "clip": null
        // is a legitimate unused number.
        if (entry->is_object()) entry = entry->contains("clip") ? &(*entry)["clip"] : nullptr;
        const std::string where = "clips[" + std::to_string(i) + "]";
        if (!entry || (!entry->is_null() && !entry->is_string())) {
            contentError("audio: " + file.generic_string() + ": " + where + ": expected a clip name or null");
            continue;
        }
        if (entry->is_null()) continue;
        const std::string& clipName = entry->get_ref<const std::string&>();
        clips[i] = clip(clipName);
        if (!clips[i]) contentError("audio: " + file.generic_string() + ": " + where + ": no clip \"" + clipName + "\"");
    }
    addTable(std::move(name), std::move(clips));
}

// Adding under a name already in use replaces the clip for later lookups; holders of the old
// pointer keep the old clip. Tracking must come before the clip is moved into the map.
void AudioLibrary::add(std::string name, AudioClipPtr clip) {
    if (clip) songBudget_->track(clip->sampleStore());
    clips_[std::move(name)] = std::move(clip);
}

AudioClipPtr AudioLibrary::clip(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> AudioLibrary::names() const {
    std::vector<std::string> out;
    out.reserve(clips_.size());
    for (const auto& [name, clip] : clips_) out.push_back(name);
    return out;
}

void AudioLibrary::addTable(std::string name, std::vector<AudioClipPtr> clips) {
    tables_[std::move(name)] = std::move(clips);
}

// Points at the library's own list, not a copy, so adding a table of the same name changes what it
// shows. An unknown name gives null, whereas a known but empty table gives an empty list.
const std::vector<AudioClipPtr>* AudioLibrary::table(std::string_view name) const {
    auto it = tables_.find(name);
    return it == tables_.end() ? nullptr : &it->second;
}

std::vector<std::string> AudioLibrary::tableNames() const {
    std::vector<std::string> out;
    for (const auto& [name, clips] : tables_) out.push_back(name);
    return out;
}

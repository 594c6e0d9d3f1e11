#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

// A folder of its own in the temporary directory, removed with everything in it
// when the test is done. `tag` names it, so a folder left by a crash says whose.
struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& tag) {
        std::string pattern = (std::filesystem::temp_directory_path() / ("luminata-" + tag + "-XXXXXX")).string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "data/DataProblems.h"

// Limits on one data file, far above any real content, so a broken or hostile
// file is refused before it can exhaust memory or the stack.
struct DataFileLimits {
    static constexpr std::uintmax_t maxBytes = 32u * 1024u * 1024u;
    static constexpr int maxDepth = 32;
};

// Reads and parses one data file. A file that is missing, too large, nested too
// deeply or not JSON adds a problem naming it and gives nullopt.
std::optional<nlohmann::json> parseDataFile(const std::filesystem::path& path, DataProblems& problems);

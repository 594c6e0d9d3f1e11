/*
 * Turns a file on disk into parsed JSON, or into one problem line and nullopt. The checks go from
 * cheap to costly: the size is compared with the limit before memory is set aside for the text,
 * and the nesting is measured on the raw text before the parser builds anything from it.
 */
#include "data/DataFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

namespace {
// Deepest nesting of arrays and objects, counted outside strings.
int nestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    // Brackets inside strings do not count, and an escaped quote does not end a string: {"a\"[":
    // 1} has depth 1.
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
        else if (c == ']' || c == '}') --depth;
    }
    return deepest;
}

// nlohmann prefixes its messages with "[json.exception.parse_error.101] ".
std::string plainParseMessage(std::string_view what) {
    // Cuts only when the text starts with '[', so a message without the prefix stays whole.
    if (auto close = what.find("] "); !what.empty() && what.front() == '[' && close != std::string_view::npos)
        what.remove_prefix(close + 2);
    return std::string(what);
}
}  // namespace

std::optional<nlohmann::json> parseDataFile(const std::filesystem::path& path, DataProblems& problems) {
    const std::string name = path.filename().string();
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        problems.add(name + ": cannot read the file (" + ec.message() + ")");
        return std::nullopt;
    }
    if (size > DataFileLimits::maxBytes) {
        // Shifting by 20 turns bytes into MiB: 33554432 gives 32.
        problems.add(name + ": file is larger than " + std::to_string(DataFileLimits::maxBytes >> 20) + " MiB");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    // A file that has shrunk since its size was taken fails here. An empty file passes, and the
    // parser then refuses it.
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(size))) {
        problems.add(name + ": cannot read the file");
        return std::nullopt;
    }
    if (nestingDepth(text) > DataFileLimits::maxDepth) {
        problems.add(name + ": nested deeper than " + std::to_string(DataFileLimits::maxDepth) + " levels");
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // syntax, and numbers out of range
        problems.add(name + ": not valid JSON: " + plainParseMessage(e.what()));
        return std::nullopt;
    }
}

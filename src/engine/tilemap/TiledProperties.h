#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

class LoadContext;

// Custom properties as the map editor writes them ([{"name", "type", "value"}, ...])
// turned into {name: value} in the shapes scene fields read:
//   int, float, bool, string as they are; a string holding a JSON array or object
//   becomes that array or object (vectors, lists); color "#AARRGGBB" -> "#RRGGBBAA";
//   file -> a content path ("art/x.svg"); object (an id) -> the object's name.
namespace tiled {

struct PropertyScope {
    std::filesystem::path baseDir;      // folder of the file the properties are in
    std::filesystem::path contentRoot;  // file properties are made relative to it
    const std::map<int, std::string>* objectNames = nullptr;
};

constexpr size_t kMaxProperties = 1024;

nlohmann::json readProperties(const nlohmann::json& list, const PropertyScope& scope, LoadContext& ctx);

// A path written relative to baseDir, as a path relative to the content root
// ("../art/a.png" from maps/ -> "art/a.png"). Empty when it leaves the content folder.
std::string contentPath(const std::filesystem::path& baseDir, const std::filesystem::path& contentRoot,
                        const std::string& written);

// Keys of untrusted editor JSON, with the fallback when absent or of another type.
std::string text(const nlohmann::json& o, const char* key, const std::string& fallback = {});
bool flag(const nlohmann::json& o, const char* key, bool fallback);
float real(const nlohmann::json& o, const char* key, float fallback);
// The object's class: "class" (newer editors) or "type" (older ones).
std::string className(const nlohmann::json& o);

// Reads an integer-valued key of a JSON object, with bounds; false when absent or bad.
bool intKey(const nlohmann::json& o, const char* key, long long min, long long max, long long& out);

}  // namespace tiled

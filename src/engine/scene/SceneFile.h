#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

class GameObject;
class LoadContext;

// The JSON scene format:
//   {"objects": [ OBJECT, ... ]}
//   OBJECT = {"name": "Canvas", "active": true, "position": [x, y, z], "rotation": deg,
//             "scale": [x, y, z], "components": [{"type": "Text", "text": "..."}, ...],
//             "children": [ OBJECT, ... ]}
// Every key but "name" is optional. Bad parts are reported and skipped.
// A scene file may also list {"include": ["scenes/Other.json", ...]}: the objects of
// those files (paths inside the content folder) join the same scene; a file that
// has includes of its own cannot be included.
namespace scenefile {
// Builds one object tree (not yet in any world).
std::unique_ptr<GameObject> buildObject(const nlohmann::json& description, LoadContext& ctx, int depth = 0);
// Adds every object of {"objects": [...]} to ctx's roots.
bool buildScene(const nlohmann::json& document, LoadContext& ctx, std::string& error);
// Adds the objects of the included files of an "include" list to ctx's roots.
void addIncludes(const nlohmann::json& list, LoadContext& ctx);
// Reads and parses a JSON file, with the parser's position on failure.
bool readJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error);
// The SceneFileLoader for .json scene files.
bool loadJsonScene(const std::filesystem::path& file, LoadContext& ctx, std::string& error);
}  // namespace scenefile

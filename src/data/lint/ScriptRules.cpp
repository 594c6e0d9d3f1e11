/*
 * Checks the event scripts stored in map objects against the names a script may refer to. Two
 * directory passes first gather the scene and map names; then each map is walked for its layer and
 * object names together with its scripts, and each script goes to lintScript with lookups over
 * both sets. Because of this order a script may name an object placed later in its map, or a map
 * that sorts after its own.
 */
#include "data/lint/ScriptRules.h"

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/scene/SceneFile.h"
#include "script/ScriptLint.h"
#include "script/ScriptText.h"

namespace {
using nlohmann::json;

// The game's own bounded reading; a file it refuses is reported by the load check.
std::optional<json> readJson(const std::filesystem::path& file) {
    json j;
    std::string error;
    if (!scenefile::readJsonFile(file, j, error)) return std::nullopt;
    return j;
}

// Names land in one flat set, whatever their nesting. The list passed in is depth 0, and lists
// nested deeper than 64 are ignored, which bounds the recursion.
void collectSceneNames(const json& objects, std::set<std::string>& names, int depth = 0) {
    if (!objects.is_array() || depth > 64) return;
    for (const auto& o : objects) {
        if (o.contains("name") && o["name"].is_string()) names.insert(o["name"].get<std::string>());
        if (o.contains("children")) collectSceneNames(o["children"], names, depth + 1);
    }
}

struct MapScript {
    std::string object;
    std::string field;
    std::vector<std::string> blocks;
};

// The scripts of one object: MessageNPC.message / startEvent as JSON lists,
// MessageNPC.script / startScript as one text.
void collectScripts(const json& object, std::vector<MapScript>& out) {
    if (!object.contains("properties") || !object["properties"].is_array()) return;
    const std::string name = object.value("name", "");
    for (const auto& p : object["properties"]) {
        const std::string prop = p.value("name", "");
        if (!p.contains("value") || !p["value"].is_string()) continue;
        const std::string value = p["value"].get<std::string>();
        if (prop == "MessageNPC.script" || prop == "MessageNPC.startScript") {
            out.push_back({name, prop, ScriptText::blocks(value)});
        } else if (prop == "MessageNPC.message" || prop == "MessageNPC.startEvent") {
            // With exceptions turned off, text that is not JSON gives a discarded value, which is
            // no array; the script is then stored with no blocks, as it is for an empty list.
            json list = json::parse(value, nullptr, false);
            MapScript script{name, prop, {}};
            if (list.is_array())
                for (const auto& b : list)
                    if (b.is_string()) script.blocks.push_back(b.get<std::string>());
            out.push_back(std::move(script));
        }
    }
}

// Fills names and scripts in one walk, descending into layers nested in other layers. A layer's
// own name counts as well as the names of its objects.
void walkLayers(const json& layers, std::set<std::string>& names, std::vector<MapScript>& scripts, int depth = 0) {
    if (!layers.is_array() || depth > 32) return;
    for (const auto& layer : layers) {
        if (layer.contains("name") && layer["name"].is_string()) names.insert(layer["name"].get<std::string>());
        if (layer.contains("layers")) walkLayers(layer["layers"], names, scripts, depth + 1);
        if (!layer.contains("objects") || !layer["objects"].is_array()) continue;
        for (const auto& o : layer["objects"]) {
            if (o.contains("name") && o["name"].is_string()) names.insert(o["name"].get<std::string>());
            collectScripts(o, scripts);
        }
    }
}
}  // namespace

void checkScriptRules(const std::filesystem::path& contentDir, LintReport& report) {
    std::set<std::string> scenes;
    std::set<std::string> fieldNames{"Player", "Main Camera", "Grid", "this"};
    std::error_code ec;
    for (std::filesystem::directory_iterator it(contentDir / "scenes", ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".json") continue;
        scenes.insert(it->path().stem().string());
        // Objects of the MainCamera scene can be named from every map, so they join the shared
        // names; other scenes give only their file name.
        if (it->path().stem() == "MainCamera")
            if (auto j = readJson(it->path()); j && j->contains("objects")) collectSceneNames((*j)["objects"], fieldNames);
    }
    std::vector<std::filesystem::path> maps;
    // Opening the folder successfully clears ec, so a missing scenes folder does not keep the maps
    // from being read.
    for (std::filesystem::directory_iterator it(contentDir / "maps", ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".tmj") continue;
        scenes.insert(it->path().stem().string());
        maps.push_back(it->path());
    }
    std::sort(maps.begin(), maps.end());
    for (const auto& map : maps) {
        auto j = readJson(map);
        if (!j) continue;  // the map loader reports broken maps
        // A fresh copy for each map: an object in one map must not satisfy a script in another.
        std::set<std::string> names = fieldNames;
        std::vector<MapScript> scripts;
        if (j->contains("layers")) walkLayers((*j)["layers"], names, scripts);
        // The lambdas refer to names and scenes directly, so lookups is good only within this pass
        // of the loop.
        const ScriptNames lookups{[&](std::string_view n) { return names.contains(std::string(n)); },
                                  [&](std::string_view s) { return scenes.contains(std::string(s)); }};
        for (const auto& script : scripts)
            for (const auto& problem : lintScript(script.blocks, lookups))
                report.add("maps/" + map.filename().string(), script.object + " " + script.field, problem);
    }
}

/*
 * Builds the scene and map files of a content folder in a temporary World and turns the problems
 * its scene manager lists into report lines. One World serves all the files, and each problem
 * loses its leading file name because the report line already starts with folder and file.
 */
#include "data/lint/SceneLoadRules.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/object/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/tilemap/TiledMap.h"

namespace {
namespace fs = std::filesystem;

std::vector<fs::path> filesIn(const fs::path& dir, const char* extension) {
    std::vector<fs::path> out;
    std::error_code ec;
    // A folder that cannot be opened sets ec, so the result is an empty list rather than an
    // exception.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == extension) out.push_back(it->path());
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

// "Village1.tmj: layer G: ..." or "/content/maps/Village1.tmj: ..." -> "layer G: ...".
std::string withoutFileName(std::string line, const fs::path& file) {
    for (const std::string& prefix : {file.string() + ": ", file.filename().string() + ": "})
        if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
    return line;
}
}  // namespace

void checkSceneLoads(const GameDatabases& db, const fs::path& contentDir, LintReport& report) {
    // The components a file names find the databases the game gives them.
    GameDatabases databases = db;
    // Declared after the database copy, so the World is destroyed before it.
    World world;
    world.makeCurrent();
    registerGameDatabases(world.services(), databases);
    world.scenes().setContentRoot(contentDir);
    installTiledMaps(world);
    for (const char* folder : {"scenes", "maps"}) {
        for (const fs::path& file : filesIn(contentDir / folder, folder == std::string("maps") ? ".tmj" : ".json")) {
            std::vector<std::string> problems;
            world.scenes().checkSceneFile(file, problems);
            const std::string name = std::string(folder) + "/" + file.filename().string();
            for (const auto& p : problems) report.add(name, "", withoutFileName(p, file));
        }
    }
}

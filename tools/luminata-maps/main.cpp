// luminata-maps: writes the field's tile pictures and tile sets, and the maps
// from their text plans (tools/luminata-maps/maps/*.txt).
//
//   luminata-maps build CONTENT_DIR PLAN_DIR
//       every tile set (art/tiles/*.svg, maps/*.tsj) and every plan's maps/<name>.tmj
//   luminata-maps shot PLAN OUT.tmj X Y [HALF_HEIGHT]
//       one map with a camera looking at world point (X, Y), to load alone and look at
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "MapPlan.h"
#include "MapWriter.h"
#include "TileCatalog.h"
#include "TileSetWriter.h"

namespace {
namespace fs = std::filesystem;

int usage() {
    std::fprintf(stderr,
                 "usage: luminata-maps build CONTENT_DIR PLAN_DIR\n"
                 "       luminata-maps shot PLAN OUT.tmj X Y [HALF_HEIGHT]\n");
    return 2;
}

// `content` is where figures' pictures are read and their animations written.
bool writeMap(const fs::path& planFile, const fs::path& out, const fs::path& content,
              const std::optional<CameraShot>& camera, std::set<std::string>* animationsWritten = nullptr) {
    MapPlan plan;
    std::string error, text;
    std::map<std::string, std::string> animations;
    if (!readMapPlan(planFile.string(), plan, error) || !writeMapText(plan, camera, content, text, animations, error)) {
        std::fprintf(stderr, "luminata-maps: %s: %s\n", planFile.filename().string().c_str(), error.c_str());
        return false;
    }
    bool ok = true;
    auto save = [&](const fs::path& to, const std::string& bytes) {
        std::error_code ec;
        fs::create_directories(to.parent_path(), ec);
        std::ofstream file(to, std::ios::binary);
        file << bytes;
        if (!file) {
            std::fprintf(stderr, "luminata-maps: cannot write %s\n", to.string().c_str());
            ok = false;
        }
    };
    save(out, text);
    for (auto& [path, json] : animations) {
        save(content / path, json);
        if (animationsWritten) animationsWritten->insert(path);
    }
    if (ok) std::printf("%s: %d x %d cells\n", out.string().c_str(), plan.width(), plan.height());
    return ok;
}

int build(const fs::path& content, const fs::path& plans) {
    bool ok = true;
    for (const TileSetDef& set : tileCatalog()) {
        std::string error;
        if (!writeTileSet(set, content, error)) {
            std::fprintf(stderr, "luminata-maps: %s\n", error.c_str());
            ok = false;
        }
    }
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(plans, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".txt") files.push_back(it->path());
    std::sort(files.begin(), files.end());
    std::set<std::string> animations;
    for (auto& f : files)
        ok = writeMap(f, content / "maps" / (f.stem().string() + ".tmj"), content, std::nullopt, &animations) && ok;
    // Figures no plan has any more leave no animation behind.
    if (ok)
        for (fs::directory_iterator it(content / "art/field/figures", ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (name.ends_with(".anim.json") && !animations.count("art/field/figures/" + name)) fs::remove(it->path(), ec);
        }
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "build") return build(args[1], args[2]);
    if ((args.size() == 5 || args.size() == 6) && args[0] == "shot") {
        CameraShot shot;
        char* end[3] = {nullptr, nullptr, nullptr};
        shot.x = std::strtof(args[3].c_str(), &end[0]);
        shot.y = std::strtof(args[4].c_str(), &end[1]);
        if (args.size() == 6) shot.halfHeight = std::strtof(args[5].c_str(), &end[2]);
        if (*end[0] || *end[1] || (end[2] && *end[2]) || !(shot.halfHeight > 0)) return usage();
        // The copy loads beside the tile sets, in a content folder's maps/.
        const fs::path out = fs::absolute(args[2]);
        return writeMap(args[1], out, out.parent_path().parent_path(), shot) ? 0 : 1;
    }
    return usage();
}

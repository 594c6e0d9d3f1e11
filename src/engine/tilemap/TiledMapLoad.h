#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/tilemap/TiledProperties.h"

class GameObject;
class LoadContext;
class Tile;
class TileSet;

// The state of one map load, shared by the layer and object readers.
namespace tiled {

struct MapLoad {
    LoadContext& ctx;
    std::filesystem::path dir;
    std::filesystem::path contentRoot;
    int tileWidth = 32;
    int tileHeight = 32;
    int originX = 0;
    int originY = 0;
    std::map<int, std::string> objectNames;  // editor object id -> name
    size_t objectCount = 0;                  // editor objects in every layer
    long long cells = 0;                     // tile cells read so far, every layer
    PropertyScope scope;

    struct GidRange {
        uint32_t first = 1;
        std::shared_ptr<TileSet> set;
    };
    std::vector<GidRange> sets;  // by first gid

    explicit MapLoad(LoadContext& c) : ctx(c) {}

    // The tile of a global tile id (flip bits stripped into flags), or nullptr.
    const Tile* tileOf(uint32_t gid, uint8_t& flags, std::shared_ptr<TileSet>* set = nullptr) const;
    // Editor pixels -> world units.
    float worldX(float px) const { return static_cast<float>(originX) + px / static_cast<float>(tileWidth); }
    float worldY(float py) const { return static_cast<float>(originY) - py / static_cast<float>(tileHeight); }
};

// Adds the components named by an object's class and properties (see content/maps/README.md).
// `reserved` properties are the loader's own and are skipped; `shapeFields` gives
// defaults for colliders named without a size.
void addComponents(GameObject& obj, const std::string& className, const nlohmann::json& properties,
                   const std::vector<std::string>& reserved, const nlohmann::json& shapeFields, LoadContext& ctx);

// Builds the object of one object layer with a child per editor object.
std::unique_ptr<GameObject> readObjectLayer(const nlohmann::json& layer, MapLoad& load);
// Records the names of every object (for object-reference properties) before any is built.
void collectObjectNames(const nlohmann::json& layers, MapLoad& load, int depth = 0);

}  // namespace tiled

#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "engine/tilemap/TiledProperties.h"

class LoadContext;
class TileSet;

// Tile sets in the map editor's JSON form (.tsj files, or sets embedded in a map).
//   Atlas sets (one "image" cut in a grid): tile n is named "<set name>_<n>".
//   Image collections (an "image" per tile): a tile is named after its picture's stem.
//   A tile property "name" overrides either.
// Per tile ("tiles": [{"id", "type"/"class", "properties", "objectgroup", "animation"}]):
//   class "RuleTile" or "ChildRuleTile" makes an auto-tile; its property "rules" holds
//   one rule a line (see RuleTile::parseRule). A tile with an int property "base" is a
//   variant of that rule tile; its property "overrides" holds lines "12 -> 40" that
//   swap output tiles. "solid" (bool) makes a tile block movement; rectangles and
//   ellipses drawn on a tile are its collision shapes (and make it solid).
namespace tiled {
std::shared_ptr<TileSet> readTileSet(const nlohmann::json& doc, const PropertyScope& scope, LoadContext& ctx);
std::shared_ptr<TileSet> loadTileSetFile(const std::filesystem::path& file, const std::filesystem::path& contentRoot,
                                         LoadContext& ctx);
}  // namespace tiled

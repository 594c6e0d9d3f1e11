#pragma once

#include <filesystem>
#include <string>

class LoadContext;
class World;

// Map scenes written in the map editor's JSON form (.tmj), orthogonal, with .tsj or
// embedded tile sets. A map becomes:
//   "Grid" (Grid component, plus components named in the map's properties) whose
//   children are the tile layers in layer order, each a Tilemap + TilemapRenderer
//   (+ TilemapCollider2D), named as the layer; a group of tile layers is one layer
//   with stacked depths.
//   One object per object layer, named as the layer, holding a GameObject per
//   editor object with the components its properties name.
// One tile is one world unit; editor pixels (x right, y down) become world units
// (x right, y up), so editor tile (col, row) is cell (col, -1 - row). Map properties
// "originX" / "originY" (cells) shift the whole map. The format is described for
// authors in content/maps/README.md.
namespace tiled {
// The SceneFileLoader for .tmj files.
bool loadMap(const std::filesystem::path& file, LoadContext& ctx, std::string& error);
}  // namespace tiled

// Lets "Scenes/<Name>" load content/maps/<Name>.tmj (after content/scenes/<Name>.json).
void installTiledMaps(World& world);

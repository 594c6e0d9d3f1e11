#pragma once

#include <optional>
#include <string>
#include <vector>

#include "BlobTerrain.h"

// Every tile set of the field, with its pictures and the layer each tile goes on.

// What one cell of a piece becomes on the map.
struct CellRole {
    std::string layer;  // "Ground3", "Object", "TopGround"; empty: the cell places nothing
    bool solid = false;
    std::string name;   // the tile's name for step sounds and terrain; empty: the set's own
};

// One thing a map plan can place: a single tile, a block of cells drawn as one
// picture (a house), or an auto-tiled terrain.
struct Piece {
    std::string key;
    int width = 1, height = 1;      // in cells
    int anchorX = 0, anchorY = 0;   // the cell of the block that the plan's character marks
    std::string svg;                // the whole block's picture (blocks and single tiles)
    std::vector<CellRole> roles;    // row-major, width x height
    std::optional<BlobLook> blob;   // terrain: every shape gets a picture, the whole one is placed
    std::string file;               // image-collection sets: picture file name without extension
    std::string image;              // image-collection sets: a drawn picture in the content folder, used as is
    std::string variantOf;          // terrain drawn differently that joins up with this other terrain
    bool once = false;              // stands once per plan character (a sign), not over its whole patch

    // Filled by the layout: tile ids, row-major for blocks, by shape for terrain.
    std::vector<int> ids;
};

struct TileSetDef {
    std::string name;               // also the atlas picture's name
    bool collection = false;        // one picture per tile instead of one atlas
    int columns = 16;
    int rows = 0;                   // filled by the layout (atlases)
    int tileCount = 0;
    std::vector<Piece> pieces;

    const Piece* find(const std::string& key) const;
};

// All sets, laid out (ids assigned). The order is stable, so ids never move
// unless a piece is added in front of others.
const std::vector<TileSetDef>& tileCatalog();
const TileSetDef* findTileSet(const std::string& name);

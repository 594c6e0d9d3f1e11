#pragma once

#include <filesystem>
#include <string>

#include "TileCatalog.h"

// Writes a set's pictures under content/art/tiles/ and its tile set file
// content/maps/<name>.tsj. Returns false with a reason when a file cannot be written.
bool writeTileSet(const TileSetDef& set, const std::filesystem::path& content, std::string& error);

// The picture path a tile set file names, relative to content/maps/.
std::string tilePicturePath(const std::string& file);

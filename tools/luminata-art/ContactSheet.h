#pragma once

#include <filesystem>
#include <string>
#include <vector>

// One picture on the contact sheet: an SVG file and the caption under it.
struct SheetEntry {
    std::filesystem::path svg;
    std::string caption;
};

// Rasterises every entry with the same SVG loader the game uses and writes one
// PNG grid. Returns false with the reason.
bool writeContactSheet(const std::vector<SheetEntry>& entries, const std::filesystem::path& png, int cell, int columns,
                       std::string& error);

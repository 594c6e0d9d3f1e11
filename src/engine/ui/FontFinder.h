#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Finds a font file with every glyph the game shows (kana, kanji, "★", "Ⅴ", "▶")
// at run time. LUMINATA_FONT names a file directly; otherwise the font folders are
// searched for the known Japanese fonts, best first.
struct FontSearch {
    std::optional<std::filesystem::path> found;
    std::string error;  // why nothing was found, naming the places searched
};

FontSearch findJapaneseFont();

// The same search over given folders and file names (tests use it).
FontSearch findFontIn(const std::vector<std::filesystem::path>& folders, const std::vector<std::string>& fileNames);

std::vector<std::filesystem::path> fontFolders();
const std::vector<std::string>& japaneseFontFileNames();

#pragma once

#include <string>
#include <string_view>

// Breaks `text` into lines no wider than `width` canvas units at `fontSize`,
// keeping its own line breaks. Widths are estimated (full-width characters one
// em, the rest a little over half), rich-text tags take no room, and closing
// punctuation stays at the end of its line rather than starting the next one.
// The menu's descriptions come from content of any length, and our texts do not
// wrap by themselves.
std::string wrapText(std::string_view text, int fontSize, float width);

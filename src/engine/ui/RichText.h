#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

// Inline markup of a text: <color=#rrggbb> (also '#rrggbb', "#rrggbb" and
// #rrggbbaa), </color>, <size=N>, </size>. Tags nest; a closing tag ends the
// innermost one of its kind. Anything else in angle brackets, and a closing tag
// with nothing open, is shown as written. "\n" breaks the line. A tag's alpha
// multiplies the base colour's alpha, so fading a text fades its coloured words.
struct RichSpan {
    std::string text;
    Color color;
    int size = 0;  // canvas units

    bool operator==(const RichSpan&) const = default;
};

struct RichLine {
    std::vector<RichSpan> spans;  // never holds an empty span
    int size = 0;                 // the size in effect where the line starts, for empty lines

    bool operator==(const RichLine&) const = default;
};

inline constexpr int kMaxRichTextSize = 512;
// Longer texts are cut here: a content string can never make the layout unbounded.
inline constexpr size_t kMaxRichTextBytes = 16 * 1024;

std::vector<RichLine> parseRichText(std::string_view text, Color baseColor, int baseSize);

// The text without its tags, as a state dump or a search would read it.
std::string stripRichText(std::string_view text);

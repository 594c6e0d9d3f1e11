#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec.h"
#include "engine/ui/RichText.h"

class FontLibrary;
class Sprite;
class TextCache;

// Where a text sits in its rectangle: vertical (upper, middle, lower) by
// horizontal (left, centre, right).
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

bool parseTextAnchor(std::string_view name, TextAnchor& out);

// One piece of a laid-out text: a cached picture and where its top-left corner
// goes, in pixels from the rectangle's centre (y down).
struct PlacedRun {
    const Sprite* picture = nullptr;
    Vec2 offset;
    Color color;
};

struct TextLayout {
    std::vector<PlacedRun> runs;
    Vec2 extent;  // pixels taken by all lines
};

// Lays out parsed lines in a box of `box` pixels, each span at its size times
// `pixelsPerUnit`. Lines break only where the text says; overlong lines overflow.
TextLayout layoutText(const std::vector<RichLine>& lines, float pixelsPerUnit, Vec2 box, TextAnchor anchor,
                      float lineSpacing, TextCache& cache, FontLibrary& fonts);

/*
 * Places styled lines in a box as pictures with offsets from the box's centre. The first pass
 * fetches a picture for each span and measures the lines, the second adds up the block, and the
 * third shifts each run by its line's alignment and baseline. Lines are not wrapped or clipped, so
 * a block larger than the box runs past it.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextCache.h"

bool parseTextAnchor(std::string_view name, TextAnchor& out) {
    static constexpr std::pair<std::string_view, TextAnchor> names[] = {
        {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight},
    };
    for (auto& [n, a] : names)
        if (n == name) {
            out = a;
            return true;
        }
    return false;
}

namespace {
// Rounds to a whole pixel size: 28 units at 1.5 pixels per unit ask for 42, within the limits of
// the font library.
int pixelSize(int units, float pixelsPerUnit) {
    return FontLibrary::clampSize(static_cast<int>(std::lround(static_cast<float>(units) * pixelsPerUnit)));
}
}  // namespace

TextLayout layoutText(const std::vector<RichLine>& lines, float pixelsPerUnit, Vec2 box, TextAnchor anchor,
                      float lineSpacing, TextCache& cache, FontLibrary& fonts) {
    struct Line {
        size_t firstRun = 0;
        float width = 0;
        float height = 0;
        float ascent = 0;
    };
    TextLayout out;
    std::vector<Line> placed;
    // Runs parallel to out.runs, one ascent per run.
    std::vector<int> runAscent;
    for (const RichLine& line : lines) {
        Line l;
        l.firstRun = out.runs.size();
        int tallest = pixelSize(line.size, pixelsPerUnit);
        // The line's own size counts only when it is empty; otherwise its largest span decides,
        // even if that is smaller.
        if (!line.spans.empty()) tallest = 0;
        for (const RichSpan& span : line.spans) {
            const int px = pixelSize(span.size, pixelsPerUnit);
            tallest = std::max(tallest, px);
            const Sprite* pic = cache.get(span.text, px);
            const float w = pic ? static_cast<float>(pic->pixelWidth()) : 0.0f;
            // A run without a picture is added as well, so that the indexes in firstRun and
            // runAscent keep matching.
            out.runs.push_back({pic, {l.width, 0}, span.color});
            runAscent.push_back(fonts.ascent(px));
            l.width += w;
            l.ascent = std::max(l.ascent, static_cast<float>(runAscent.back()));
        }
        l.height = static_cast<float>(fonts.lineSkip(tallest)) * lineSpacing;
        placed.push_back(l);
    }

    // With a line skip of 40 and a spacing of 1.5 each line takes 60; three make 180, less the 20
    // of extra space under the last, so the block is 160 high.
    float blockHeight = 0;
    float blockWidth = 0;
    for (const Line& l : placed) {
        blockHeight += l.height;
        blockWidth = std::max(blockWidth, l.width);
    }
    // A line's spacing beyond 1 adds space below it, so the last one ends at its glyphs.
    if (!placed.empty() && lineSpacing > 1.0f) blockHeight -= placed.back().height * (1.0f - 1.0f / lineSpacing);
    out.extent = {blockWidth, blockHeight};

    // Relies on the anchors being numbered row by row from the upper left: number 5 is row 1,
    // column 2, the middle right.
    const int row = static_cast<int>(anchor) / 3;
    const int column = static_cast<int>(anchor) % 3;
    // For a box 100 high and a block of 40, the top is at -50, -20 or 10 for the three rows.
    float top = -box.y * 0.5f;
    if (row == 1) top = -blockHeight * 0.5f;
    if (row == 2) top = box.y * 0.5f - blockHeight;

    for (size_t i = 0; i < placed.size(); ++i) {
        const Line& l = placed[i];
        float left = -box.x * 0.5f;
        if (column == 1) left = -l.width * 0.5f;
        if (column == 2) left = box.x * 0.5f - l.width;
        // A line's runs end where the next line's begin; an empty line has none but still moves
        // `top` down.
        const size_t end = i + 1 < placed.size() ? placed[i + 1].firstRun : out.runs.size();
        for (size_t r = l.firstRun; r < end; ++r) {
            PlacedRun& run = out.runs[r];
            // Baselines line up across sizes.
            run.offset = {std::round(left + run.offset.x), std::round(top + l.ascent - static_cast<float>(runAscent[r]))};
        }
        top += l.height;
    }
    // Runs without a picture can go only now that no index is needed any more.
    std::erase_if(out.runs, [](const PlacedRun& r) { return r.picture == nullptr; });
    return out;
}

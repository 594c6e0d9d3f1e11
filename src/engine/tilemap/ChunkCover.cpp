/*
 * Scans the picture in bands 16 pixel rows high, sorts each block by alpha alone and joins equal
 * neighbours into runs. A run that repeats one directly above extends that rectangle downwards;
 * any other non-empty run starts a new one. Bad sizes or null pixels give an empty cover.
 */
#include "engine/tilemap/ChunkCover.h"

#include <algorithm>

namespace {
enum class Block : uint8_t { Empty, Opaque, Mixed };

Block classify(const uint32_t* pixels, int pitch, int x0, int y0, int x1, int y1) {
    bool seen = false, clear = false;
    for (int y = y0; y < y1; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(pixels) + y * pitch);
        for (int x = x0; x < x1; ++x) {
            const uint32_t a = row[x] >> 24;
            // A partly transparent pixel sets both flags, so a single alpha of 128 settles the
            // block as Mixed.
            if (a != 0) seen = true;
            if (a != 255) clear = true;
            if (seen && clear) return Block::Mixed;
        }
    }
    return seen ? Block::Opaque : Block::Empty;
}
}  // namespace

ChunkCover coverOf(const uint32_t* pixels, int width, int height, int pitch) {
    ChunkCover cover;
    if (!pixels || width <= 0 || height <= 0) return cover;
    constexpr int B = ChunkCover::kBlock;
    // Rounds up to keep a partial last block: width 513 gives 33 columns, the last one pixel wide.
    const int columns = (width + B - 1) / B;
    // Runs of one kind along a band of blocks; a run just like one in the band above
    // makes that rectangle taller instead of starting a new one.
    struct Run {
        int x0, x1;
        Block kind;
        // An index into the list for this kind, because push_back may move the rectangles.
        size_t rect;
    };
    std::vector<Run> above, now;
    std::vector<Block> band(static_cast<size_t>(columns));
    for (int y0 = 0; y0 < height; y0 += B) {
        const int y1 = std::min(height, y0 + B);
        for (int c = 0; c < columns; ++c)
            band[static_cast<size_t>(c)] = classify(pixels, pitch, c * B, y0, std::min(width, (c + 1) * B), y1);
        now.clear();
        for (int c = 0; c < columns;) {
            const Block kind = band[static_cast<size_t>(c)];
            int e = c + 1;
            while (e < columns && band[static_cast<size_t>(e)] == kind) ++e;
            if (kind != Block::Empty) {
                const int x0 = c * B, x1 = std::min(width, e * B);
                auto& list = kind == Block::Opaque ? cover.opaque : cover.blended;
                auto same = std::find_if(above.begin(), above.end(),
                                         [&](const Run& r) { return r.x0 == x0 && r.x1 == x1 && r.kind == kind; });
                size_t index;
                if (same != above.end()) {
                    index = same->rect;
                    // Measured from the rectangle's top: begun at y 16 and met again in band 32 to
                    // 48, it becomes 32 high.
                    list[index].h = y1 - list[index].y;
                } else {
                    index = list.size();
                    list.push_back({x0, y0, x1 - x0, y1 - y0});
                }
                now.push_back({x0, x1, kind, index});
            }
            c = e;
        }
        // Only the band just finished is kept for matching, so a gap of one band ends a rectangle.
        std::swap(above, now);
    }
    return cover;
}

/*
 * Checks how coverOf splits a picture into rectangles to copy plain and rectangles to blend, going
 * by the alpha in the top byte of each pixel. One test runs a table of alpha patterns, compares
 * the rectangle counts, then holds the pixels against both lists. The other pins where a blended
 * area inside an opaque picture must land.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/tilemap/ChunkCover.h"

namespace {

using Alpha = std::function<uint32_t(int x, int y)>;

struct Case {
    const char* name;
    int width, height;
    Alpha alpha;
    size_t opaque, blended;  // rectangles expected
};

// Right and bottom edges are excluded, so two rectangles that touch do not both claim the pixels
// along their border.
bool inside(const SDL_Rect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

// Every pixel with any alpha is covered exactly once, and opaque rectangles hold
// only fully opaque pixels; transparent blocks are left out.
TEST(ChunkCover, CoversWhatShowsOnceAndCopiesOnlyOpaqueBlocksPlain) {
    // The counts follow from 16-pixel blocks, joined along a band and then down through bands with
    // the same runs. The clear pixel (17, 40) spoils the block x 16..31, y 32..47: the two bands
    // above give one opaque rectangle, its own band one on each side, the band below another, so 4
    // opaque and 1 blended.
    const Case cases[] = {
        {"empty", 40, 40, [](int, int) { return 0u; }, 0, 0},
        {"opaque", 841, 841, [](int, int) { return 255u; }, 1, 0},
        {"see-through", 50, 20, [](int, int) { return 128u; }, 0, 1},
        {"left opaque, right empty", 48, 33, [](int x, int) { return x < 20 ? 255u : 0u; }, 1, 1},
        {"one faint pixel", 100, 100, [](int x, int y) { return x == 99 && y == 99 ? 1u : 0u; }, 0, 1},
        {"one clear hole", 64, 64, [](int x, int y) { return x == 17 && y == 40 ? 0u : 255u; }, 4, 1},
        {"checker of blocks", 64, 64, [](int x, int y) { return ((x / 16 + y / 16) & 1) ? 255u : 0u; }, 8, 0},
        {"odd edge", 17, 17, [](int x, int y) { return x == 16 || y == 16 ? 255u : 0u; }, 2, 0},
        {"stripes", 32, 70, [](int x, int) { return x < 16 ? 255u : 200u; }, 1, 1},
    };
    for (const Case& k : cases) {
        std::vector<uint32_t> pixels(static_cast<size_t>(k.width) * k.height);
        for (int y = 0; y < k.height; ++y)
            for (int x = 0; x < k.width; ++x)
                pixels[static_cast<size_t>(y) * k.width + x] = (k.alpha(x, y) << 24) | 0x336699u;
        const ChunkCover c = coverOf(pixels.data(), k.width, k.height, k.width * 4);
        EXPECT_EQ(c.opaque.size(), k.opaque) << k.name;
        EXPECT_EQ(c.blended.size(), k.blended) << k.name;
        int faults = 0;
        // Stops at three faults per case, as a wrong cover of the 841 x 841 picture could report
        // some 700,000 pixels.
        for (int y = 0; y < k.height && faults < 3; ++y)
            for (int x = 0; x < k.width && faults < 3; ++x) {
                const uint32_t a = k.alpha(x, y);
                int inOpaque = 0, inBlended = 0;
                for (const SDL_Rect& r : c.opaque) inOpaque += inside(r, x, y);
                for (const SDL_Rect& r : c.blended) inBlended += inside(r, x, y);
                // A pixel of alpha 0 may lie in a blended rectangle, as x 20..31 does in the
                // half-empty case, but not in an opaque one.
                const bool ok = inOpaque + inBlended <= 1 && (a == 0 || inOpaque + inBlended == 1) &&
                                (inOpaque == 0 || a == 255);
                if (!ok) {
                    ++faults;
                    ADD_FAILURE() << k.name << ": pixel " << x << "," << y << " alpha " << a << " in " << inOpaque
                                  << " opaque and " << inBlended << " blended rectangles";
                }
            }
    }
}

TEST(ChunkCover, RowsOfTheSameRunsBecomeOneRectangle) {
    // A ground layer with a see-through pond in the middle: three rectangles, not one per band.
    const int w = 128, h = 128;
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, 0xff000000u);
    // The pond's edges are multiples of 16, so no block is mixed, and its four bands must join
    // into one.
    for (int y = 32; y < 96; ++y)
        for (int x = 48; x < 80; ++x) pixels[static_cast<size_t>(y) * w + x] = 0x80000000u;
    const ChunkCover c = coverOf(pixels.data(), w, h, w * 4);
    ASSERT_EQ(c.blended.size(), 1u);
    EXPECT_EQ(c.blended[0].x, 48);
    EXPECT_EQ(c.blended[0].y, 32);
    EXPECT_EQ(c.blended[0].w, 32);
    EXPECT_EQ(c.blended[0].h, 64);
    EXPECT_EQ(c.opaque.size(), 4u) << "above, left, right, below";
}

}  // namespace

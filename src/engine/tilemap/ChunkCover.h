#pragma once

#include <cstdint>
#include <vector>

#include <SDL_rect.h>

// Where a drawn chunk picture has anything to lay over the frame: blocks of
// kBlock x kBlock pixels that are fully transparent are left out, fully opaque ones
// can be copied without blending, the rest blend. Most of an upper tile layer is
// empty and a ground layer is opaque, and blending every pixel of every layer was
// most of a field frame.
struct ChunkCover {
    static constexpr int kBlock = 16;

    std::vector<SDL_Rect> opaque;   // alpha 255 throughout
    std::vector<SDL_Rect> blended;  // some pixels see-through
};

// `pixels` are ARGB8888 rows of `pitch` bytes. The rectangles do not overlap and
// together cover every pixel that is not fully transparent.
ChunkCover coverOf(const uint32_t* pixels, int width, int height, int pitch);

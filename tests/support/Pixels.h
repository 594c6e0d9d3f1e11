#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ostream>

#include "engine/render/RenderTarget.h"

// Reading back a software-rendered frame in drawing tests.

// The colour at target pixel (x, y), origin top-left.
inline SDL_Color pixelAt(SurfaceTarget& target, int x, int y) {
    SDL_RenderFlush(target.renderer());
    SDL_Surface* s = target.surface();
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    Uint32 value;
    std::memcpy(&value, row + x * 4, 4);
    SDL_Color c;
    SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// Anti-aliasing and blending move a channel by a few levels.
inline bool colourNear(SDL_Color c, int r, int g, int b, int tolerance = 6) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

inline std::ostream& operator<<(std::ostream& os, const SDL_Color& c) {
    return os << "rgb(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}

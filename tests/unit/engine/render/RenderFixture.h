#pragma once

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ostream>

#include "engine/core/Color.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/RenderTarget.h"

// A world whose content folder is the game's content, and helpers to read pixels
// of a software-rendered frame.
struct RenderFixture : ::testing::Test {
    World world;

    void SetUp() override { world.scenes().setContentRoot(LUMINATA_CONTENT_DIR); }

    GameObject* object(const char* name, Vec3 position = {}) {
        GameObject* o = world.createObject(name);
        o->setPosition(position);
        return o;
    }

    // The colour at target pixel (x, y), origin top-left.
    static SDL_Color pixel(SurfaceTarget& target, int x, int y) {
        SDL_RenderFlush(target.renderer());
        SDL_Surface* s = target.surface();
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        Uint32 value;
        std::memcpy(&value, row + x * 4, 4);
        SDL_Color c;
        SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

    static bool near(SDL_Color c, int r, int g, int b, int tolerance = 6) {
        return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
    }
};

inline std::ostream& operator<<(std::ostream& os, const SDL_Color& c) {
    return os << "rgb(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}

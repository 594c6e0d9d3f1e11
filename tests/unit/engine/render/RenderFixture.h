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
#include "support/Pixels.h"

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

    static SDL_Color pixel(SurfaceTarget& target, int x, int y) { return pixelAt(target, x, y); }
    static bool near(SDL_Color c, int r, int g, int b, int tolerance = 6) { return colourNear(c, r, g, b, tolerance); }
};

#pragma once

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

// A world with the game's content folder and helpers to build canvases and read
// pixels of a software-rendered frame. The screen size is restored after each test.
struct UiFixture : ::testing::Test {
    World world;

    void SetUp() override {
        world.scenes().setContentRoot(LUMINATA_CONTENT_DIR);
        Screen::setSize(Screen::kDesignWidth, Screen::kDesignHeight);
    }
    void TearDown() override { Screen::setSize(Screen::kDesignWidth, Screen::kDesignHeight); }

    Canvas& canvas(const char* name = "Canvas") {
        GameObject* o = world.createObject(name);
        return o->addComponent<Canvas>();
    }

    static GameObject* child(GameObject& parent, const char* name, Vec3 local, Vec2 size = {}, Vec3 scale = {1, 1, 1}) {
        GameObject* c = parent.addChild(std::make_unique<GameObject>(name));
        c->setLocalPosition(local);
        c->setLocalScale(scale);
        if (size.x > 0 || size.y > 0) setRectSize(*c, size);
        return c;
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

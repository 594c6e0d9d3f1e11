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
#include "support/Pixels.h"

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

    static SDL_Color pixel(SurfaceTarget& target, int x, int y) { return pixelAt(target, x, y); }
    static bool near(SDL_Color c, int r, int g, int b, int tolerance = 6) { return colourNear(c, r, g, b, tolerance); }
};

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldDrawer.h"
#include "engine/render/WorldRenderer.h"
#include "engine/scene/Scene.h"
#include "RenderFixture.h"
#include "engine/render/SpriteCache.h"
#include "support/CopyRecorder.h"

namespace {

using RenderSceneTest = RenderFixture;

// Sprites grown far past the screen, turned and mirrored or not, reach the renderer
// cut to the frame, and their middle still shows.
TEST_F(RenderSceneTest, SpritesGrownFarPastTheScreenAreCutToIt) {
    struct Grown {
        const char* what;
        float rotation;
        bool flipX;
    };
    const Grown cases[] = {{"upright", 0, false}, {"mirrored", 0, true}, {"turned", 20, false}};
    for (const Grown& c : cases) {
        World w;
        w.scenes().setContentRoot(LUMINATA_CONTENT_DIR);
        GameObject* cam = w.createObject("Main Camera");
        cam->setPosition({0, 0, -10});
        cam->addComponent<Camera>().orthographicSize = 7.375f;
        GameObject* big = w.createObject("big");
        big->setLocalScale({128, 128, 1});
        big->setRotation(c.rotation);
        auto& r = big->addComponent<SpriteRenderer>();
        r.sprite = loadSprite(w, "art/test/box.svg");
        ASSERT_NE(r.sprite, nullptr);
        r.flipX = c.flipX;
        SurfaceTarget target(Screen::kDesignWidth, Screen::kDesignHeight);
        CopyRecorder recorder;
        drawCameras(w, target);
        ASSERT_FALSE(recorder.copies.empty()) << c.what;
        EXPECT_EQ(recorder.oversized(target.width(), target.height()), 0) << c.what;
        const SDL_Color middle = pixel(target, 414, 737);
        EXPECT_FALSE(near(middle, 0x14, 0x17, 0x24, 4)) << c.what << ": the backdrop shows " << middle;
    }
}

// World SVG sprites are drawn at the size they are shown: one to one copies at any
// zoom, the picture's own size never rasterised when it is not shown, and a scale
// that changes every frame scales the last raster instead of making one a frame.
TEST_F(RenderSceneTest, SvgSpritesAreCopiedOneToOneAtTheSizeShown) {
    struct Zoom {
        float orthographicSize;
        float scale;
    };
    const Zoom cases[] = {{7.375f, 1}, {2.5f, 1}, {7.375f, 3.3f}, {1.1f, 0.7f}};
    for (const Zoom& k : cases) {
        World w;
        w.scenes().setContentRoot(LUMINATA_CONTENT_DIR);
        GameObject* cam = w.createObject("Main Camera");
        cam->setPosition({0, 0, -10});
        cam->addComponent<Camera>().orthographicSize = k.orthographicSize;
        GameObject* o = w.createObject("box");
        o->setLocalScale({k.scale, k.scale, 1});
        auto& r = o->addComponent<SpriteRenderer>();
        SpriteRequest odd;
        odd.pixelsPerUnit = 37;  // the picture's own size is never the size shown
        r.sprite = loadSprite(w, "art/test/box.svg", odd);
        ASSERT_NE(r.sprite, nullptr);
        SurfaceTarget target(Screen::kDesignWidth, Screen::kDesignHeight);
        CopyRecorder recorder;
        drawCameras(w, target);
        ASSERT_EQ(recorder.copies.size(), 1u) << k.orthographicSize;
        const auto& c = recorder.copies[0];
        EXPECT_EQ(static_cast<int>(c.dst.w), c.src.w) << "zoom " << k.orthographicSize << " scale " << k.scale;
        EXPECT_EQ(static_cast<int>(c.dst.h), c.src.h) << "zoom " << k.orthographicSize << " scale " << k.scale;
        EXPECT_FALSE(r.sprite->rasterised()) << "its own size is not what is shown";
        const SDL_Color middle = pixel(target, 414, 737);
        EXPECT_FALSE(near(middle, 0x14, 0x17, 0x24, 4)) << "the backdrop shows " << middle;

        const size_t pictures = SpriteCache::shared().size();
        for (int f = 1; f <= 30; ++f) {
            o->setLocalScale({k.scale * (1 + f * 0.01f), k.scale * (1 + f * 0.01f), 1});
            drawCameras(w, target);
        }
        EXPECT_EQ(SpriteCache::shared().size(), pictures) << "a growing sprite is scaled, not rasterised a frame";
        drawCameras(w, target);
        EXPECT_EQ(SpriteCache::shared().size(), pictures + 1) << "the size holds: drawn at it once";
    }
}

// The render test scene as the game would show it after 30 frames. The picture is
// written to $LUMINATA_SHOT_DIR (or the test temp folder) to be looked at.
TEST_F(RenderSceneTest, TestSceneDrawsSpritesAnimationAndLine) {
    resetContentErrorCount();
    ASSERT_NE(world.scenes().loadSceneNow("Scenes/RenderTest"), nullptr) << world.scenes().lastError();
    EXPECT_EQ(contentErrorCount(), 0);
    installWorldRenderer();
    SurfaceTarget target(Screen::kDesignWidth, Screen::kDesignHeight);
    for (int f = 1; f <= 30; ++f) world.stepFrame([&] { drawWorld(world, target); });

    const char* dir = std::getenv("LUMINATA_SHOT_DIR");
    const std::string file = std::string(dir ? dir : ::testing::TempDir().c_str()) + "/render-test.png";
    std::string error;
    EXPECT_TRUE(target.savePng(file, error)) << error;

    // 100 px per unit with the camera at the origin: world (x, y) is pixel (414 + 100x, 737.5 - 100y).
    auto at = [&](float x, float y) {
        return pixel(target, static_cast<int>(414 + 100 * x), static_cast<int>(737.5f - 100 * y));
    };
    // Box at (-2, 3): its top-left has the yellow corner, its lower-right the white dot.
    EXPECT_TRUE(near(at(-2.35f, 3.35f), 0xff, 0xd4, 0x3c, 10)) << at(-2.35f, 3.35f);
    EXPECT_TRUE(near(at(-1.8f, 3.3f), 0x3c, 0x6f, 0xd8, 10)) << at(-1.8f, 3.3f);
    // The tinted box (1.5 units) is flipped both ways: the yellow corner is at its
    // lower right, reddened and laid over the ground at 80 %; the other corner is blue.
    const SDL_Color corner = at(2.55f, 2.45f);
    EXPECT_GT(corner.r, 180) << corner;
    EXPECT_LT(corner.b, 60) << corner;
    const SDL_Color body = at(2.3f, 3.3f);
    EXPECT_GT(body.b, body.r) << body;
    EXPECT_LT(body.b, 0xd8 * 0.5f) << body;
    // The line's first point, in its orange.
    EXPECT_TRUE(near(at(-3, -2.5f), 0xff, 0xa0, 0x30, 10)) << at(-3, -2.5f);

    // Half a second of walking at 6 frames a second: the second frame shows after 10 frames.
    auto* animator = world.find("Figure")->getComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->currentClip(), "walk_right");
    EXPECT_EQ(world.find("Figure")->getComponent<SpriteRenderer>()->sprite, animator->currentSprite());
    EXPECT_NE(animator->currentSprite(), nullptr);
}

// Leaving a screen lets its big pictures go before the next one rasterises its
// own: the first draw after an unload lets go of every big SVG picture not yet
// drawn in that frame (what is still shown is rasterised again as it is drawn).
TEST_F(RenderSceneTest, AnUnloadLetsBigPicturesGoAtTheNextDraw) {
    installWorldRenderer();
    World w;
    w.scenes().setContentRoot(LUMINATA_CONTENT_DIR);
    Scene* goes = w.scenes().createScene("Goes");
    GameObject* cam = w.createObject("Main Camera");
    cam->setPosition({0, 0, -10});
    cam->addComponent<Camera>().orthographicSize = 7.375f;
    SpriteRequest big;
    big.rasterWidth = 256;
    big.rasterHeight = 256;  // 256 KiB of pixels: worth letting go
    const Sprite* left = loadSprite(w, "art/test/box.svg", big);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(left->surface(), nullptr);
    SurfaceTarget target(Screen::kDesignWidth, Screen::kDesignHeight);
    drawWorld(w, target);
    drawWorld(w, target);
    EXPECT_TRUE(left->rasterised()) << "nothing unloaded: an idle picture waits its turn";
    w.scenes().unloadSceneAsync(goes);
    w.scenes().processQueued();
    drawWorld(w, target);
    EXPECT_FALSE(left->rasterised()) << "after an unload it goes at once";
    ASSERT_NE(left->surface(), nullptr) << "and comes back when asked for";
}

}  // namespace

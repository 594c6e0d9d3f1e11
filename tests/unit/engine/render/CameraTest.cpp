/*
 * Checks how a camera maps world points to pixels, how the design shape is fitted to a screen, and
 * what drawing leaves in the frame. The mapping tests are arithmetic on one Camera, with screen y
 * growing upwards and z carrying the distance from the camera. The drawing tests paint a world
 * into a SurfaceTarget and compare single pixels, chosen away from edges where rounding could
 * decide the colour.
 */
#include <gtest/gtest.h>

#include "engine/render/AspectFit.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldDrawer.h"
#include "engine/render/WorldRenderer.h"
#include "RenderFixture.h"

namespace {

using CameraTest = RenderFixture;

void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, WorldAndScreenPointsMapThroughTheViewport) {
    GameObject* o = object("Main Camera", {10, -4, -10});
    Camera& cam = o->addComponent<Camera>();
    cam.orthographicSize = 5;
    const Vec2 screen{800, 1000};
    // Full viewport: 10 world units high over 1000 px, so 100 px per unit; width 8 units.
    expectNear(cam.worldToScreenPoint({10, -4, 0}, screen), {400, 500, 10});
    // This point is 4 units left of the camera and 5 below it, half the visible width and height,
    // so it lands in the corner (0, 0). The 10 is its distance from the camera at z = -10.
    expectNear(cam.worldToScreenPoint({6, -9, 0}, screen), {0, 0, 10});
    expectNear(cam.worldToScreenPoint({14, 1, 0}, screen), {800, 1000, 10});
    // The z passed in is that same distance: -10 + 10 puts the result on the plane z = 0.
    expectNear(cam.screenToWorldPoint({0, 1000, 10}, screen), {6, 1, 0});

    // A viewport on the upper half: the same world span is squeezed into it.
    cam.viewport = {0, 0.5f, 1, 0.5f};
    // The band is 800 x 500 pixels, so 10 world units now get 50 pixels each, and the bottom of
    // the view, y = -9, lands on pixel 500. Viewport points count within the band: its top edge
    // gives 1.
    EXPECT_NEAR(cam.aspect(screen), 800.0f / 500.0f, 1e-5f);
    expectNear(cam.worldToScreenPoint({10, -4, 0}, screen), {400, 750, 10});
    expectNear(cam.worldToScreenPoint({10, -9, 0}, screen), {400, 500, 10});
    expectNear(cam.worldToViewportPoint({10, 1, 0}, screen), {0.5f, 1.0f, 10});
}

TEST_F(CameraTest, ScreenToWorldUndoesWorldToScreen) {
    GameObject* o = object("cam", {-3.5f, 7.25f, -10});
    Camera& cam = o->addComponent<Camera>();
    cam.orthographicSize = 7.375f;
    cam.viewport = aspectFitViewport(1080, 2400);
    const Vec2 screen{1080, 2400};
    // The last point lies far off the screen and at another depth; the mapping must not clamp
    // either, or the way back would miss it.
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{-10.5f, 3.5f, 0}, Vec3{123.25f, -77.5f, 2}}) {
        const Vec3 s = cam.worldToScreenPoint(p, screen);
        expectNear(cam.screenToWorldPoint(s, screen), p);
    }
}

struct AspectCase {
    int width, height;
    Rect expected;
};

class AspectFitTest : public ::testing::TestWithParam<AspectCase> {};

TEST_P(AspectFitTest, KeepsTheDesignShapeCentred) {
    const AspectCase c = GetParam();
    const Rect v = aspectFitViewport(static_cast<float>(c.width), static_cast<float>(c.height));
    EXPECT_NEAR(v.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(v.width, c.expected.width, 1e-3f);
    EXPECT_NEAR(v.height, c.expected.height, 1e-3f);
    // What is left shows the design's height over width.
    EXPECT_NEAR((v.height * c.height) / (v.width * c.width), 1475.0f / 828.0f, 1e-3f);
}

// For 1080 x 2400 the full width needs a height of 1080 * 1475 / 828, about 1924 pixels. That is
// 0.80163 of 2400, and half of the remainder, 0.09918, goes to each bar.
INSTANTIATE_TEST_SUITE_P(
    Screens, AspectFitTest,
    ::testing::Values(
        // Taller phone: bars above and below, the band is about 0.80 of the height.
        AspectCase{1080, 2400, {0, 0.09918f, 1, 0.80163f}},
        // Tablet: bars left and right, the band is about 0.75 of the width.
        AspectCase{1536, 2048, {0.12576f, 0, 0.74847f, 1}},
        AspectCase{828, 1475, {0, 0, 1, 1}},
        AspectCase{1920, 1080, {0.34212f, 0, 0.31576f, 1}}));

TEST_F(CameraTest, FittedViewportLeavesBlackBarsAndDrawsItsBackground) {
    SurfaceTarget target(1080, 2400);
    Camera& cam = object("Main Camera", {0, 0, -10})->addComponent<Camera>();
    cam.viewport = aspectFitViewport(1080, 2400);
    cam.backgroundColor = {0, 0, 1, 1};
    drawCameras(world, target);
    // Samples are taken four pixels to either side of each edge, so rounding the edge by a pixel
    // does not matter.
    const int band = static_cast<int>(0.09918f * 2400);  // about 238 px of bar at each end
    EXPECT_TRUE(near(pixel(target, 540, band - 4), 0, 0, 0)) << pixel(target, 540, band - 4);
    EXPECT_TRUE(near(pixel(target, 540, band + 4), 0, 0, 255)) << pixel(target, 540, band + 4);
    EXPECT_TRUE(near(pixel(target, 540, 2400 - band + 4), 0, 0, 0));
    EXPECT_TRUE(near(pixel(target, 540, 2400 - band - 4), 0, 0, 255));
    EXPECT_TRUE(near(pixel(target, 2, 1200), 0, 0, 255));
}

TEST_F(CameraTest, CamerasDrawInDepthOrderAndMainIsTheNamedOne) {
    // The cameras are created in the order of depths 5, 0, -1, the reverse of the expected drawing
    // order, so creation order cannot pass for sorting.
    Camera& front = object("Overlay")->addComponent<Camera>();
    front.depth = 5;
    Camera& main = object("Main Camera")->addComponent<Camera>();
    main.depth = 0;
    Camera& back = object("Backdrop")->addComponent<Camera>();
    back.depth = -1;
    world.endOfFrame();
    const auto all = Camera::allCameras(world);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], &back);
    EXPECT_EQ(all[1], &main);
    EXPECT_EQ(all[2], &front);
    EXPECT_EQ(Camera::main(world), &main);

    // A later camera covering part of the screen paints over the earlier one there.
    SurfaceTarget target(100, 100);
    back.backgroundColor = {1, 0, 0, 1};
    // A disabled camera neither paints nor counts as the main one: with the named camera off,
    // main() gives the backdrop camera, the first of those still drawn.
    main.setEnabled(false);
    front.viewport = {0.5f, 0, 0.5f, 1};
    front.backgroundColor = {0, 1, 0, 1};
    drawCameras(world, target);
    EXPECT_TRUE(near(pixel(target, 25, 50), 255, 0, 0)) << pixel(target, 25, 50);
    EXPECT_TRUE(near(pixel(target, 75, 50), 0, 255, 0)) << pixel(target, 75, 50);
    EXPECT_EQ(Camera::main(world), &back);
}

// The frame is cleared once, by whoever paints it: nothing of the previous frame
// may survive, whatever the cameras cover.
TEST_F(CameraTest, EveryPixelOfTheLastFrameIsPaintedOver) {
    installWorldRenderer();
    struct Case {
        const char* name;
        bool camera;
        bool clearViewport;
        Rect viewport;
        int barY;  // a pixel row expected black (-1: none)
        SDL_Color inside;
    };
    // The backdrop's blue is a fraction from 0 to 1, turned here into the byte a pixel holds.
    const Uint8 bg = static_cast<Uint8>(std::lround(worldBackdrop().b * 255));
    // A camera that does not clear leaves black behind it, while the world's backdrop colour is
    // expected where there is no camera at all.
    const Case cases[] = {
        {"full clearing camera", true, true, {0, 0, 1, 1}, -1, {0, 0, 255, 255}},
        {"fitted camera", true, true, aspectFitViewport(1080, 2400), 20, {0, 0, 255, 255}},
        {"camera that does not clear", true, false, {0, 0, 1, 1}, -1, {0, 0, 0, 255}},
        {"clearing camera on the left half", true, true, {0, 0, 0.5f, 1}, -1, {0, 0, 255, 255}},
        {"no camera", false, false, {0, 0, 1, 1}, -1, {20, 23, bg, 255}},
    };
    for (const Case& k : cases) {
        // A new world for each case, so no camera is left over from the one before.
        World w;
        if (k.camera) {
            GameObject* o = w.createObject("Main Camera");
            o->setLocalPosition({0, 0, -10});
            Camera& cam = o->addComponent<Camera>();
            cam.viewport = k.viewport;
            cam.clearViewport = k.clearViewport;
            cam.backgroundColor = {0, 0, 1, 1};
        }
        w.endOfFrame();
        SurfaceTarget target(1080, 2400);
        // Magenta is a colour that none of the cases paints, so finding it later means that a
        // pixel was left over.
        target.clear({1, 0, 1, 1});  // the last frame
        drawWorld(w, target);
        int stale = 0;
        // The steps give 65 rows of 38 samples, spread over the bars, the bands and the half that
        // no camera covers, without reading all 2.6 million pixels.
        for (int y = 0; y < 2400; y += 37)
            for (int x = 0; x < 1080; x += 29)
                if (near(pixel(target, x, y), 255, 0, 255)) ++stale;
        EXPECT_EQ(stale, 0) << k.name;
        // The pixel (100, 1200) lies inside every viewport used here, the left half and the fitted
        // band included.
        EXPECT_TRUE(near(pixel(target, 100, 1200), k.inside.r, k.inside.g, k.inside.b, 2))
            << k.name << " " << pixel(target, 100, 1200);
        if (k.barY >= 0) EXPECT_TRUE(near(pixel(target, 540, k.barY), 0, 0, 0)) << k.name;
    }
}

}  // namespace

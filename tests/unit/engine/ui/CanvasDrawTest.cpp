#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/SpriteCache.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenFade.h"
#include "engine/ui/Text.h"
#include "UiFixture.h"
#include "support/CopyRecorder.h"

namespace {

using CanvasDraw = UiFixture;

TEST_F(CanvasDraw, ImageLandsWhereItsCanvasPositionSays) {
    Canvas& c = canvas();
    // Canvas (0, 0) is the screen centre; y grows upwards on the canvas and
    // downwards in target pixels.
    GameObject* box = child(c.gameObject(), "box", {-214, 437.5f, 0}, {100, 50});
    // The centre works out as 414 - 214 = 200 across and 737.5 - 437.5 = 300 down.
    box->addComponent<Image>().color = {1, 0, 0, 1};
    SurfaceTarget target(828, 1475);
    target.clear(Color::black());
    drawCanvases(world, target);
    // Centre at pixel (200, 300): it spans x 150..250, y 275..325.
    EXPECT_TRUE(near(pixel(target, 200, 300), 255, 0, 0)) << pixel(target, 200, 300);
    // Samples lie two or three pixels inside or outside an edge, so rounding at the edge itself
    // can't decide the result.
    EXPECT_TRUE(near(pixel(target, 152, 277), 255, 0, 0)) << pixel(target, 152, 277);
    EXPECT_TRUE(near(pixel(target, 147, 300), 0, 0, 0)) << "left of the box " << pixel(target, 147, 300);
    EXPECT_TRUE(near(pixel(target, 200, 328), 0, 0, 0)) << "below the box " << pixel(target, 200, 328);
}

// The opening's light: a 300 px picture grown 128 times is handed to the renderer
// cut to the frame, and still shows its bright middle.
TEST_F(CanvasDraw, AnImageGrownFarPastTheScreenIsCutToIt) {
    Canvas& c = canvas();
    GameObject* flash = child(c.gameObject(), "flash", {-454, 100, 0}, {300, 300}, {128, 89.6f, 1});
    flash->addComponent<Image>().sprite = loadSprite(world, "art/title/flash.svg");
    ASSERT_NE(flash->getComponent<Image>()->sprite, nullptr);
    SurfaceTarget target(828, 1475);
    target.clear(Color::black());
    CopyRecorder recorder;
    drawCanvases(world, target);
    ASSERT_FALSE(recorder.copies.empty());
    EXPECT_EQ(recorder.oversized(828, 1475), 0);
    EXPECT_TRUE(near(pixel(target, 414, 737), 255, 255, 255, 40)) << pixel(target, 414, 737);
}

TEST_F(CanvasDraw, ChildrenDrawOverParentsAndHiddenObjectsDoNot) {
    Canvas& c = canvas();
    GameObject* back = child(c.gameObject(), "back", {0, 0, 0}, {400, 400});
    back->addComponent<Image>().color = {0, 0, 1, 1};
    GameObject* front = child(*back, "front", {0, 0, 0}, {100, 100});
    front->addComponent<Image>().color = {0, 1, 0, 1};
    // As the last child at the same centre it would be drawn on top, so the middle would turn red
    // if inactive objects were not skipped.
    GameObject* hidden = child(*back, "hidden", {0, 0, 0}, {50, 50});
    hidden->addComponent<Image>().color = {1, 0, 0, 1};
    hidden->setActive(false);
    SurfaceTarget target(828, 1475);
    target.clear(Color::black());
    drawCanvases(world, target);
    EXPECT_TRUE(near(pixel(target, 414, 737), 0, 255, 0)) << pixel(target, 414, 737);
    // This is 137 pixels above the centre: beyond the front square's half height of 50, but within
    // the back one's 200.
    EXPECT_TRUE(near(pixel(target, 414, 600), 0, 0, 255)) << pixel(target, 414, 600);
}

TEST_F(CanvasDraw, HigherSortingOrderDrawsLaterWhateverTheSceneOrder) {
    Canvas& top = canvas("Top");
    // This canvas is created first, so drawing in creation order would leave it covered by the
    // blue one.
    top.sortingOrder = 5;
    child(top.gameObject(), "a", {0, 0, 0}, {100, 100})->addComponent<Image>().color = {1, 0, 0, 1};
    Canvas& under = canvas("Under");
    child(under.gameObject(), "b", {0, 0, 0}, {100, 100})->addComponent<Image>().color = {0, 0, 1, 1};
    SurfaceTarget target(828, 1475);
    drawCanvases(world, target);
    EXPECT_TRUE(near(pixel(target, 414, 737), 255, 0, 0)) << pixel(target, 414, 737);
}

TEST_F(CanvasDraw, FadeCoversEveryCanvas) {
    Canvas& c = canvas();
    // A high order, to show that the fade still comes out above it.
    c.sortingOrder = 50;
    child(c.gameObject(), "a", {0, 0, 0}, {100, 100})->addComponent<Image>().color = {1, 0, 0, 1};
    GameObject* fadeObject = world.createObject("FadeCanvas");
    ScreenFade& fade = fadeObject->addComponent<ScreenFade>();
    // No frame is stepped between this call and the drawing, so the cover has to be opaque at
    // once.
    fade.FadeIn(0, 0);
    SurfaceTarget target(828, 1475);
    drawCanvases(world, target);
    EXPECT_TRUE(near(pixel(target, 414, 737), 0, 0, 0)) << pixel(target, 414, 737);
}

TEST_F(CanvasDraw, TextDrawsItsGlyphsInsideItsRectangle) {
    Canvas& c = canvas();
    GameObject* label = child(c.gameObject(), "label", {0, 0, 0}, {400, 100});
    Text& t = label->addComponent<Text>();
    t.text = "ルミナータ★";
    t.fontSize = 60;
    t.alignment = TextAnchor::MiddleCenter;
    SurfaceTarget target(828, 1475);
    target.clear(Color::black());
    drawCanvases(world, target);
    int lit = 0, outside = 0;
    // SDL queues draw commands; flushing carries them out before the pixels are read.
    SDL_RenderFlush(target.renderer());
    // The rectangle covers x 214 to 614 and y 687.5 to 787.5. The scan reaches well past it on all
    // sides so that glyphs spilling over are counted too.
    for (int y = 600; y < 880; ++y)
        for (int x = 100; x < 728; ++x) {
            const SDL_Color p = pixel(target, x, y);
            // The condition chooses which of the two counters is incremented.
            if (p.r > 128) (x >= 214 && x < 614 && y >= 687 && y < 788 ? lit : outside)++;
        }
    EXPECT_GT(lit, 500) << "the glyphs are drawn";
    EXPECT_EQ(outside, 0) << "a centred one-line text stays inside its rectangle";
}

TEST_F(CanvasDraw, BarWithLeftPivotShrinksTowardsItsLeftEnd) {
    Canvas& c = canvas();
    GameObject* bar = child(c.gameObject(), "HPvar", {-200, 0, 0}, {400, 20});
    // The position now names the bar's left end, and scaling works around the pivot, so that end
    // stays put while the right one moves.
    bar->getComponent<RectTransform>()->pivot = {0, 0.5f};
    bar->addComponent<Image>().color = {0.3f, 1, 0.3f, 1};
    bar->setLocalScale({0.25f, 1, 1});  // a quarter of the HP left
    SurfaceTarget target(828, 1475);
    target.clear(Color::black());
    drawCanvases(world, target);
    // The bar starts at canvas x -200 (pixel 214) and now ends at pixel 314.
    EXPECT_TRUE(near(pixel(target, 216, 737), 77, 255, 77)) << pixel(target, 216, 737);
    // The 400 wide bar at scale 0.25 is 100 wide, from 214 to 314. The colour 77 is 0.3 * 255
    // rounded.
    EXPECT_TRUE(near(pixel(target, 311, 737), 77, 255, 77)) << pixel(target, 311, 737);
    EXPECT_TRUE(near(pixel(target, 318, 737), 0, 0, 0)) << pixel(target, 318, 737);
    const auto hit = bar->getComponent<Image>()->canvasHitRect();
    ASSERT_TRUE(hit);
    // The hit rectangle follows the pivot and the scale just as the drawing does.
    EXPECT_NEAR(hit->x, 214, 1e-3);
    EXPECT_NEAR(hit->width, 100, 1e-3);
}

TEST_F(CanvasDraw, CameraCanvasStaysInsideTheViewport) {
    Screen::setSize(1080, 2400);  // taller than the design: the camera has bars
    GameObject* camObject = world.createObject("Main Camera Battle");
    Camera& cam = camObject->addComponent<Camera>();
    // The height that keeps the design's proportions at full width, about 1923.9 pixels. That
    // leaves a bar of about 238 pixels above and below.
    const float viewH = 1080.0f * 1475.0f / 828.0f;
    // Viewport values are fractions of the screen: y is about 0.099 and the height about 0.802.
    cam.viewport = {0, (1 - viewH / 2400) / 2, 1, viewH / 2400};
    Canvas& c = canvas();
    c.camera = camObject;
    // Bigger than the canvas: only the viewport may show it.
    child(c.gameObject(), "cover", {0, 0, 0}, {2000, 3000})->addComponent<Image>().color = {1, 0, 0, 1};
    // A marker at the canvas's top-left corner.
    child(c.gameObject(), "corner", {-404, 727.5f, 0}, {20, 20})->addComponent<Image>().color = {0, 0, 1, 1};
    SurfaceTarget target(1080, 2400);
    target.clear(Color::black());
    drawCanvases(world, target);
    const int top = static_cast<int>((2400 - viewH) / 2);
    EXPECT_TRUE(near(pixel(target, 540, top - 3), 0, 0, 0)) << "bar above " << pixel(target, 540, top - 3);
    EXPECT_TRUE(near(pixel(target, 540, 2400 - top + 3), 0, 0, 0)) << "bar below";
    EXPECT_TRUE(near(pixel(target, 540, 1200), 255, 0, 0)) << pixel(target, 540, 1200);
    // The marker reaches exactly to the canvas corner. At 1080 / 828, about 1.3 pixels per unit,
    // it is some 26 pixels wide, so a point 6 pixels in is well inside it.
    EXPECT_TRUE(near(pixel(target, 6, top + 6), 0, 0, 255)) << "the canvas corner is the viewport corner "
                                                            << pixel(target, 6, top + 6);
}

// Pixels of the window's outline colour in a row or column, walking in from an edge.
int outlineRun(SurfaceTarget& t, int x, int y, int dx, int dy) {
    // The walk gives up after 40 steps, so it returns 0 when it meets no outline. Once a run has
    // started, the first pixel of another colour ends it, so the picture's interior is not
    // counted.
    int run = 0, steps = 0;
    while (steps++ < 40) {
        const SDL_Color p = UiFixture::pixel(t, x, y);
        if (p.b > 200 && p.r > 120) ++run;  // the pale edge colour, anti-aliased
        else if (run > 0) break;
        x += dx;
        y += dy;
    }
    return run;
}

TEST_F(CanvasDraw, SlicedFrameKeepsItsLineWeightWhenStretched) {
    Sprite* frame = loadSprite(world, "art/ui/window.svg");
    ASSERT_NE(frame, nullptr);
    Canvas& c = canvas();
    // 600 x 300 drawn 780 x 300: stretched across only.
    GameObject* sliced = child(c.gameObject(), "sliced", {0, 300, 0}, {780, 300});
    Image& a = sliced->addComponent<Image>();
    a.sprite = frame;
    a.border = {24, 24, 24, 24};
    GameObject* stretched = child(c.gameObject(), "stretched", {0, -300, 0}, {780, 300});
    stretched->addComponent<Image>().sprite = frame;
    SurfaceTarget target(828, 1475);
    target.clear(Color::black());
    drawCanvases(world, target);
    // Window centres at target y 437.5 and 1037.5; left edges at x 24.
    const int slicedLeft = outlineRun(target, 20, 437, 1, 0), slicedTop = outlineRun(target, 414, 283, 0, 1);
    const int stretchedLeft = outlineRun(target, 20, 1037, 1, 0), stretchedTop = outlineRun(target, 414, 883, 0, 1);
    ASSERT_GT(slicedTop, 0);
    RecordProperty("outline", std::to_string(slicedLeft) + " " + std::to_string(slicedTop) + " " +
                                  std::to_string(stretchedLeft) + " " + std::to_string(stretchedTop));
    EXPECT_NEAR(slicedLeft, slicedTop, 1) << "sliced: the sides are as thick as the top";
    // Drawn stretched, the picture is rasterised at the size shown, which keeps its
    // line weight but widens its rounded corners; sliced corners keep their shape.
    const auto cornerEnd = [&](int y) {
        int x = 24;
        while (x < 120 && !(pixel(target, x, y).b > 200 && pixel(target, x, y).r > 120)) ++x;
        return x;
    };
    const int slicedCorner = cornerEnd(289), stretchedCorner = cornerEnd(889);
    RecordProperty("corner", std::to_string(slicedCorner) + " " + std::to_string(stretchedCorner));
    EXPECT_GT(stretchedCorner, slicedCorner + 2) << "plain stretching widens the corners (the fault slicing fixes)";
}


// A sliced frame placed and sized between pixels: its nine pieces must meet with
// no row or column of the background showing through between them.
TEST_F(CanvasDraw, SlicedFrameBetweenPixelsShowsNoSeams) {
    struct Case {
        Vec3 centre;
        Vec2 size;
        float border;
    };
    const Case cases[] = {
        {{0.9f, 0.9f, 0}, {400.6f, 120.6f}, 24},   {{0.3f, -0.3f, 0}, {333.3f, 85.3f}, 20},
        {{-0.5f, 0.5f, 0}, {251.45f, 77.7f}, 18},  {{0.7f, 0.2f, 0}, {700.8f, 300.9f}, 24},
        {{10.25f, -7.75f, 0}, {96.5f, 64.5f}, 12}, {{0, 0, 0}, {400, 120}, 24},
    };
    for (const Case& k : cases) {
        World w;
        w.scenes().setContentRoot(LUMINATA_CONTENT_DIR);
        GameObject* root = w.createObject("Canvas");
        Canvas& c = root->addComponent<Canvas>();
        GameObject* o = child(c.gameObject(), "sliced", k.centre, k.size);
        Image& image = o->addComponent<Image>();
        image.sprite = loadSprite(w, "art/ui/window.svg");
        ASSERT_NE(image.sprite, nullptr);
        image.border = {k.border, k.border, k.border, k.border};
        SurfaceTarget target(828, 1475);
        target.clear(Color{1, 0, 1, 1});
        drawCanvases(w, target);
        const float left = 414 + k.centre.x - k.size.x / 2, top = 737.5f - k.centre.y - k.size.y / 2;
        const int midY = static_cast<int>(top + k.size.y / 2), midX = static_cast<int>(left + k.size.x / 2);
        int seams = 0;
        // The middle row and column, one pixel in from each end.
        for (int x = static_cast<int>(left) + 2; x < static_cast<int>(left + k.size.x) - 2; ++x)
            if (near(pixel(target, x, midY), 255, 0, 255, 2)) ++seams;
        for (int y = static_cast<int>(top) + 2; y < static_cast<int>(top + k.size.y) - 2; ++y)
            if (near(pixel(target, midX, y), 255, 0, 255, 2)) ++seams;
        EXPECT_EQ(seams, 0) << "centre " << k.centre.x << "," << k.centre.y << " size " << k.size.x << "x"
                            << k.size.y;
    }
}

// UI pictures are rasterised at the size they are shown and copied one to one: two
// images of one picture at one size share a raster, the picture's own size is never
// rasterised, and a size that changes every frame (a growing bar) does not make a
// picture per frame.
TEST_F(CanvasDraw, UiPicturesAreRasterisedOncePerSizeShown) {
    Canvas& c = canvas();
    SpriteRequest own;
    own.pixelsPerUnit = 77;  // a cache entry of this test's own (the cache is shared by the process)
    Sprite* frame = loadSprite(world, "art/ui/window.svg", own);
    ASSERT_NE(frame, nullptr);
    GameObject* a = child(c.gameObject(), "a", {-200, 300, 0}, {203, 61});
    GameObject* b = child(c.gameObject(), "b", {200, 300, 0}, {203, 61});
    GameObject* bar = child(c.gameObject(), "bar", {0, -300, 0}, {100, 40});
    for (GameObject* o : {a, b, bar}) o->addComponent<Image>().sprite = frame;
    SurfaceTarget target(828, 1475);
    const size_t before = SpriteCache::shared().size();
    drawCanvases(world, target);
    EXPECT_EQ(SpriteCache::shared().size(), before + 2) << "one raster for a and b, one for the bar";
    SpriteRequest shown = frame->request();
    shown.rasterWidth = 203;
    shown.rasterHeight = 61;
    const Sprite* exact = loadSprite(world, "art/ui/window.svg", shown);
    ASSERT_NE(exact, nullptr);
    EXPECT_TRUE(exact->rasterised()) << "drawn at exactly the size shown";
    EXPECT_FALSE(frame->rasterised()) << "the picture's own 600 x 300 is never drawn";

    const size_t still = SpriteCache::shared().size();
    for (int w = 101; w <= 164; ++w) {
        setRectSize(*bar, {static_cast<float>(w), 40});
        drawCanvases(world, target);
    }
    EXPECT_LE(SpriteCache::shared().size(), still + 64 / 8 + 1) << "a growing bar scales a stepped raster";
    drawCanvases(world, target);  // the size holds: drawn at it
    shown.rasterWidth = 164;
    shown.rasterHeight = 40;
    const Sprite* held = loadSprite(world, "art/ui/window.svg", shown);
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(held->rasterised());
}

// A tint that holds is put into the picture once and copied plain; it must look as
// the renderer's own tinting does (a level or two of rounding), and tints that keep
// changing must not pile up pictures or textures.
TEST_F(CanvasDraw, AHeldTintLooksLikeTheRenderersTint) {
    const Color tints[] = {{1, 1, 1, 0.55f}, {0.5f, 0.56f, 1, 1}, {0.2f, 0.9f, 0.4f, 0.3f}, {1, 0, 0, 1}};
    for (const Color& tint : tints) {
        Canvas& c = canvas();
        GameObject* held = child(c.gameObject(), "held", {-200, 0, 0}, {300, 300});
        GameObject* fading = child(c.gameObject(), "fading", {200, 0, 0}, {300, 300});
        for (GameObject* o : {held, fading}) o->addComponent<Image>().sprite = loadSprite(world, "art/player/pad_ring.svg");
        SurfaceTarget target(828, 1475);
        // The fading one reaches the same tint after changing every frame: the renderer tints it.
        for (int f = 0; f < 3; ++f) {
            held->getComponent<Image>()->color = tint;
            Color now = tint;
            now.a = tint.a * (0.9f + 0.05f * static_cast<float>(f));
            fading->getComponent<Image>()->color = f == 2 ? tint : now;
            target.clear({0.3f, 0.6f, 0.2f, 1});
            drawCanvases(world, target);
        }
        int worst = 0;
        for (int y = 587; y < 888; y += 3)
            for (int x = 64; x < 364; x += 3) {
                const SDL_Color a = pixel(target, x, y), b = pixel(target, x + 400, y);
                worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            }
        EXPECT_LE(worst, 3) << "tint " << tint.r << " " << tint.g << " " << tint.b << " " << tint.a;
        c.gameObject().setActive(false);
    }

    // Tints changing every frame, then each holding a while: textures stay few.
    Canvas& c = canvas();
    GameObject* o = child(c.gameObject(), "blinking", {0, 0, 0}, {300, 300});
    Image& image = o->addComponent<Image>();
    image.sprite = loadSprite(world, "art/player/pad_ring.svg");
    SurfaceTarget target(828, 1475);
    drawCanvases(world, target);
    const size_t textures = target.textureCount();
    for (int f = 0; f < 120; ++f) {
        image.color = {1, 1, 1, 0.2f + 0.005f * static_cast<float>(f / (f < 60 ? 1 : 4))};
        drawCanvases(world, target);
    }
    EXPECT_LE(target.textureCount(), textures + 1) << "one tinted picture at a time";
}

}  // namespace

/*
 * Checks the order in which renderers are painted and what then reaches the pixels. The sprite()
 * helper puts solid-coloured pictures into a temporary content folder and loads them; tests then
 * either read the sorted list through names() or draw to an off-screen target and sample it.
 * Colours are chosen so that a sampled pixel tells which sprite was painted last. Other tests
 * cover tint, flipping, pivot, scale, culling and repeatable output.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"
#include "RenderFixture.h"
#include "TempContent.h"

namespace {

struct DrawOrderTest : RenderFixture {
    TempContent content;
    // Sprites are loaded relative to the content root, so it has to be set before the first
    // sprite() call.
    void SetUp() override { world.scenes().setContentRoot(content.root()); }

    // The name serves both the object and its picture file, so sprites with different colours need
    // different names.
    SpriteRenderer& sprite(const char* name, Vec3 at, const char* fill, int order = 0) {
        SpriteRenderer& r = object(name, at)->addComponent<SpriteRenderer>();
        r.sprite = loadSprite(world, content.solidSvg(name, fill));
        r.sortingOrder = order;
        return r;
    }

    // Object names from the first painted to the last, so a later entry covers an earlier one.
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (Renderer* r : Renderer::inDrawingOrder(world)) out.push_back(r->gameObject().name());
        return out;
    }
};

TEST_F(DrawOrderTest, OrderIsSortingOrderThenHigherYFirstThenCreation) {
    sprite("top", {0, 3, 0}, "#ff0000");
    sprite("low", {0, -3, 0}, "#ff0000");
    sprite("overlay", {0, 9, 0}, "#ff0000", 2);
    sprite("ground", {0, -9, 0}, "#ff0000", -1);
    sprite("tieA", {1, 0, 0}, "#ff0000");
    sprite("tieB", {-1, 0, 0}, "#ff0000");
    // Ground and overlay go to the ends by sorting order, whatever their y. Among the zeros, y 3
    // comes first and -3 last, and the two at y 0 keep their creation order despite different x.
    EXPECT_EQ(names(), (std::vector<std::string>{"ground", "top", "tieA", "tieB", "low", "overlay"}));

    // Walking below another figure brings a figure to the front.
    world.find("top")->setPosition({0, -5, 0});
    // At y -5 top is now below low at -3, so it is painted after it, but overlay's sorting order
    // still puts that last.
    EXPECT_EQ(names(), (std::vector<std::string>{"ground", "tieA", "tieB", "low", "top", "overlay"}));
}

TEST_F(DrawOrderTest, CopiesAreNewerAndHiddenOrDisabledOnesAreLeftOut) {
    SpriteRenderer& a = sprite("a", {0, 0, 0}, "#ff0000");
    sprite("b", {0, 0, 0}, "#00ff00");
    // All three share one position, so creation order alone decides. The copy goes to the end, not
    // next to its original.
    GameObject* copy = world.instantiate(a.gameObject());
    copy->setName("a copy");
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "a copy"}));
    // One is hidden through its object and the other through its component. The copy was made
    // before a was disabled and is still drawn.
    world.find("b")->setActive(false);
    a.setEnabled(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"a copy"}));
}

TEST_F(DrawOrderTest, TheLaterRendererCoversTheEarlierOneOnScreen) {
    SurfaceTarget target(200, 200);
    Camera& cam = object("Main Camera", {0, 0, -10})->addComponent<Camera>();
    cam.orthographicSize = 1;  // 100 px per unit: a 100 px sprite is one unit
    // Red spans y -0.3 to 0.7 and blue -0.5 to 0.5, so both cover the centre pixel that is
    // sampled.
    SpriteRenderer& red = sprite("red", {0, 0.2f, 0}, "#ff0000");
    sprite("blue", {0, 0, 0}, "#0000ff");
    drawCameras(world, target);
    EXPECT_TRUE(near(pixel(target, 100, 100), 0, 0, 255)) << pixel(target, 100, 100);
    // Red is higher up (farther away) but with a greater sorting order it wins.
    red.sortingOrder = 1;
    drawCameras(world, target);
    EXPECT_TRUE(near(pixel(target, 100, 100), 255, 0, 0)) << pixel(target, 100, 100);
}

TEST_F(DrawOrderTest, TwoRunsOfTheSameSceneGiveTheSamePixels) {
    auto render = [&](World& w) {
        SurfaceTarget target(120, 120);
        drawCameras(w, target);
        // SDL may hold draw commands in a batch. Without the flush, the surface could be read
        // before they are carried out.
        SDL_RenderFlush(target.renderer());
        SDL_Surface* s = target.surface();
        // Takes whole rows by pitch, which may be longer than the visible width.
        return std::string(static_cast<const char*>(s->pixels), static_cast<size_t>(s->pitch) * s->h);
    };
    // Fills a world with twelve overlapping sprites that have three different y values, so four
    // share each one. An unstable sort would show up as different pixels.
    auto build = [&](World& w) {
        w.scenes().setContentRoot(content.root());
        w.createObject("Main Camera")->addComponent<Camera>().orthographicSize = 1.2f;
        const char* fills[] = {"#ff0000", "#00ff00", "#0000ff", "#ffff00"};
        for (int i = 0; i < 12; ++i) {
            GameObject* o = w.createObject("s" + std::to_string(i));
            o->setPosition({(i % 4) * 0.25f - 0.4f, (i % 3) * 0.1f, 0});  // many equal y: creation order decides
            auto& r = o->addComponent<SpriteRenderer>();
            r.sprite = loadSprite(w, content.solidSvg("c" + std::to_string(i % 4), fills[i % 4], 40, 40));
        }
    };
    build(world);
    // A second world in the same process has its objects at other addresses, so an order that hung
    // on pointers could differ here.
    World other;
    build(other);
    EXPECT_EQ(render(world), render(other));
}

TEST_F(DrawOrderTest, TintFlipAndAlphaReachThePixels) {
    SurfaceTarget target(200, 200);
    object("Main Camera", {0, 0, -10})->addComponent<Camera>().orthographicSize = 1;
    // Left half red, right half green: a flip swaps the halves on screen.
    const std::string path = content.write(
        "art/halves.svg",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\"><rect width=\"50\" height=\"100\" "
        "fill=\"#ff0000\"/><rect x=\"50\" width=\"50\" height=\"100\" fill=\"#00ff00\"/></svg>");
    SpriteRenderer& r = object("halves")->addComponent<SpriteRenderer>();
    r.sprite = loadSprite(world, path);
    drawCameras(world, target);
    // The sprite covers x 50 to 150 on the target, so 70 falls in its left half and 130 in its
    // right.
    EXPECT_TRUE(near(pixel(target, 70, 100), 255, 0, 0));
    EXPECT_TRUE(near(pixel(target, 130, 100), 0, 255, 0));
    r.flipX = true;
    drawCameras(world, target);
    EXPECT_TRUE(near(pixel(target, 70, 100), 0, 255, 0));
    EXPECT_TRUE(near(pixel(target, 130, 100), 255, 0, 0));
    r.color = {0.5f, 1, 1, 1};  // tint halves the red
    // Undone so that x 70 shows the red half again for the tint.
    r.flipX = false;
    drawCameras(world, target);
    EXPECT_TRUE(near(pixel(target, 70, 100), 128, 0, 0, 3)) << pixel(target, 70, 100);
    r.color = {1, 1, 1, 0.5f};  // half transparent over the camera background
    Camera& cam = *Camera::main(world);
    // Black behind half-transparent red gives 255 * 0.5, about 128. Another background would add
    // its own colour to the sample.
    cam.backgroundColor = {0, 0, 0, 1};
    drawCameras(world, target);
    EXPECT_TRUE(near(pixel(target, 70, 100), 128, 0, 0, 3)) << pixel(target, 70, 100);
}

TEST_F(DrawOrderTest, PivotAndScalePlaceTheSprite) {
    SpriteRequest feet;
    // The pivot is the middle of the bottom edge, so the object's position marks the feet.
    feet.pivot = {0.5f, 0};
    feet.pixelsPerUnit = 50;  // a 100 px picture is 2 units
    SpriteRenderer& r = object("figure", {1, -1, 0})->addComponent<SpriteRenderer>();
    r.sprite = loadSprite(world, content.solidSvg("figure", "#ffffff"), feet);
    r.gameObject().setLocalScale({1.5f, 0.5f, 1});
    const Rect placed = r.worldRect();
    // Scaled, the 2-unit picture is 3 wide and 1 high. Half the width lies left of x 1, which puts
    // the left edge at -0.5, while the bottom stays at the pivot's y of -1.
    EXPECT_FLOAT_EQ(placed.x, 1 - 1.5f);
    EXPECT_FLOAT_EQ(placed.y, -1);
    EXPECT_FLOAT_EQ(placed.width, 3);
    EXPECT_FLOAT_EQ(placed.height, 1);
    // Flipped vertically the picture hangs down from its feet.
    r.flipY = true;
    // The flip turns the picture about its pivot, so it now spans y -2 to -1 and the lower edge
    // moves.
    EXPECT_FLOAT_EQ(r.worldRect().y, -2);
}

TEST_F(DrawOrderTest, CamerasSkipRenderersOutOfViewAndOfOtherLayers) {
    SurfaceTarget target(100, 100);
    Camera& cam = object("Main Camera")->addComponent<Camera>();
    cam.orthographicSize = 1;
    cam.backgroundColor = {0, 0, 0, 1};
    SpriteRenderer& r = sprite("s", {0, 0, 0}, "#ffffff");
    r.layer = 3;
    // The mask has one bit per layer. This one has every bit set except bit 3, the sprite's layer.
    cam.cullingMask = ~(1 << 3);
    drawCameras(world, target);
    EXPECT_TRUE(near(pixel(target, 50, 50), 0, 0, 0));
    cam.cullingMask = 1 << 3;
    drawCameras(world, target);
    EXPECT_TRUE(near(pixel(target, 50, 50), 255, 255, 255));
    EXPECT_TRUE(overlaps(*r.worldBounds(), cam.view(100, 100).worldRect()));
    // The view spans x -1 to 1 and the sprite is 1 unit wide, so at x 5 it starts at 4.5, well
    // outside.
    r.gameObject().setPosition({5, 0, 0});
    EXPECT_FALSE(overlaps(*r.worldBounds(), cam.view(100, 100).worldRect()));
}

}  // namespace

/*
 * Checks the conversion from screen points to an object's local space, with and without a camera,
 * and that hit rectangles agree with it. Screen points count from the bottom left, while a canvas
 * has its origin in the middle, so on the design screen the two differ by (414, 737.5). Nested
 * objects then undo their own position and scale, and a camera adds its view size and viewport.
 * Each test builds a small hierarchy and compares against coordinates worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/input/InputScriptPlayer.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasPoint.h"
#include "engine/ui/Image.h"
#include "UiFixture.h"

namespace {

using CanvasPoint = UiFixture;

void expectNear(Vec2 got, Vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
}

TEST_F(CanvasPoint, WithoutCameraTheCanvasCentreIsTheScreenCentre) {
    Canvas& c = canvas();
    GameObject& root = c.gameObject();
    expectNear(screenPointToLocal(root, {414, 737.5f}, nullptr), {0, 0}, "centre");
    expectNear(screenPointToLocal(root, {0, 0}, nullptr), {-414, -737.5f}, "bottom-left");
    expectNear(screenPointToLocal(root, {828, 1475}, nullptr), {414, 737.5f}, "top-right");
    // The field's canvas units are this plus (414, 737.5): a pointer at (100, 300).
    const Vec2 local = screenPointToLocal(root, {100, 300}, nullptr);
    expectNear(local + Vec2{414, 737.5f}, {100, 300}, "canvas units");
}

TEST_F(CanvasPoint, WithoutCameraFollowsTheScreenSize) {
    Screen::setSize(414, 1475);  // half as wide: a canvas unit is half a pixel across
    Canvas& c = canvas();
    // The point is 50 pixels right of the centre, and 50 / 0.5 = 100 units. The height is
    // unchanged, so 100 pixels up stay 100 units.
    expectNear(screenPointToLocal(c.gameObject(), {207 + 50, 737.5f + 100}, nullptr), {100, 100}, "scaled");
    EXPECT_NEAR(c.gameObject().position().x, 207, 1e-3) << "the canvas object sits at the screen centre in pixels";
}

TEST_F(CanvasPoint, IntoANestedScaledObject) {
    Canvas& c = canvas();
    GameObject* window = child(c.gameObject(), "window", {100, -200, 0}, {}, {0.5f, 0.5f, 1});
    GameObject* button = child(*window, "button", {40, 20, 0});
    // Screen (414 + 100 + 0.5 * 40, 737.5 - 200 + 0.5 * 20) is the button's origin.
    expectNear(screenPointToLocal(*button, {534, 547.5f}, nullptr), {0, 0}, "button origin");
    // The window's origin is at (514, 537.5) on screen. The point is (20, 10) away from it, and
    // dividing by the scale of 0.5 gives (40, 20).
    expectNear(screenPointToLocal(*window, {534, 547.5f}, nullptr), {40, 20}, "in the window's space");
}

TEST_F(CanvasPoint, ThroughACameraTheCanvasFillsItsView) {
    GameObject* camObject = world.createObject("Main Camera Battle");
    camObject->setPosition({10, 5, -10});
    Camera& cam = camObject->addComponent<Camera>();
    cam.orthographicSize = 7.375f;  // 14.75 units tall: 100 canvas units per world unit
    Canvas& c = canvas();
    c.camera = camObject;
    // Brings the canvas in line with its new camera before its position and scale are read
    // straight from the object.
    c.refreshPlacement();
    GameObject& root = c.gameObject();
    EXPECT_NEAR(root.position().x, 10, 1e-3) << "the canvas is centred on the camera";
    EXPECT_NEAR(root.lossyScale().y, 0.01f, 1e-6);
    expectNear(screenPointToLocal(root, {414, 737.5f}, &cam), {0, 0}, "centre");
    expectNear(screenPointToLocal(root, {0, 0}, &cam), {-414, -737.5f}, "bottom-left");
    // The camera's own position cancels out: (614 - 414, 837.5 - 737.5) is (200, 100), as without
    // a camera.
    expectNear(screenPointToLocal(root, {614, 837.5f}, &cam), {200, 100}, "off centre");
}

TEST_F(CanvasPoint, ThroughACameraWithBarsOnlyItsViewportCounts) {
    Screen::setSize(1080, 2400);  // taller than the design: bars above and below
    GameObject* camObject = world.createObject("cam");
    Camera& cam = camObject->addComponent<Camera>();
    const float design = 1475.0f / 828.0f;
    const float viewH = 1080 * design;  // pixels of the viewport, centred
    // The viewport is given in fractions of the screen, so the pixel height is divided by 2400 and
    // the rest is split evenly between the two bars.
    cam.viewport = {0, (1 - viewH / 2400) / 2, 1, viewH / 2400};
    Canvas& c = canvas();
    c.camera = camObject;
    const float bottom = (2400 - viewH) / 2;
    // The canvas corner belongs to the viewport's corner, about 238 pixels up, and not to the
    // corner of the screen.
    expectNear(screenPointToLocal(c.gameObject(), {0, bottom}, &cam), {-414, -737.5f}, "viewport corner");
    expectNear(screenPointToLocal(c.gameObject(), {540, 1200}, &cam), {0, 0}, "screen centre");
}

TEST_F(CanvasPoint, HitRectangleAndConversionAgree) {
    // A tap at the centre of an element's hit rectangle, converted back, lands on
    // the element: what the input script taps is what the game tests.
    Canvas& c = canvas();
    // The uneven scale makes the two axes distinguishable: 200 * 0.5 = 100 wide and 80 * 2 = 160
    // high.
    GameObject* window = child(c.gameObject(), "window", {-100, 300, 0}, {}, {0.5f, 2, 1});
    GameObject* button = child(*window, "button", {60, -40, 0}, {200, 80});
    button->addComponent<Image>();
    const auto hit = button->getComponent<Image>()->canvasHitRect();
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->width, 100, 1e-3);
    EXPECT_NEAR(hit->height, 160, 1e-3);
    const Vec2 screen = canvasToScreen(hit->center());
    expectNear(screenPointToLocal(*button, screen, nullptr), {0, 0}, "tap lands on the button's centre");
}

TEST_F(CanvasPoint, NoHitRectangleWithoutSizeOrOffCanvas) {
    Canvas& c = canvas();
    // No size is passed here, so there is no area that could be hit.
    GameObject* sizeless = child(c.gameObject(), "sizeless", {0, 0, 0});
    EXPECT_FALSE(sizeless->addComponent<Image>().canvasHitRect());
    GameObject* loose = world.createObject("loose");
    // This one has a size but no canvas above it, so its rectangle has nothing to be measured
    // against.
    setRectSize(*loose, {10, 10});
    EXPECT_FALSE(loose->addComponent<Image>().canvasHitRect());
}

}  // namespace

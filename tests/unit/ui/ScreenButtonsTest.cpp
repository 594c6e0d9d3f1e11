/*
 * Checks how a button's rectangle is worked out and how a group of buttons turns a held and
 * released pointer into a selection. A rectangle is centred on the button's position, and parent
 * scales shrink or enlarge both its offset and its size. The fixture creates three buttons, looks
 * them up by name and passes one input state per frame to handle. While the pointer is held,
 * handle tints the button under it or moves a cursor there; on release it writes that button's
 * index, and selection stays at -1 when nothing is hit.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/ButtonRect.h"
#include "ui/ScreenButtons.h"

namespace {

TEST(ButtonRect, NestedUnderAHalfScaledParentIsHalfAsLargeAtHalfTheDistance) {
    GameObject canvas("Canvas");
    auto* window = canvas.addChild(std::make_unique<GameObject>("window"));
    window->setLocalPosition({100, 50, 0});
    window->setLocalScale({0.5f, 0.5f, 1});
    auto* key = window->addChild(std::make_unique<GameObject>("key"));
    key->setLocalPosition({40, -20, 0});
    setRectSize(*key, {60, 30});
    auto* direct = canvas.addChild(std::make_unique<GameObject>("direct"));
    direct->setLocalPosition({40, -20, 0});
    setRectSize(*direct, {60, 30});

    // Half the size is taken off the centre: 40 - 30 = 10 and -20 - 15 = -35.
    EXPECT_EQ(canvasLocalButtonRect(*direct, canvas), (Rect{10, -35, 60, 30}));
    // Centre at window + 0.5 x (40, -20), size 0.5 x (60, 30).
    EXPECT_EQ(canvasLocalButtonRect(*key, canvas), (Rect{120 - 15, 40 - 7.5f, 30, 15}));
}

TEST(ButtonRect, ScreenPixelKindUsesWorldPositionAndScale) {
    GameObject root("root");
    root.setLocalPosition({400, 300, 0});
    root.setLocalScale({2, 2, 1});
    auto* b = root.addChild(std::make_unique<GameObject>("b"));
    b->setLocalPosition({10, 5, 0});
    setRectSize(*b, {50, 20});
    // The centre is (400, 300) plus twice (10, 5), and the size doubles to 100 by 40.
    EXPECT_EQ(screenPixelButtonRect(*b), (Rect{420 - 50, 310 - 20, 100, 40}));
}

// Three screen-pixel buttons in a world: 0 and 1 side by side, 2 overlapping 1.
struct Buttons : ::testing::Test {
    World world;
    Input input;
    ScreenButtons buttons{ScreenButtons::Settings{ButtonRectKind::ScreenPixel, true}};
    int selection = -1;
    ScreenButtons::Group all{0, 3};

    void SetUp() override {
        world.makeCurrent();
        auto* scene = world.scenes().createScene("Screen");
        auto make = [&](const char* name, Vec3 at) {
            GameObject* b = world.createObject(name, scene);
            b->setPosition(at);
            setRectSize(*b, {100, 50});
            b->addComponent<Image>();
            return b;
        };
        make("b0", {100, 100, 0});
        make("b1", {300, 100, 0});
        make("b2", {340, 100, 0});
        // The buttons must exist before this lookup by name. The last name matches nothing but
        // keeps its place, so index 3 is there with an empty rectangle.
        buttons.find(world, {"b0", "b1", "b2", "missing"});
    }
    void frame(bool held, Vec2 at) {
        InputState s;
        s.pointerHeld = held;
        s.pointer = at;
        // A release is the change from held in the previous state to not held in this one, so a
        // click takes two calls.
        input.beginFrame(s);
        buttons.handle(input, all, selection);
    }
    Color tintOf(int i) { return buttons.Button[static_cast<size_t>(i)]->getComponent<Image>()->color; }
};

TEST_F(Buttons, ReleaseOverAnotherButtonSelectsThatOne) {
    frame(true, {100, 100});
    // b1 is 100 wide around x = 300, so 260 lies inside it. The button where the press began does
    // not matter.
    frame(false, {260, 100});
    EXPECT_EQ(selection, 1);
}

TEST_F(Buttons, ReleaseOutsideEveryButtonSelectsNothing) {
    frame(true, {100, 100});
    frame(false, {700, 700});
    EXPECT_EQ(selection, -1);
}

TEST_F(Buttons, OverlapGoesToTheHigherIndex) {
    // b1 reaches to x = 350 and b2 begins at 290, so 320 is inside both.
    frame(true, {320, 100});
    frame(false, {320, 100});
    EXPECT_EQ(selection, 2);
}

TEST_F(Buttons, MissingControlHasTheEmptyRectangle) {
    EXPECT_EQ(buttons.buttonRe[3], Rect{});
    // The pointer goes to the origin on purpose: an empty rectangle must not catch it there.
    frame(true, {0, 0});
    frame(false, {0, 0});
    EXPECT_EQ(selection, -1);
}

TEST_F(Buttons, HeldTintFollowsThePointerAndReleaseRestoresIt) {
    const auto& normal = buttons.settings().normal;
    const auto& highlight = buttons.settings().highlight;
    frame(true, {100, 100});
    EXPECT_EQ(tintOf(0), highlight);
    EXPECT_EQ(tintOf(1), normal);
    // Still held, but outside b0, which covers x 50 to 150 and y 75 to 125.
    frame(true, {180, 300});
    EXPECT_EQ(tintOf(0), normal) << "moving away restores the colour at once";
    frame(true, {100, 100});
    frame(false, {100, 100});
    EXPECT_EQ(tintOf(0), normal);
    EXPECT_EQ(selection, 0);
}

TEST_F(Buttons, NothingHappensWithoutHoldOrRelease) {
    frame(false, {100, 100});
    EXPECT_EQ(selection, -1);
    EXPECT_EQ(tintOf(0), Color::white()) << "untouched until the pointer acts";
}

TEST_F(Buttons, OnlyTheLiveGroupIsTested) {
    all = {1, 2};
    frame(true, {100, 100});
    frame(false, {100, 100});
    EXPECT_EQ(selection, -1);
}

TEST_F(Buttons, CursorSitsOnTheHeldButtonAndIsParkedOtherwise) {
    GameObject* cursor = world.createObject("cursor", world.scenes().getSceneByName("Screen"));
    int placedOn = -1;
    // With a cursor in the group, holding a button moves that object and leaves the colours alone.
    all.cursor = cursor;
    all.onCursor = [&](int i, GameObject&) { placedOn = i; };
    frame(true, {100, 100});
    EXPECT_EQ(cursor->position(), (Vec3{100, 100, 0}));
    EXPECT_EQ(placedOn, 0);
    EXPECT_EQ(tintOf(0), Color::white()) << "a screen with a cursor does not tint";
    frame(true, {600, 600});
    EXPECT_EQ(cursor->position(), ScreenButtons::kCursorParked);
    frame(true, {100, 100});
    frame(false, {100, 100});
    EXPECT_EQ(cursor->position(), ScreenButtons::kCursorParked) << "parked in the frame of the release too";
    EXPECT_EQ(selection, 0);
}

TEST_F(Buttons, ShownOnlyGroupsIgnoreHiddenButtons) {
    all.shownOnly = true;
    // With b1 hidden nothing is left at x = 260, since b2 begins at 290.
    buttons.Button[1]->setActive(false);
    frame(true, {260, 100});
    frame(false, {260, 100});
    EXPECT_EQ(selection, -1);
}

}  // namespace

/*
 * Drives the message, choice and tutorial windows frame by frame with made-up pointer and key
 * input. The fixture builds the canvas by hand, then adds a component that finds the windows and
 * runs their routines. A test starts a routine with ask() or teach(), feeds frames and taps, and
 * reads positions, texts and the done flag. Hidden windows are not removed but moved far below the
 * canvas, so most checks compare positions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "script/MessageWindow.h"
#include "script/MessageWindowChoice.h"
#include "script/MessageWindowTutorial.h"

namespace {

// Runs the window routines the way a script component would.
struct WindowUser : Component {
    MessageWindow message;
    MessageWindowChoice choice;
    MessageWindowTutorial tutorial;
    bool done = false;

    void awake() override {
        message.find(world());
        choice.find(world(), world().find("Canvas"));
        tutorial.find(world());
    }
    // The routine runs up to its first wait inside this call, so tests can look at the window
    // before feeding a frame.
    void ask(std::vector<std::string> texts) {
        done = false;
        startRoutine(askRoutine(std::move(texts)));
    }
    void teach(std::string text) {
        done = false;
        startRoutine(teachRoutine(std::move(text)));
    }

private:
    // The texts are taken by value because a coroutine keeps its parameters in its own frame; a
    // reference to the caller's list could dangle after the first wait.
    Routine askRoutine(std::vector<std::string> texts) {
        message.show("Guide", "Which?");
        // The message window is passed along because the question has to disappear together with
        // the choices.
        co_await choice.offer(world().input(), std::move(texts), message);
        done = true;
    }
    Routine teachRoutine(std::string text) {
        co_await tutorial.run(world().input(), std::move(text));
        done = true;
    }
};

// The position is local to the parent and is set after setParent(), so it is the value that stays.
// Without a parent the object remains a root of the scene.
GameObject* uiObject(World& world, Scene* scene, const char* name, GameObject* parent, Vec3 at, Vec2 size) {
    GameObject* o = world.createObject(name, scene);
    if (parent) o->setParent(parent, false);
    o->setLocalPosition(at);
    o->addComponent<RectTransform>().size = size;
    return o;
}

// The field canvas with the windows as the camera scene lays them out.
struct Windows : ::testing::Test {
    World world;
    Scene* scene = nullptr;
    GameObject* canvas = nullptr;
    WindowUser* user = nullptr;
    Text* buttonText[6] = {};

    void SetUp() override {
        world.makeCurrent();
        scene = world.scenes().createScene("MainCamera");
        canvas = world.createObject("Canvas", scene);
        canvas->addComponent<Canvas>();
        // The canvas centre is at (414, 737.5), which buttonPoint() relies on.
        canvas->addComponent<RectTransform>().size = {828, 1475};
        GameObject* name = uiObject(world, scene, "M_name", canvas, MessageWindow::kNameHidden, {240, 56});
        uiObject(world, scene, "M_nameText", name, {}, {220, 50})->addComponent<Text>();
        uiObject(world, scene, "M_message", canvas, MessageWindow::kMessageHidden, {780, 280});
        uiObject(world, scene, "M_text", canvas, MessageWindow::kTextHidden, {700, 160})->addComponent<Text>();
        GameObject* tuto = uiObject(world, scene, "Tutorial", canvas, MessageWindowTutorial::kHidden, {760, 420});
        uiObject(world, scene, "TutorialText", tuto, {}, {690, 360})->addComponent<Text>();
        GameObject* select = uiObject(world, scene, "SelectWindow", canvas, MessageWindowChoice::kHidden, {400, 468});
        for (int b = 0; b < 6; ++b) {
            // Objects are numbered from 1 and the array from 0: buttonText[0] belongs to
            // "Select1".
            const std::string id = "Select" + std::to_string(b + 1);
            // Rows are 78 apart from 195 down to -195 and 76 high, which leaves a gap of 2 between
            // buttons.
            GameObject* button = uiObject(world, scene, id.c_str(), select, {0, 195.0f - 78.0f * b, 0}, {400, 76});
            button->addComponent<Image>();
            buttonText[b] = &uiObject(world, scene, (id + "Text").c_str(), button, {}, {320, 70})->addComponent<Text>();
        }
        uiObject(world, scene, "SelectCursor", select, {-3000, 0, 0}, {400, 76});
        // Added after all window objects, because awake() looks them up by name.
        user = &world.createObject("Villager", scene)->addComponent<WindowUser>();
        frame();
    }

    // Builds the whole input state anew, so whatever isn't passed counts as released. The input
    // has to be set before stepFrame(), which runs the routines that read it.
    void frame(bool held = false, Vec2 canvasPoint = {}, bool z = false) {
        InputState s;
        s.pointerHeld = held;
        s.pointer = canvasToScreen(canvasPoint);
        s.keys[static_cast<int>(Key::Z)] = z;
        world.input().beginFrame(s);
        world.stepFrame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Press and release at the same point. The choice is made on the release, and tests give the
    // routine one more frame before they look at done.
    void tap(Vec2 at) {
        frame(true, at);
        frame(false, at);
    }
    // Canvas point (origin bottom-left) of button b while the window is shown.
    Vec2 buttonPoint(int b) const {
        // Adds up the canvas centre, the window's shown position and the row. With the window at y
        // = -332, button 0 is at 600.5 and button 1 at 522.5.
        return {414.0f, 737.5f + MessageWindowChoice::kShown.y + 195.0f - 78.0f * static_cast<float>(b)};
    }
    Vec3 at(const char* name) { return world.find(name)->localPosition(); }
    GameObject* cursor() { return world.find("SelectCursor"); }
};

TEST_F(Windows, ShowAndHideMoveEveryPartToItsPlace) {
    user->message.show("博士", "ようこそ\nルミナータへ");
    EXPECT_EQ(user->message.nameText->text, "博士");
    EXPECT_EQ(user->message.messageText->text, "ようこそ\nルミナータへ");
    struct Place {
        const char* name;
        Vec3 shown;
        Vec3 hidden;
    };
    // Written out as numbers, while the fixture places the windows by the constants, so a changed
    // constant is noticed here.
    const Place places[] = {{"M_name", {-274, 135, 0}, {-279.5f, -1500, 0}},
                            {"M_message", {0, 45, 0}, {0, -1500, 0}},
                            {"M_text", {4.2f, 23, 0}, {4.2f, -1500, 0}}};
    for (const Place& p : places) EXPECT_EQ(at(p.name), p.shown) << p.name;
    EXPECT_TRUE(user->message.shown());
    user->message.hide();
    for (const Place& p : places) EXPECT_EQ(at(p.name), p.hidden) << p.name;
    EXPECT_FALSE(user->message.shown());
}

TEST_F(Windows, TwoChoicesShowTwoButtonsAndTheSecondIsPicked) {
    user->ask({"はい", "いいえ"});
    EXPECT_EQ(at("SelectWindow"), (Vec3{0, -332, 0}));
    EXPECT_EQ(buttonText[0]->text, "はい");
    EXPECT_EQ(buttonText[1]->text, "いいえ");
    for (int b = 2; b < 6; ++b) EXPECT_EQ(buttonText[b]->text, "") << b;
    EXPECT_FALSE(world.find("Select3")->getComponent<Image>()->enabled()) << "a blank row shows no plate";
    // An idle frame with the pointer up lets the window start taking input; a tap straight after
    // ask() would be treated like a hold left over from the message.
    frame();
    tap(buttonPoint(1));
    frame();
    ASSERT_TRUE(user->done);
    // The result counts from 0, so the second answer is 1. The mode has gone back to 0, ready for
    // the next question.
    EXPECT_EQ(user->choice.selectButtonNum, 1);
    EXPECT_EQ(user->choice.mode, 0);
    EXPECT_EQ(at("SelectWindow"), (Vec3{0, -1400, 0}));
    EXPECT_EQ(at("M_message"), (Vec3{0, -1500, 0})) << "the question goes with it";
}

TEST_F(Windows, ABlankButtonCannotBePicked) {
    user->ask({"A", "B", "C"});
    frame();
    // Button 4 is inside the window but has no text. The tap must leave the question open and the
    // result at -1, meaning nothing picked yet, and a later tap must still work.
    tap(buttonPoint(4));
    frames(3);
    EXPECT_FALSE(user->done);
    EXPECT_EQ(user->choice.selectButtonNum, -1);
    tap(buttonPoint(2));
    frame();
    EXPECT_TRUE(user->done);
    EXPECT_EQ(user->choice.selectButtonNum, 2);
}

TEST_F(Windows, TheHoldThatClosedTheMessageCannotPick) {
    frame(true, buttonPoint(0));  // still holding from the last message
    user->ask({"A", "B"});
    frame(true, buttonPoint(0));
    // While the old hold lasts, the window stays in mode 0 and ignores the button under the
    // pointer. Mode 1, in which a tap counts, follows after the release.
    EXPECT_EQ(user->choice.mode, 0);
    frame(false, buttonPoint(0));  // its release
    frame();
    EXPECT_FALSE(user->done);
    EXPECT_EQ(user->choice.mode, 1);
    tap(buttonPoint(0));
    frame();
    EXPECT_TRUE(user->done);
    EXPECT_EQ(user->choice.selectButtonNum, 0);
}

TEST_F(Windows, TheCursorFollowsAHeldTouchAndParksOffTheButtons) {
    user->ask({"A", "B", "C"});
    frames(2);
    frame(true, buttonPoint(1));
    EXPECT_EQ(cursor()->position(), world.find("Select2")->position());
    // The top button ends at 600.5 + 38 = 638.5, so y = 1300 is far above all of them.
    frame(true, {414, 1300});  // slid off every button
    EXPECT_EQ(cursor()->position(), (Vec3{-1000, 0, 0}));
    // With three choices, button 3 is the first blank one; the cursor treats it like empty space.
    frame(true, buttonPoint(3));  // over a blank one
    EXPECT_EQ(cursor()->position(), (Vec3{-1000, 0, 0}));
    frame(false, {414, 1300});
    frames(2);
    EXPECT_FALSE(user->done) << "released off the buttons";
}

TEST_F(Windows, ChoicesAreNotPickedWithTheKeys) {
    user->ask({"A", "B"});
    frame();
    // Z is let go between presses, so that each round is a fresh key press and not one long hold.
    for (int i = 0; i < 4; ++i) {
        frame(false, {}, true);
        frame();
    }
    EXPECT_FALSE(user->done);
}

TEST_F(Windows, AtMostSixChoices) {
    // The seventh text has no button and is dropped, while the sixth can still be picked as number
    // 5.
    user->ask({"1", "2", "3", "4", "5", "6", "7"});
    EXPECT_EQ(buttonText[5]->text, "6");
    frame();
    tap(buttonPoint(5));
    frame();
    EXPECT_EQ(user->choice.selectButtonNum, 5);
}

TEST_F(Windows, TheTutorialBoxShowsTheHeadingAndWaitsToBeRead) {
    user->teach("メニューを開こう。");
    EXPECT_EQ(at("Tutorial"), (Vec3{0, 344, 0}));
    EXPECT_EQ(world.find("TutorialText")->getComponent<Text>()->text, "●deroのナビゲーション\n\nメニューを開こう。");
    frames(3);
    EXPECT_FALSE(user->done);
    // The point lies outside the box, so a tap anywhere closes it. Idle frames alone don't.
    tap({100, 100});
    frame();
    EXPECT_TRUE(user->done);
    EXPECT_EQ(at("Tutorial"), (Vec3{0, -1500, 0}));
}

}  // namespace

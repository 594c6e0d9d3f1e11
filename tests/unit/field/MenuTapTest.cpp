/*
 * Feeds pointer states into a world holding a GameController and one map, and checks when a tap
 * opens the "Menue" scene over it. The helpers convert canvas points to screen points before
 * handing them to the input; a tap is a held frame followed by a released one, and the tests then
 * look the menu scene up by name. SysDB flags are global and are reset around each test.
 */
#include <gtest/gtest.h>

#include "data/SysDB.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "field/GameController.h"

namespace {

struct MenuTap : ::testing::Test {
    World world;

    void SetUp() override {
        SysDB.reset();
        world.makeCurrent();
        world.scenes().setContentRoot(LUMINATA_TEST_FIXTURES "/field");
        Scene* camera = world.scenes().createScene("MainCamera");
        world.createObject("GameController", camera)->addComponent<GameController>();
        Scene* map = world.scenes().createScene("Village1");
        world.createObject("Grid", map);
        world.scenes().setActiveScene(map);
        world.stepFrame();
    }
    void TearDown() override { SysDB.reset(); }

    // One frame with the pointer held or not at a field canvas point.
    void frame(bool held, Vec2 canvasPoint) {
        InputState s;
        s.pointerHeld = held;
        s.pointer = canvasToScreen(canvasPoint);
        world.input().beginFrame(s);
        world.stepFrame();
    }
    void tap(Vec2 at) {
        frame(true, at);
        frame(false, at);
    }
    bool menuOpen() { return world.scenes().getSceneByName("Menue") != nullptr; }
};

TEST_F(MenuTap, TapBesideThePadOpensTheMenuOverTheMap) {
    tap({100, 300});
    ASSERT_TRUE(menuOpen());
    EXPECT_EQ(SysDB.sceneName, "Village1");
}

TEST_F(MenuTap, TapOnThePadDoesNot) {
    tap({414, 300});
    EXPECT_FALSE(menuOpen());
}

TEST_F(MenuTap, TheReleaseEndingADragIsSwallowedButTheNextTapOpens) {
    // The release lands where a fresh tap would open the menu; moveMenue suppresses that one
    // opening and is cleared with it.
    frame(true, {414, 407});
    SysDB.moveMenue = true;  // player movement steered with this hold
    frame(true, {100, 300});
    frame(false, {100, 300});
    EXPECT_FALSE(menuOpen());
    EXPECT_FALSE(SysDB.moveMenue);
    tap({100, 300});
    EXPECT_TRUE(menuOpen());
}

TEST_F(MenuTap, NoMenuWhileAnEventOrBattleRuns) {
    SysDB.eventFlag = true;
    tap({100, 300});
    // Cleared before the battle flag is set, so that each flag has to block the menu alone.
    SysDB.eventFlag = false;
    SysDB.battleFlag = true;
    tap({100, 300});
    EXPECT_FALSE(menuOpen());
}

}  // namespace

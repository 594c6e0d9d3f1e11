/*
 * Runs the controller's two banners, the map name and the unlocked destination, frame by frame and
 * checks where their windows are. SetUp builds the canvas, both windows, the save records and the
 * jump list in code. A test sets SysDB.sceneName or picks a jump index, calls the controller and
 * steps the world.
 */
#include <gtest/gtest.h>

#include "data/SysDB.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "field/GameController.h"

namespace {

struct Banners : ::testing::Test {
    World world;
    SaveDatas saveData;
    JumpDatas jumpData;
    GameController* gc = nullptr;
    GameObject* nameWin = nullptr;
    GameObject* jumpWin = nullptr;
    Text* nameText = nullptr;

    void SetUp() override {
        // SysDB is global, so it is reset before and after each test to keep flags and scene names
        // from leaking.
        SysDB.reset();
        world.makeCurrent();
        Scene* scene = world.scenes().createScene("MainCamera");
        GameObject* canvas = world.createObject("Canvas", scene);
        nameWin = world.createObject("mapNameWin", scene);
        nameWin->setParent(canvas);
        nameWin->setLocalPosition({0, 0, 0});
        GameObject* label = world.createObject("mapName", scene);
        label->setParent(nameWin);
        nameText = &label->addComponent<Text>();
        jumpWin = world.createObject("mapJumpWin", scene);
        jumpWin->setParent(canvas);
        gc = &world.createObject("GameController", scene)->addComponent<GameController>();
        // The first string is matched against SysDB.sceneName, the second is the text shown.
        saveData.SaveDataList = {{"Village1", "はじまりの村", {}}, {"Cave1", "どうくつ", {}}};
        gc->saveData = &saveData;
        // Of the indices 0 to 2, 1 alone starts unlocked. The data is attached before the first
        // frame runs.
        jumpData.JumpDataList.resize(3);
        jumpData.JumpDataList[1].movable = true;
        gc->jumpData = &jumpData;
        world.stepFrame();
    }
    void TearDown() override { SysDB.reset(); }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) world.stepFrame();
    }
};

TEST_F(Banners, MapNameSlidesDownHoldsAndGoesBack) {
    SysDB.sceneName = "Cave1";
    gc->mapName();
    run(1);
    EXPECT_EQ(nameText->text, "どうくつ");
    EXPECT_EQ(nameWin->localPosition(), GameController::kMapNameRest);
    run(10 + 50);
    EXPECT_FLOAT_EQ(nameWin->localPosition().y, 802.0f - 122.5f);
    // Frame 159 by now. The window has stayed at y 679.5 since frame 61, and by frame 211 it is
    // back at 802.
    run(98);
    EXPECT_FLOAT_EQ(nameWin->localPosition().y, 802.0f - 122.5f) << "held for 100 frames";
    run(52);
    EXPECT_NEAR(nameWin->localPosition().y, 802.0f, 1e-3f);
}

TEST_F(Banners, AMapWithoutARecordIsAMysteryPlace) {
    SysDB.sceneName = "Nowhere";
    gc->mapName();
    run(1);
    EXPECT_EQ(nameText->text, "なぞのばしょ");
}

TEST_F(Banners, NoBannerDuringTheOpening) {
    SysDB.bgmOff = true;
    nameText->text = "unchanged";
    gc->mapName();
    run(30);
    EXPECT_EQ(nameText->text, "unchanged");
    // Still where SetUp put it: the call did not even move the window to its rest position.
    EXPECT_EQ(nameWin->localPosition(), (Vec3{0, 0, 0}));
}

TEST_F(Banners, MapDeleteStopsTheBannerAtItsRest) {
    SysDB.sceneName = "Village1";
    gc->mapName();
    run(40);
    ASSERT_LT(nameWin->localPosition().y, 802.0f);
    gc->mapDelete();
    // Left running, the banner would be fully down at frame 70, so finding it at rest shows that
    // the slide was stopped.
    run(30);
    EXPECT_EQ(nameWin->localPosition(), GameController::kMapNameRest);
}

TEST_F(Banners, UnlockingADestinationShowsItsBannerOnce) {
    gc->jumpRes(2);
    run(1 + 10 + 50);
    EXPECT_TRUE(jumpData.JumpDataList[2].movable);
    EXPECT_FLOAT_EQ(jumpWin->localPosition().x, GameController::kJumpRest.x);
    EXPECT_FLOAT_EQ(jumpWin->localPosition().y, 802.0f - 122.5f);
}

TEST_F(Banners, AnUnlockedDestinationShowsNothing) {
    // An arbitrary position that no banner uses, so any movement would show.
    jumpWin->setLocalPosition({1, 2, 3});
    gc->jumpRes(1);
    // Index 7 lies outside the three entries and is ignored, like the unlocked index 1. The 80
    // frames below outlast the 61 a banner needs to come down.
    gc->jumpRes(7);
    run(80);
    EXPECT_EQ(jumpWin->localPosition(), (Vec3{1, 2, 3}));
}

}  // namespace

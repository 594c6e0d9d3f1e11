/*
 * Steps a small world frame by frame and checks how the camera and the things tied to it are
 * placed: the sky, the darkness, the fog, the black start cover and the viewport for odd screen
 * shapes. The camera tests share one fixture in which the player and the camera live in one scene
 * and the map in another, so a map can be unloaded under a living camera. Most moves are set on
 * the player and read back after the next frame, while the viewport cases call the fitting rule
 * directly.
 */
#include <gtest/gtest.h>

#include "data/SysDB.h"
#include "engine/core/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "field/AspectCamera.h"
#include "field/BackSky.h"
#include "field/DarkMask.h"
#include "field/Fog.h"
#include "field/MainCamera.h"

namespace {

struct CameraScene : ::testing::Test {
    World world;
    Scene* cameraScene = nullptr;
    Scene* map = nullptr;
    GameObject* cameraObject = nullptr;
    GameObject* black = nullptr;
    GameObject* player = nullptr;
    MainCamera* camera = nullptr;

    // The black cover is hung under the camera before MainCamera is added, so the whole hierarchy
    // exists when the component first runs. SysDB is global state, so it is reset here and again
    // in TearDown to keep flags from leaking between tests.
    void SetUp() override {
        SysDB.reset();
        world.makeCurrent();
        cameraScene = world.scenes().createScene("MainCamera");
        player = world.createObject("Player", cameraScene);
        player->setPosition({-10.5f, 3.5f, 0});
        cameraObject = world.createObject("Main Camera", cameraScene);
        cameraObject->setPosition({0, 0, -10});
        GameObject* advertisement = world.createObject("Advertisement", cameraScene);
        advertisement->setParent(cameraObject);
        black = world.createObject("black", cameraScene);
        black->setParent(advertisement);
        camera = &cameraObject->addComponent<MainCamera>();
        map = world.scenes().createScene("Village1");
    }
    void TearDown() override { SysDB.reset(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.stepFrame();
    }
};

TEST_F(CameraScene, FollowsWithThePlayerFiveUnitsAboveTheCentre) {
    world.stepFrame();
    EXPECT_EQ(cameraObject->position(), (Vec3{-10.5f, -1.5f, -10}));
    player->setPosition({2, 8, 0});
    world.stepFrame();
    EXPECT_EQ(cameraObject->position(), (Vec3{2, 3, -10})) << "keeps its own depth";
}

// The camera normally sits at the player's y minus 5 and the sky six above that, which is the
// player's y plus 1. With cameraMove off the sky must still use the player's position: a player at
// (5, 5) puts it at y 6 while the camera keeps its parked place.
TEST_F(CameraScene, DetachedCameraStaysButTheSkyStillFollows) {
    GameObject* sky = world.createObject("Sky", map);
    sky->addComponent<BackSky>();
    EXPECT_EQ(camera->skyBack, sky) << "the sky registers itself";
    world.stepFrame();
    SysDB.cameraMove = false;
    const Vec3 parked = cameraObject->position();
    player->setPosition({5, 5, 0});
    world.stepFrame();
    EXPECT_EQ(cameraObject->position(), parked);
    EXPECT_EQ(sky->position(), (Vec3{5, 6, -10})) << "one unit above the player";
    SysDB.cameraMove = true;
    world.stepFrame();
    EXPECT_EQ(cameraObject->position(), (Vec3{5, 0, -10}));
}

// No frame is stepped here, so the sky has to place itself while it is being added: camera y 2
// plus 6 gives 8.
TEST_F(CameraScene, ASkyStartsAboveTheCamera) {
    cameraObject->setPosition({1, 2, -10});
    GameObject* sky = world.createObject("Sky", map);
    sky->addComponent<BackSky>();
    EXPECT_EQ(sky->position(), (Vec3{1, 8, -10}));
}

// The camera outlives the map, so its skyBack pointer has to be cleared when the sky is destroyed.
// The last frame would follow a dangling pointer otherwise.
TEST_F(CameraScene, AMapUnloadTakesItsSkyOffTheCamera) {
    GameObject* sky = world.createObject("Sky", map);
    sky->addComponent<BackSky>();
    world.stepFrame();
    world.scenes().unloadSceneAsync(map);
    world.stepFrame();
    EXPECT_EQ(camera->skyBack, nullptr);
    world.stepFrame();  // and the follow goes on without it
}

TEST_F(CameraScene, TheBlackCoverLiftsAfterTenFrames) {
    frames(9);
    EXPECT_TRUE(black->activeSelf());
    frames(1);
    EXPECT_FALSE(black->activeSelf());
}

TEST_F(CameraScene, TheDarknessFollowsOnlyInTheDarkPart) {
    GameObject* mask = world.createObject("Dark", map);
    mask->setPosition({0, 0, 0});
    mask->addComponent<DarkMask>();
    struct Step {
        Vec3 player;
        Vec3 mask;
    };
    // The steps run in order on one mask, because a light step expects the place left by the step
    // before it. Both limits are strict, so y 30 and x -47 still count as light.
    const Step steps[] = {
        {{0, 10, 0}, {0, 0, 0}},        // light: stays
        {{0, 31, 0}, {0, 31, -1}},      // y > 30
        {{-10, 20, 0}, {0, 31, -1}},    // light again: left behind
        {{-48, 0, 0}, {-48, 0, -1}},    // x < -47
        {{-47, 30, 0}, {-48, 0, -1}},   // both edges are light
    };
    for (const Step& s : steps) {
        player->setPosition(s.player);
        world.stepFrame();
        EXPECT_EQ(mask->position(), s.mask) << s.player.x << "," << s.player.y;
    }
}

TEST_F(CameraScene, FogDriftsOverItsCycleAndJumpsBack) {
    GameObject* fog = world.createObject("Fog", map);
    fog->setPosition({1, 1, 0});
    auto& f = fog->addComponent<Fog>();
    // A speed of 4 means a cycle of four frames: the offsets are 0.25, 0.5 and 0.75 of kDrift, and
    // the fourth frame returns to the start instead of showing the full drift.
    f.speed = 4;
    // The drift began when it was made; each frame moves it a quarter.
    EXPECT_EQ(fog->position(), (Vec3{1, 1, 0}));
    world.stepFrame();
    EXPECT_EQ(fog->position(), (Vec3{1, 1, 0}) + Fog::kDrift * 0.25f);
    frames(2);
    EXPECT_EQ(fog->position(), (Vec3{1, 1, 0}) + Fog::kDrift * 0.75f);
    world.stepFrame();
    EXPECT_EQ(fog->position(), (Vec3{1, 1, 0})) << "back to the start";
}

TEST_F(CameraScene, AFogWithoutACycleStaysPut) {
    GameObject* fog = world.createObject("Fog", map);
    fog->setPosition({1, 1, 0});
    auto& f = fog->addComponent<Fog>();
    f.speed = 0;
    frames(3);
    EXPECT_EQ(fog->position(), (Vec3{1, 1, 0}));
}

struct ScreenCase {
    float width;
    float height;
    Rect viewport;
};

class ScreenFitting : public ::testing::TestWithParam<ScreenCase> {};

// The design shape is 828 by 1475. At 1080 by 2400 the full width needs 1080 * 1475 / 828, about
// 1924 pixels of height, which is 0.80 of the screen, and the rest is halved into two bars. The
// tolerance covers the four-digit values in the table.
TEST_P(ScreenFitting, KeepsTheDesignShapeCentred) {
    const ScreenCase& c = GetParam();
    const Rect r = AspectCamera::fittedViewport(c.width, c.height);
    EXPECT_NEAR(r.x, c.viewport.x, 1e-3f);
    EXPECT_NEAR(r.y, c.viewport.y, 1e-3f);
    EXPECT_NEAR(r.width, c.viewport.width, 1e-3f);
    EXPECT_NEAR(r.height, c.viewport.height, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenFitting,
    ::testing::Values(ScreenCase{828, 1475, {0, 0, 1, 1}},
                      // Taller phone: a band of 0.80 of the height, bars above and below.
                      ScreenCase{1080, 2400, {0, 0.0991f, 1, 0.8017f}},
                      // Tablet: a band of 0.75 of the width, bars left and right.
                      ScreenCase{1536, 2048, {0.1257f, 0, 0.7486f, 1}}));

TEST(AspectCameraComponent, FitsTheCameraOnItsObject) {
    World world;
    world.makeCurrent();
    GameObject* o = world.createObject("Main Camera", world.scenes().createScene("MainCamera"));
    auto& cam = o->addComponent<Camera>();
    // The size must be set before AspectCamera is added, since the fit happens at that moment.
    // Screen is global, so the design size is put back for later tests, and the viewport checked
    // below is the one fitted earlier.
    Screen::setSize(1536, 2048);
    o->addComponent<AspectCamera>();
    Screen::setSize(Screen::kDesignWidth, Screen::kDesignHeight);
    EXPECT_NEAR(cam.viewport.x, 0.1257f, 1e-3f);
    EXPECT_NEAR(cam.viewport.width, 0.7486f, 1e-3f);
    EXPECT_FLOAT_EQ(cam.viewport.height, 1.0f);
}

}  // namespace

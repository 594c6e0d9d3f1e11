/*
 * Follows script commands that move things over time: the player, the camera, characters, and the
 * change from one map to another. Tests place the objects, start a script with talk(), step a
 * counted number of frames and compare positions. The counts matter: a movement takes its first
 * step inside talk(), and a run ends one frame after its last step.
 */
#include <gtest/gtest.h>

#include "ScriptFixture.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/ScreenFade.h"
#include "field/CharaMove.h"

namespace {

struct ScriptMoves : ScriptField {
    GameObject* p = nullptr;
    GameObject* cam = nullptr;
    void SetUp() override {
        ScriptField::SetUp();
        // Looked up after the base SetUp() has loaded the scenes. Both remain valid when Town is
        // unloaded, as the map change tests rely on.
        p = world.find("Player");
        cam = world.find("Main Camera");
    }
};

TEST_F(ScriptMoves, MoveToGlidesThePlayerWithTheCamera) {
    p->setPosition({1, 1, 0});
    cam->setPosition({1, 1, -10});
    talk({"MoveTo:Player:1:5:5:0:0:2"});
    EXPECT_FALSE(p->getComponent<CircleCollider2D>()->enabled()) << "the player passes over obstacles";
    EXPECT_FALSE(SysDB.cameraMove);
    // One step was taken in talk(), so 18 frames make 19 of 20 steps: 1 + 4 x 19 / 20 = 4.8.
    frames(18);
    EXPECT_NEAR(p->position().x, 1 + 4 * 19.0f / 20.0f, 1e-4f) << "one step of twenty each frame";
    // The twentieth step reaches the target, yet the run is still going; the frame after it ends
    // the run and gives back the collider and the camera.
    frame();
    EXPECT_TRUE(running());
    frame();
    EXPECT_FALSE(running());
    EXPECT_NEAR(p->position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(p->position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(cam->position().x, 5.0f, 1e-4f) << "the camera moves the same distance";
    EXPECT_NEAR(cam->position().y, 5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(cam->position().z, -10.0f);
    EXPECT_TRUE(p->getComponent<CircleCollider2D>()->enabled());
    EXPECT_TRUE(SysDB.cameraMove);
}

TEST_F(ScriptMoves, MoveToHopsTwoAndAHalfHeightsAtTheMiddle) {
    GameObject* sign = world.find("Sign");
    sign->setPosition({0, 0, 0});
    talk({"MoveTo:Sign:1:10:0:0:1"});
    // Ten steps this time: one in talk() and four here make five, the middle of the hop, where x
    // is halfway and the height is at its peak of 2.5.
    frames(4);
    EXPECT_NEAR(sign->position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(sign->position().y, 2.5f, 1e-4f);
    frames(5);
    EXPECT_NEAR(sign->position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(sign->position().y, 0.0f, 1e-4f) << "lands exactly on the target";
}

TEST_F(ScriptMoves, MoveModeTwoWalksACharacterForItsFrames) {
    GameObject* walker = world.createObject("Walker", town);
    auto& chara = walker->addComponent<CharaMove>();
    frame();
    talk({"Move:Walker:2:3:0:0:30"});
    EXPECT_FLOAT_EQ(chara.EventMove.x, 3.0f);
    // The speed is held for 29 frames and cleared on the thirtieth, which also ends the run.
    frames(29);
    EXPECT_FLOAT_EQ(chara.EventMove.x, 3.0f);
    frame();
    EXPECT_FLOAT_EQ(chara.EventMove.x, 0.0f);
    EXPECT_FALSE(running());
}

TEST_F(ScriptMoves, CameraModeTwoCentresFiveBelowTheObject) {
    world.find("Sign")->setPosition({4, 6, 0});
    cam->setPosition({0, 0, -10});
    talk({"cameraMove:2:Sign:0:0:0:10"});
    frames(10);
    EXPECT_FALSE(running());
    // The target is (4, 6 - 5) = (4, 1), and the depth of -10 is kept.
    EXPECT_EQ(cam->position(), (Vec3{4, 1, -10}));
    EXPECT_TRUE(SysDB.cameraMove) << "the end of the run re-attaches the camera";
}

TEST_F(ScriptMoves, CameraStaysDetachedWhileTheRunGoesOn) {
    talk({"cameraMove:1:x:1:0:0:5\nWait:10"});
    // The glide of 5 frames is over and Wait:10 is still running, so the camera has arrived but
    // isn't handed back yet.
    frames(6);
    EXPECT_FALSE(SysDB.cameraMove);
    EXPECT_NEAR(cam->position().x, 1.0f, 1e-4f);
}

TEST_F(ScriptMoves, MapChangeToTheLoadedMapOnlyMovesThePlayerUnderTheFade) {
    // Names the map the game takes as current, so that the command sees its target is already
    // loaded.
    SysDB.sceneName = "Town";
    auto* fade = world.find("FadeCanvas")->getComponent<ScreenFade>();
    talk({"MapChange:Town:1:0.5:-3:7:0"});
    // The fade takes 0.5 seconds, 30 frames: halfway the screen is partly covered, at the end the
    // player is moved, and another 30 frames clear it.
    frames(15);
    EXPECT_GT(fade->coverage(), 0.3f);
    frames(15);
    EXPECT_FALSE(running());
    EXPECT_EQ(p->position(), (Vec3{-3, 7, 0}));
    EXPECT_EQ(world.scenes().getSceneByName("Town"), town) << "the map was not reloaded";
    frames(30);
    EXPECT_FLOAT_EQ(fade->coverage(), 0.0f);
}

TEST_F(ScriptMoves, MapChangeLoadsAnotherMapAndUnloadsTheActiveOne) {
    SysDB.sceneName = "Town";
    talk({"MapChange:Battle:0:0.1:2:2:0"});
    frames(10);
    // The speaking character belonged to Town and went with it, so these checks use the world and
    // the player, not npc or running().
    EXPECT_EQ(SysDB.sceneName, "Battle");
    EXPECT_EQ(world.scenes().getSceneByName("Town"), nullptr);
    EXPECT_NE(world.scenes().getSceneByName("Battle"), nullptr);
    EXPECT_EQ(p->position(), (Vec3{2, 2, 0}));
}

TEST_F(ScriptMoves, AMushroomUnderAStillPlayerBouncesInPlaceAndRepeats) {
    GameObject* mush = world.find("Sign");
    mush->setPosition({0, 0, 0});
    p->setPosition({0, 0.9f, 0});
    talk({"Mushroom:1:2:3:10:0:0"});
    // One frame to start and 20 for the bounce; the next round takes 21 again. The height is
    // checked twice because it must settle at 1.2 and not climb with each repeat.
    frames(1 + 20);
    EXPECT_TRUE(running()) << "the block runs again";
    EXPECT_NEAR(p->position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(p->position().y, 1.2f, 1e-4f);
    frames(21);
    EXPECT_TRUE(running());
    EXPECT_NEAR(p->position().y, 1.2f, 1e-4f);
}

TEST_F(ScriptMoves, AMushroomThrowsAForcedPlayer) {
    GameObject* mush = world.find("Sign");
    mush->setPosition({0, 0, 0});
    p->setPosition({0, 0.9f, 0});
    // Differs from the script above in one field, 1 in place of 0, which throws the player even
    // while standing still. The player lands at x = 3, and the extra frame lets the run end
    // instead of repeating.
    talk({"Mushroom:1:2:3:10:1:0"});
    frames(1 + 20 + 1);
    EXPECT_FALSE(running());
    EXPECT_NEAR(p->position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(p->position().y, 1.2f, 1e-4f);
}

}  // namespace

#include <gtest/gtest.h>

#include "data/SysDB.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/ScreenFade.h"
#include "field/GameController.h"
#include "field/PlaySE.h"

namespace {

// The battle scene's stand-in: runs a while, clears the battle flag and unloads
// its own scene, as the real battle does when it ends.
class StandInBattle : public Component {
public:
    int frames = 30;

protected:
    void start() override { startRoutine(run()); }

private:
    Routine run() {
        // The leading :: is needed because the member called frames hides the global function of
        // that name.
        co_await ::frames(frames);
        // The flag and the result are written before the unload is requested, since this object
        // belongs to the scene that goes away.
        SysDB.battleFlag = false;
        SysDB.BattleResult = 1;
        world().scenes().unloadSceneAsync(gameObject().scene());
    }
};

// Initialising this constant registers the type by name, so scene data can create the component
// and set its frame count.
const auto registration = ComponentType<StandInBattle>("StandInBattle").field("frames", &StandInBattle::frames);

// The field's two scenes built in code: the camera scene with the controller,
// its camera (with the map music), the canvas and the fade; a map with "Grid",
// "Empty" and a villager.
struct BattleTransition : ::testing::Test {
    World world;
    Scene* cameraScene = nullptr;
    Scene* map = nullptr;
    GameController* gc = nullptr;
    AudioSource* music = nullptr;
    GameObject* mapEffect = nullptr;

    void SetUp() override {
        SysDB.reset();
        world.makeCurrent();
        world.scenes().setContentRoot(LUMINATA_TEST_FIXTURES "/field");
        cameraScene = world.scenes().createScene("MainCamera");
        GameObject* camera = world.createObject("Main Camera", cameraScene);
        music = &camera->addComponent<AudioSource>();
        music->volume = 0.8f;
        world.createObject("Player", cameraScene);
        world.createObject("Canvas", cameraScene);
        GameObject* fade = world.createObject("FadeCanvas", cameraScene);
        fade->addComponent<ScreenFade>();
        mapEffect = world.createObject("MapEffect", cameraScene);
        // A child for the transition to remove: the first test expects MapEffect to be empty once
        // the battle has loaded.
        world.createObject("footprint", nullptr)->setParent(mapEffect);
        GameObject* controller = world.createObject("GameController", cameraScene);
        controller->addComponent<PlaySE>();
        gc = &controller->addComponent<GameController>();
        gc->cameraObj = camera;
        gc->fadeCanv = fade;

        map = world.scenes().createScene("Village1");
        world.createObject("Grid", map);
        world.createObject("Empty", map);
        world.createObject("Villager", map);
        world.scenes().setActiveScene(map);
        // One frame runs here so that the new components have been stepped before a test calls
        // sceneLoad.
        world.stepFrame();
    }
    void TearDown() override { SysDB.reset(); }

    void run(int frames) {
        for (int i = 0; i < frames; ++i) world.stepFrame();
    }
    // Looks at root objects only and reads each one's own switch. A missing name records a failure
    // as well as returning false, so EXPECT_FALSE cannot pass just because the object is gone.
    bool active(Scene* scene, const char* name) {
        for (GameObject* o : scene->rootObjects())
            if (o->name() == name) return o->activeSelf();
        ADD_FAILURE() << "no root " << name;
        return false;
    }
};

TEST_F(BattleTransition, HidesTheFieldUnderTheCoverAndLoadsTheBattle) {
    gc->sceneLoad("Scenes/Battle");
    EXPECT_TRUE(SysDB.eventFlag);
    EXPECT_TRUE(SysDB.battleFlag);
    run(60);
    EXPECT_TRUE(active(map, "Villager")) << "the field stays visible until the cover is complete";
    EXPECT_EQ(world.scenes().getSceneByName("Battle"), nullptr);

    // This makes 121 frames in all: the battle is absent after 60 and must be loaded by now.
    run(61);
    ASSERT_NE(world.scenes().getSceneByName("Battle"), nullptr);
    EXPECT_FALSE(active(map, "Grid"));
    EXPECT_FALSE(active(map, "Villager"));
    EXPECT_TRUE(active(map, "Empty"));
    EXPECT_TRUE(active(cameraScene, "Main Camera"));
    EXPECT_TRUE(active(cameraScene, "FadeCanvas"));
    EXPECT_FALSE(active(cameraScene, "Player"));
    EXPECT_FALSE(active(cameraScene, "GameController"));
    EXPECT_EQ(mapEffect->childCount(), 0u);
    // The two flags part here: the event ends once the battle is loaded, while the battle flag
    // stays up until the battle itself lowers it.
    EXPECT_FALSE(SysDB.eventFlag);
    EXPECT_TRUE(SysDB.battleFlag);
    EXPECT_EQ(gc->active, map);
}

TEST_F(BattleTransition, BringsTheFieldBackWhenTheBattleUnloads) {
    gc->sceneLoad("Scenes/Battle");
    run(125);
    ASSERT_NE(world.scenes().getSceneByName("Battle"), nullptr);
    // The battle is present at frame 125 and must have ended and unloaded by frame 160.
    run(35);
    EXPECT_EQ(world.scenes().getSceneByName("Battle"), nullptr);
    EXPECT_FALSE(SysDB.battleFlag);

    run(10);
    EXPECT_TRUE(active(map, "Villager"));
    EXPECT_TRUE(active(map, "Grid"));
    EXPECT_TRUE(active(cameraScene, "Player"));
    EXPECT_TRUE(active(cameraScene, "GameController"));
    EXPECT_EQ(world.scenes().activeScene(), map);
    // Ten frames on, the volume is still rising; after 60 more it must be back at the 0.8 set in
    // SetUp, not at full volume.
    EXPECT_LT(music->volume, 0.8f) << "the music comes back in";

    run(60);
    EXPECT_FLOAT_EQ(music->volume, 0.8f);
}

TEST_F(BattleTransition, ObjectsHiddenBeforeTheBattleStayHidden) {
    // The field's effect prefabs wait in an inactive holder; woken by the return
    // from battle, they would run (and delete themselves) like a shown effect.
    GameObject* prefabs = world.createObject("FieldEffects", cameraScene);
    // One object is switched off in each scene, because the transition hides and restores the
    // roots of both.
    prefabs->setActive(false);
    GameObject* chest = world.createObject("OpenedChest", map);
    chest->setActive(false);
    gc->sceneLoad("Scenes/Battle");
    run(125);
    ASSERT_NE(world.scenes().getSceneByName("Battle"), nullptr);
    run(45);
    ASSERT_EQ(world.scenes().getSceneByName("Battle"), nullptr);
    // Proves the return has already happened; without it, the two checks below would pass while
    // the whole field was still hidden.
    ASSERT_TRUE(active(map, "Villager"));
    EXPECT_FALSE(active(cameraScene, "FieldEffects"));
    EXPECT_FALSE(active(map, "OpenedChest"));
}

TEST_F(BattleTransition, OtherScenesUnloadingChangeNothing) {
    Scene* menu = world.scenes().createScene("Menue");
    world.createObject("MenueRoot", menu);
    // No battle has begun, so this unload must neither change what is active nor start a fade.
    world.scenes().unloadSceneAsync(menu);
    run(30);
    EXPECT_TRUE(active(map, "Villager"));
    EXPECT_FALSE(world.find("FadeCanvas")->getComponent<ScreenFade>()->fading());
}

// The field is hidden on the way in even without the fade canvas, but the return depends on it:
// after 190 frames the villager is still hidden.
TEST_F(BattleTransition, WithoutFadeCanvNothingReturnsFromBattle) {
    gc->fadeCanv = nullptr;
    gc->sceneLoad("Scenes/Battle");
    run(160);
    EXPECT_EQ(world.scenes().getSceneByName("Battle"), nullptr);
    run(30);
    EXPECT_FALSE(active(map, "Villager"));
}

}  // namespace

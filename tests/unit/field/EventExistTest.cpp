/*
 * Checks that EventExist removes its object once a tied flag reads -1. The fixture registers one
 * FlagDatas in the world's services, and tied() builds an object whose component points at entries
 * in those tables. Tests then write the tables directly or through the component's change methods,
 * step the world and look the object up by name. Removal is deferred to the end of a frame, so a
 * lookup made before that still finds the object.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "field/EventExist.h"

namespace {

struct Flags : ::testing::Test {
    World world;
    Scene* scene = nullptr;
    FlagDatas flags;

    void SetUp() override {
        world.makeCurrent();
        // No entry starts at -1, so nothing vanishes until a test asks for it. The ties used stay
        // inside these sizes, except 500, which is meant to lie past the 42 events.
        flags.Event.assign(42, 0);
        flags.Treasure.assign(5, 0);
        flags.Tutorial.assign(5, 0);
        world.services().add("FlagDatas", &flags);
        scene = world.scenes().createScene("Village1");
    }

    EventExist& tied(const char* name, int event, int treasure = -1, int tutorial = -1) {
        // Set up hidden, so it wakes with its editor fields as a loaded map object does.
        GameObject* o = world.createObject(name, scene);
        o->setActive(false);
        auto& e = o->addComponent<EventExist>();
        e.EventFlagNumber = event;
        e.TreasureFlagNumber = treasure;
        e.TutorialFlagNumber = tutorial;
        o->setActive(true);
        return e;
    }
    // Asks by name because a reference from tied() must not be used once its object is destroyed.
    bool exists(const char* name) { return world.find(name) != nullptr; }
};

TEST_F(Flags, AFlagOfMinusOneRemovesEveryObjectTiedToItByTheNextFrame) {
    tied("Chest", 3, 1);
    tied("Guard", 3);
    tied("Other", 4);
    world.stepFrame();
    ASSERT_TRUE(exists("Chest") && exists("Guard"));
    flags.Event[3] = -1;  // e.g. a saved game just loaded
    world.stepFrame();
    EXPECT_FALSE(exists("Chest"));
    EXPECT_FALSE(exists("Guard"));
    EXPECT_TRUE(exists("Other"));
}

TEST_F(Flags, AnyOfTheThreeFlagsRemovesTheObject) {
    tied("ByTreasure", -1, 2);
    tied("ByTutorial", -1, -1, 4);
    flags.Treasure[2] = -1;
    flags.Tutorial[4] = -1;
    world.stepFrame();
    EXPECT_FALSE(exists("ByTreasure"));
    EXPECT_FALSE(exists("ByTutorial"));
}

TEST_F(Flags, NotVanishKeepsTheObjectWhateverItsFlagsSay) {
    flags.Event[5] = -1;
    GameObject* o = world.createObject("Healer", scene);
    o->setActive(false);
    auto& keeper = o->addComponent<EventExist>();
    keeper.EventFlagNumber = 5;
    keeper.notVanish = true;
    o->setActive(true);
    world.stepFrame();
    world.stepFrame();
    EXPECT_TRUE(exists("Healer"));
    keeper.changeEvent(-1);
    world.stepFrame();
    EXPECT_TRUE(exists("Healer"));
}

TEST_F(Flags, NumbersOfMinusOneTieToNothing) {
    EventExist& free = tied("Villager", -1);
    // Entry 0 is set to -1 as a trap: if a number of -1 were taken as index 0, the villager would
    // vanish.
    flags.Event[0] = -1;
    world.stepFrame();
    EXPECT_TRUE(exists("Villager"));
    EXPECT_EQ(free.getEvent(), -1);
    EXPECT_EQ(free.getTreasure(), -1);
    EXPECT_EQ(free.getTutorial(), -1);
    free.changeEvent(9);
    EXPECT_EQ(flags.Event[0], -1) << "writes nothing";
}

TEST_F(Flags, ChangesWriteTheTiedIndexAndRemoveOnMinusOne) {
    EventExist& e = tied("Door", 7, 1, 2);
    world.stepFrame();
    e.changeEvent(3);
    e.changeTreasure(1);
    e.changeTutorial(5);
    EXPECT_EQ(flags.Event[7], 3);
    EXPECT_EQ(e.getEvent(), 3);
    EXPECT_EQ(e.getTreasure(), 1);
    EXPECT_EQ(e.getTutorial(), 5);
    e.changeEvent(-1);
    EXPECT_TRUE(exists("Door")) << "removed at the end of the frame";
    world.endOfFrame();
    EXPECT_FALSE(exists("Door"));
}

TEST_F(Flags, AnObjectWhoseFlagIsAlreadyMinusOneNeverAppears) {
    flags.Event[8] = -1;
    tied("Gone", 8);
    // No full frame is stepped, so the removal cannot depend on a per-frame update.
    world.endOfFrame();
    EXPECT_FALSE(exists("Gone"));
}

TEST_F(Flags, ANumberPastItsTableIsReportedAndTiesToNothing) {
    resetContentErrorCount();
    EventExist& e = tied("Broken", 500);
    world.stepFrame();
    // One report for the one bad number: the two ties left at -1 are not errors, and stepping a
    // frame does not repeat it.
    EXPECT_EQ(contentErrorCount(), 1);
    EXPECT_TRUE(exists("Broken"));
    EXPECT_EQ(e.getEvent(), -1);
    e.changeEvent(2);
    EXPECT_TRUE(exists("Broken"));
}

}  // namespace

#include <gtest/gtest.h>

#include "ScreenFixture.h"

namespace {

struct BoxScreen : ScreenWorld {
    void openBox() { open("Scenes/MonsterBank"); }
};

TEST_F(BoxScreen, LeavingWithAnEmptyPartyIsRefusedUntilAMonsterComesBack) {
    own(0, 8);
    own(5, 1);
    openBox();
    // The only party monster goes into an empty box cell: the party is empty.
    tap("PartyMonster1");
    tap("MonsterButton1");
    EXPECT_EQ(myDB.party[0], -1);
    EXPECT_EQ(idAt(4), 8);
    tap("BackButton");
    frames(3);
    EXPECT_TRUE(isOpen("MonsterBank"));
    EXPECT_TRUE(SysDB.menueFlag);
    // A box monster moved into the empty slot fills it, and leaving works.
    tap("MonsterButton2");
    tap("PartyMonster3");
    EXPECT_EQ(myDB.party[2], 2);
    EXPECT_EQ(idAt(2), 1);
    tap("BackButton");
    frames(3);
    EXPECT_FALSE(isOpen("MonsterBank"));
    EXPECT_FALSE(SysDB.menueFlag);
    EXPECT_FALSE(SysDB.eventFlag);
    EXPECT_EQ(world.scenes().activeScene(), map);
}

TEST_F(BoxScreen, AnEmptyCellCannotBePickedAndLeavingClosesTheGaps) {
    own(0, 8);
    own(4, 5);
    own(7, 3);
    own(9, 12);
    openBox();
    tap("MonsterButton2");  // list index 5: empty, nothing is picked
    tap("MonsterButton4");  // index 7 picked
    tap("MonsterButton4");  // pressed again: swapped with itself
    EXPECT_EQ(idAt(7), 3);
    tap("BackButton");
    frames(3);
    ASSERT_FALSE(isOpen("MonsterBank"));
    EXPECT_EQ(idAt(4), 5);
    EXPECT_EQ(idAt(5), 3);
    EXPECT_EQ(idAt(6), 12);
    EXPECT_EQ(idAt(7), -1);
    EXPECT_EQ(idAt(9), -1);
}

TEST_F(BoxScreen, OpenedFromTheLobbyLeavesWithoutTouchingTheMap) {
    own(0, 8);
    SysDB.netFlag = true;
    // No field controller beside the lobby; the map named in sceneName is still
    // there, so activating it by mistake would show.
    world.scenes().unloadSceneAsync(camera);
    frames(2);
    Scene* lobby = world.scenes().createScene("NetWork");
    world.scenes().setActiveScene(lobby);
    openBox();
    tap("BackButton");
    frames(3);
    EXPECT_FALSE(isOpen("MonsterBank"));
    EXPECT_FALSE(SysDB.netFlag);
    EXPECT_EQ(world.scenes().activeScene(), lobby);
}

TEST_F(BoxScreen, PagesWrapAndShowTheirOwnMonsters) {
    own(0, 8);
    own(24, 5);  // the first cell of page 1; one empty page follows
    openBox();
    EXPECT_EQ(text("Page"), "1 / 3");
    tap("UpButton");  // from page 0 round to the last page
    EXPECT_EQ(text("Page"), "3 / 3");
    tap("DownButton");  // past the last page to page 0
    EXPECT_EQ(text("Page"), "1 / 3");
    tap("DownButton");
    tap("MonsterButton1");
    tap("PartyMonster2");
    EXPECT_EQ(idAt(1), 5);
    EXPECT_EQ(idAt(24), -1);
    EXPECT_EQ(myDB.party[1], 1);
}

}  // namespace

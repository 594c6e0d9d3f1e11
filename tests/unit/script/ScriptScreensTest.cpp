/*
 * Checks the screens a script or a tap opens over the field: menu, shop, monster bank and ending.
 * Flags in SysDB change as soon as the script line runs, while the scene itself appears a frame
 * later, so the tests look at the two separately. When a screen closes, Town must be the active
 * scene again and the flags it held must be down. The shop holds up its script until then; the
 * monster bank does not.
 */
#include <gtest/gtest.h>

#include "ScriptFixture.h"
#include "engine/core/Screen.h"

namespace {

struct ScriptScreens : ScriptField {
    bool loaded(const char* scene) { return world.scenes().getSceneByName(scene) != nullptr; }
    // Gives an empty name when no scene is active, so a comparison fails instead of reading
    // through null.
    std::string active() {
        Scene* s = world.scenes().activeScene();
        return s ? s->name() : "";
    }
    // A press and release at a field canvas point.
    void tap(Vec2 canvasPoint) {
        // The press and the release take a frame each, so one tap moves the game on by two frames.
        frame(false, true, canvasToScreen(canvasPoint));
        frame(false, false, canvasToScreen(canvasPoint));
    }
};

// The box, lab and shop stand-ins hand input back to the map they opened over,
// not to whichever scene is loaded first.
TEST_F(ScriptScreens, AClosingScreenMakesTheMapActiveAgain) {
    for (const char* script : {"MonsterBank", "Shop:村の店:きずぐすり"}) {
        SCOPED_TRACE(script);
        talk({script});
        // Long enough for either screen to open and close again without input.
        frames(30);
        EXPECT_FALSE(loaded("MonsterBank"));
        EXPECT_FALSE(loaded("Shop"));
        EXPECT_EQ(active(), "Town");
    }
}

TEST_F(ScriptScreens, TheMenuStandInLocksTheFieldUntilATapClosesIt) {
    tap({100, 300});
    ASSERT_TRUE(loaded("Menue"));
    EXPECT_EQ(active(), "Menue");
    // The map's name is kept here while the menu is the active scene.
    EXPECT_EQ(SysDB.sceneName, "Town");
    EXPECT_TRUE(SysDB.menueFlag);
    EXPECT_TRUE(SysDB.eventFlag);
    frames(10);
    EXPECT_TRUE(loaded("Menue")) << "the notice waits for the player";
    tap({100, 300});  // in the menu band: it closes the notice, it does not reopen the menu
    frame();
    EXPECT_FALSE(loaded("Menue"));
    EXPECT_FALSE(SysDB.menueFlag);
    EXPECT_FALSE(SysDB.eventFlag);
    EXPECT_EQ(active(), "Town");
    tap({100, 300});
    EXPECT_TRUE(loaded("Menue")) << "the field goes on and opens the menu again";
}

TEST_F(ScriptScreens, ZClosesTheMenuStandInToo) {
    tap({600, 200});
    ASSERT_TRUE(loaded("Menue"));
    frames(10);
    // The notice has been up for ten frames, so this key press is a new one and not part of the
    // tap that opened it.
    readOn();
    frame();
    EXPECT_FALSE(loaded("Menue"));
    EXPECT_FALSE(SysDB.menueFlag);
}

TEST_F(ScriptScreens, ShopWaitsUntilTheShopClosesWithTheListFilled) {
    ItemDatas stock;
    stock.ItemDataList.resize(4);
    // A leftover in the last row, beyond the two items the script names, shows whether old stock
    // is cleared.
    stock.ItemDataList[3].Name = "残り物";
    world.find("GameController")->getComponent<GameController>()->shopData = &stock;
    talk({"Shop:村の店:きずぐすり:低級捕集セット\nA:after"});
    EXPECT_TRUE(SysDB.shopFlag);
    EXPECT_TRUE(SysDB.menueFlag);
    EXPECT_EQ(stock.ShopName, "村の店");
    EXPECT_EQ(stock.ItemDataList[0].Name, "きずぐすり");
    EXPECT_EQ(stock.ItemDataList[1].Name, "低級捕集セット");
    EXPECT_EQ(stock.ItemDataList[3].Name, "") << "the rest of the list is emptied";
    // The rows stand for the item table's own records, so a purchase reaches the player's items.
    EXPECT_EQ(stock.tableIndex, (std::vector<int>{5, 26, -1, -1}));
    EXPECT_EQ(SysDB.sceneName, "Town");
    frame();
    EXPECT_TRUE(loaded("Shop"));
    frames(10);
    // The shop is still open at this point, so the script must not have moved on.
    EXPECT_NE(shownText(), "after");
    frames(15);
    EXPECT_FALSE(SysDB.shopFlag);
    EXPECT_FALSE(loaded("Shop"));
    EXPECT_EQ(shownText(), "after");
}

TEST_F(ScriptScreens, MonsterBankOpensOverTheMapAndTheRunGoesOn) {
    talk({"MonsterBank\nA:at once"});
    EXPECT_TRUE(SysDB.menueFlag);
    // The message is up before the bank's scene has even loaded.
    EXPECT_EQ(shownText(), "at once");
    frame();
    EXPECT_TRUE(loaded("MonsterBank"));
    EXPECT_TRUE(loaded("Town"));
    frames(25);
    EXPECT_FALSE(loaded("MonsterBank"));
    EXPECT_FALSE(SysDB.menueFlag);
}

TEST_F(ScriptScreens, EndLoadsTheEndingAloneAndStopsTheRun) {
    talk({"End\nA:never"});
    EXPECT_FALSE(running());
    EXPECT_FALSE(SysDB.eventFlag);
    EXPECT_TRUE(SysDB.cameraMove);
    frame();
    EXPECT_TRUE(loaded("Ending"));
    // The ending replaces the map, unlike the other screens, which open on top of it.
    EXPECT_FALSE(loaded("Town"));
}

}  // namespace

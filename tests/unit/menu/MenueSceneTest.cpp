/*
 * Loads the shipped menu scene on top of an empty map and plays it with simulated pointer input,
 * checking windows, rows, modes and stored data. SetUp fills small databases, registers them and
 * the store as services and makes the map scene active. A test adjusts that data and then calls
 * open, which has to come before tap, row and shown because they use the scene and controller it
 * finds. Time moves only when a test runs frames, so waiting for a routine means stepping enough
 * of them. Test and menu share the databases and the globals SysDB and myDB, so results can be
 * read straight from the records.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "data/GameDatabases.h"
#include "data/MyDB.h"
#include "data/SaveLoad.h"
#include "data/SysDB.h"
#include "engine/audio/InstallAudio.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/StoreError.h"
#include "engine/ui/Text.h"
#include "menu/MenueController.h"

namespace {

// A store whose file takes no writes, as a read-only file does: writes inside a
// transaction are taken back and the commit is refused with the store's error.
class ReadOnlyStore final : public KeyValueStore {
public:
    // Keeps the real data and does the real transactions; this class only decides when a write is
    // refused.
    MemoryStore inner;
    // Can be switched in the middle of a test, so one store can accept a save, refuse the next and
    // accept again.
    bool readOnly = false;
    // The comma runs the check first; when it throws, the inner store is never touched.
    void setInt(std::string_view k, int v) override { refuseOutside(), inner.setInt(k, v); }
    void setFloat(std::string_view k, float v) override { refuseOutside(), inner.setFloat(k, v); }
    void setString(std::string_view k, std::string_view v) override { refuseOutside(), inner.setString(k, v); }
    int getInt(std::string_view k) const override { return inner.getInt(k); }
    float getFloat(std::string_view k) const override { return inner.getFloat(k); }
    std::string getString(std::string_view k) const override { return inner.getString(k); }
    bool hasKey(std::string_view k) const override { return inner.hasKey(k); }
    void deleteAll() override { inner.deleteAll(); }
    void begin() override {
        // The inner store begins first, so if it throws the depth is not counted up.
        inner.begin();
        ++depth_;
    }
    void commit() override {
        --depth_;
        // Only the outermost commit is refused; inner ones pass through. The rollback comes before
        // the throw, so the old values are back and the depth is 0 by the time the caller sees the
        // error, and a later save can start afresh.
        if (readOnly && depth_ == 0) {
            inner.rollback();
            throw StoreError("attempt to write a readonly database", "/saves/luminata.db");
        }
        inner.commit();
    }
    void rollback() override {
        --depth_;
        inner.rollback();
    }

private:
    // Inside a transaction writes are accepted for the moment and the refusal waits for the
    // commit; outside one they fail at once.
    void refuseOutside() const {
        if (readOnly && depth_ == 0) throw StoreError("attempt to write a readonly database", "/saves/luminata.db");
    }
    int depth_ = 0;
};

// The menu scene as the game ships it, over an empty field, with small
// databases: a party of one or more and a bag the tests fill.
struct MenuScene : ::testing::Test {
    World world;
    GameDatabases db;
    ReadOnlyStore store;
    // The scenes belong to the world; these are plain pointers. menu and con stay null until open
    // has run.
    Scene* map = nullptr;
    Scene* menu = nullptr;
    MenueController* con = nullptr;

    void SetUp() override {
        // The globals outlive a single test, so they are cleared here as well as in TearDown.
        SysDB.reset();
        myDB.reset();
        myDB.playerName = "ルミナ";
        myDB.money = 500;
        // Each party slot holds an index into AllyDataList, with -1 for an empty slot.
        myDB.party = {0, -1, -1, -1};
        world.makeCurrent();
        db.allyDatas.AllyDataList.resize(8);
        for (auto& a : db.allyDatas.AllyDataList) a.ID = -1;
        db.monsterStates.MonsterDataList.resize(3);
        db.monsterStates.MonsterDataList[1].Name = "水";
        db.monsterStates.MonsterDataList[1].FileName = "monsters/001";
        db.monsterStates.MonsterDataList[1].Character = {0};
        db.charaDatas.CharaDataList.resize(1);
        db.charaDatas.CharaDataList[0].Name = "吸水性";
        db.skillDatas.SkillDataList.resize(12);
        // The names carry their index, so the text of a row tells which skill or item it shows.
        for (size_t s = 0; s < 12; ++s) db.skillDatas.SkillDataList[s].Name = "技" + std::to_string(s);
        db.itemDatas.ItemDataList.resize(30);
        for (size_t i = 0; i < 30; ++i) db.itemDatas.ItemDataList[i].Name = "品" + std::to_string(i);
        // Long enough for Event[41], the flag the trait tutorial sets.
        db.flagDatas.Event.assign(42, 0);
        db.saveDatas.SaveDataList.resize(1);
        db.saveDatas.SaveDataList[0].sceneName = "Town";
        db.saveDatas.SaveDataList[0].spotName = "まち";
        db.jumpDatas.JumpDataList.resize(1);
        addAlly(0, 100, 80);
        // The databases and the store are registered before any test can load the menu scene.
        registerGameDatabases(world.services(), db);
        // The cast registers the store under its interface type rather than as a ReadOnlyStore.
        world.services().add("KeyValueStore", static_cast<KeyValueStore*>(&store));
        world.scenes().setContentRoot(LUMINATA_CONTENT_DIR);
        installAudio(world, LUMINATA_CONTENT_DIR, true);
        map = world.scenes().createScene("Town");
        world.scenes().setActiveScene(map);
        SysDB.sceneName = "Town";
    }
    void TearDown() override {
        SysDB.reset();
        myDB.reset();
    }
    // Uses slot both as the index of the record and as the party position. Tests may change the
    // record afterwards, as long as they do so before the menu has to show it.
    void addAlly(size_t slot, int hp, int now) {
        AllyData& a = db.allyDatas.AllyDataList[slot];
        a.ID = 1;
        a.Level = 3;
        a.HP = hp;
        a.NowHP = now;
        a.SP = 20;
        a.NowSP = 20;
        a.Equip = -1;
        a.Character = {1};
        myDB.party[slot] = static_cast<int>(slot);
    }
    void open() {
        // Additive loading keeps the map loaded beneath the menu, which the closing and travel
        // tests rely on.
        menu = world.scenes().loadSceneNow("Scenes/Menue", LoadSceneMode::Additive);
        // An assertion in a helper leaves only the helper, so the test itself goes on after a
        // failure here.
        ASSERT_NE(menu, nullptr) << world.scenes().lastError();
        for (GameObject* root : menu->rootObjects())
            if (auto* c = root->getComponent<MenueController>()) con = c;
        ASSERT_NE(con, nullptr);
        frame();
    }
    // One step of the game with the pointer held or not. The input has to be set before the step
    // that reads it, and the defaults mean a released pointer at the origin.
    void frame(bool held = false, Vec2 at = {}) {
        InputState s;
        s.pointerHeld = held;
        s.pointer = at;
        world.input().beginFrame(s);
        world.stepFrame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // A press and release on button slot k, then a frame for its routine.
    void tap(int k) {
        // The position is taken once, so press and release hit the same point even if the button
        // moves or hides in between.
        const Vec3 at = con->Button[static_cast<size_t>(k)]->position();
        frame(true, {at.x, at.y});
        frame(false, {at.x, at.y});
        frame();
    }
    std::string row(int k) const { return con->Button[static_cast<size_t>(k)]->getComponent<Text>()->text; }
    // True only if the object and all its parents are active. A name that does not exist also
    // gives false, so a misspelt name would let an EXPECT_FALSE pass unnoticed.
    bool shown(std::string_view name) const {
        for (GameObject* root : menu->rootObjects())
            if (GameObject* o = find(root, name)) return o->activeInHierarchy();
        return false;
    }
    // Depth-first search that starts with the object itself and also finds inactive ones. The
    // first match wins when a name occurs more than once.
    static GameObject* find(GameObject* o, std::string_view name) {
        if (o->name() == name) return o;
        for (const auto& c : o->children())
            if (GameObject* f = find(c.get(), name)) return f;
        return nullptr;
    }
};

TEST_F(MenuScene, OpensOverTheMapAndClosesBackToIt) {
    open();
    EXPECT_TRUE(SysDB.menueFlag);
    EXPECT_TRUE(SysDB.eventFlag);
    EXPECT_FALSE(shown("MonsterWindow"));
    // The party has one member, so only the first line is shown.
    EXPECT_FALSE(shown("Line1"));
    EXPECT_TRUE(shown("Line0"));
    tap(MenueController::kMainFirst);
    // One more frame, so that the scene is gone before it is looked up.
    frame();
    EXPECT_FALSE(SysDB.menueFlag);
    EXPECT_FALSE(SysDB.eventFlag);
    EXPECT_EQ(world.scenes().getSceneByName("Menue"), nullptr);
    EXPECT_EQ(world.scenes().activeScene(), map);
}

TEST_F(MenuScene, ButtonSixDoesNothingButSound) {
    open();
    // Sets the pressed button directly instead of tapping it. The controller must take the number,
    // return it to -1 and stay in the main mode.
    con->buttonNum = 6;
    frames(2);
    EXPECT_EQ(con->mode, MenueController::kModeMain);
    EXPECT_EQ(con->buttonNum, -1);
    for (auto name : {"MonsterWindow", "SkillWindow", "SaveWindow", "JumpWindow", "FileWindow"}) EXPECT_FALSE(shown(name));
}

TEST_F(MenuScene, EmptyPartyRowsAreIgnoredAndKeepNoCursor) {
    open();
    tap(1);
    ASSERT_EQ(con->mode, MenueController::kModeMonster);
    // The party rows begin at button 7, so 8 is the second slot, which is empty here.
    const Vec3 empty = con->Button[8]->position();
    frame(true, {empty.x, empty.y});
    // The cursor is parked at x = -1000 while no row is chosen; over the filled row below it has
    // to leave that place.
    EXPECT_EQ(con->monsterCursor->position().x, -1000.0f);
    frame(false, {empty.x, empty.y});
    frame();
    EXPECT_EQ(con->mode, MenueController::kModeMonster);
    const Vec3 used = con->Button[7]->position();
    frame(true, {used.x, used.y});
    EXPECT_NE(con->monsterCursor->position().x, -1000.0f);
    frame(false, {used.x, used.y});
    frame();
    EXPECT_EQ(con->mode, MenueController::kModeList);
    EXPECT_TRUE(shown("StatesWindow"));
}

TEST_F(MenuScene, ElevenSkillsPageBothWays) {
    AllyData& a = db.allyDatas.AllyDataList[0];
    // One more than the ten rows of a page, so skill 10 stands alone on the second page and the
    // row after it is blank.
    a.Skill = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    open();
    tap(1);
    tap(7);
    ASSERT_EQ(con->mode, MenueController::kModeList);
    EXPECT_TRUE(shown("Skill12"));
    EXPECT_EQ(row(13), "技0");
    tap(MenueController::kListNext);
    EXPECT_EQ(row(13), "技10");
    EXPECT_EQ(row(14), "");
    tap(MenueController::kListNext);
    // Back from the first page wraps to the last, just as forward from the last page wrapped to
    // the first.
    EXPECT_EQ(row(13), "技0");
    tap(MenueController::kListPrev);
    EXPECT_EQ(row(13), "技10");
}

TEST_F(MenuScene, TenSkillPositionsHaveNoPages) {
    // Ten positions of which three are filled; a position holding -1 gives a blank row.
    db.allyDatas.AllyDataList[0].Skill = {0, 1, 2, -1, -1, -1, -1, -1, -1, -1};
    open();
    tap(1);
    tap(7);
    EXPECT_FALSE(shown("Skill11"));
    EXPECT_EQ(row(15), "技2");
    EXPECT_EQ(row(16), "");
    // The page button is hidden, so its number is set by hand: even then the list must stay on its
    // only page.
    con->skillButtonNum = MenueController::kListNext;
    frames(2);
    EXPECT_EQ(row(13), "技0");
}

TEST_F(MenuScene, ElevenItemsPageBothWaysAndALastOneLeavesTheList) {
    for (int i = 0; i < 11; ++i) db.itemDatas.ItemDataList[static_cast<size_t>(i)].Possess = 1;
    // Only item 0 can be used in the field; the other ten are there to fill the list.
    db.itemDatas.ItemDataList[0].Map = true;
    db.allyDatas.AllyDataList[0].NowHP = 10;
    open();
    tap(2);
    ASSERT_EQ(con->mode, MenueController::kModeList);
    EXPECT_TRUE(shown("Skill12"));
    tap(MenueController::kListNext);
    EXPECT_EQ(row(13), "品10");
    EXPECT_EQ(row(14), "");
    tap(MenueController::kListNext);
    EXPECT_EQ(row(13), "品0");
    tap(MenueController::kListPrev);
    EXPECT_EQ(row(13), "品10");
    // Returns to the first page, so that row 13 is item 0 again for the tap that follows.
    tap(MenueController::kListPrev);
    // The last potion, used on the party: back to the list without it.
    tap(13);
    ASSERT_EQ(con->mode, MenueController::kModeMonster);
    tap(7);
    frames(2);
    // The potion adds 30, 10 to 40, and was the only one. Ten items remain, so the list now begins
    // with item 1 and no longer needs its page buttons.
    EXPECT_EQ(db.allyDatas.AllyDataList[0].NowHP, 40);
    EXPECT_EQ(con->mode, MenueController::kModeList);
    EXPECT_TRUE(shown("SkillWindow"));
    EXPECT_FALSE(shown("MonsterWindow"));
    EXPECT_EQ(row(13), "品1");
    EXPECT_FALSE(shown("Skill12"));
}

TEST_F(MenuScene, WhileAMessageShowsNothingTakesThePointer) {
    db.itemDatas.ItemDataList[9].Possess = 2;
    db.itemDatas.ItemDataList[9].Map = true;
    // With this type the item asks for no target: the tap on its row uses it at once and goes
    // straight to the message.
    db.itemDatas.ItemDataList[9].Type = -1;
    open();
    tap(2);
    tap(13);
    ASSERT_EQ(con->mode, MenueController::kModeMessage);
    EXPECT_TRUE(shown("MenueMessageWin"));
    EXPECT_EQ(SysDB.encount, 20000);
    // Aimed at the back button on purpose: if the pointer got through to it while the message
    // shows, the list would close.
    const Vec3 back = con->Button[MenueController::kListBack]->position();
    frame(true, {back.x, back.y});
    frame(false, {back.x, back.y});
    frames(3);
    EXPECT_FALSE(shown("MenueMessageWin"));
    EXPECT_EQ(con->mode, MenueController::kModeList);  // the tap only closed the message
    EXPECT_TRUE(shown("SkillWindow"));
}

TEST_F(MenuScene, ARefusedSaveSaysSoAndKeepsThePreviousSave) {
    open();
    con->saveLoad->store = &store;
    // This first save goes through and gives the store the values that the refused one must not
    // replace.
    con->saveLoad->Save();
    ASSERT_EQ(store.getString("PlayerName"), "ルミナ");
    store.readOnly = true;
    // Changed only in memory, so the store and the running game differ and a partial write would
    // be noticed.
    myDB.playerName = "ちがう名前";
    myDB.money = 9999;
    tap(3);
    ASSERT_EQ(con->mode, MenueController::kModeSave);
    tap(MenueController::kSaveSave);
    // Enough frames for the save routine to run to its end, so the waiting sign must be gone
    // again.
    frames(70);
    EXPECT_TRUE(shown("MenueMessageWin"));
    EXPECT_FALSE(shown("saveWait"));
    // Only the beginning is compared; what follows in the message is left open.
    EXPECT_EQ(con->message->text.rfind("セーブできませんでした。", 0), 0u) << con->message->text;
    EXPECT_EQ(store.getString("PlayerName"), "ルミナ");
    EXPECT_EQ(store.getInt("Money"), 500);
    // Depends on the order of the scene's root objects: the windows are searched for under the
    // second one.
    const Text* preview = find(menu->rootObjects()[1], "OtherData")->getComponent<Text>();
    EXPECT_NE(preview->text.find("名前：ルミナ"), std::string::npos) << preview->text;
    // A tap away from the save buttons closes the message and leaves the save window open.
    frame(true, {414, 200});
    frame(false, {414, 200});
    frames(2);
    EXPECT_FALSE(shown("MenueMessageWin"));
    EXPECT_EQ(con->mode, MenueController::kModeSave);
    // The file takes writes again: the next save goes through and shows.
    store.readOnly = false;
    // Also shows that the refused commit left no transaction open, since otherwise this save would
    // not be an outermost one.
    tap(MenueController::kSaveSave);
    frames(70);
    EXPECT_FALSE(shown("MenueMessageWin"));
    EXPECT_EQ(store.getString("PlayerName"), "ちがう名前");
    EXPECT_NE(preview->text.find("所持金：9999G"), std::string::npos) << preview->text;
}

TEST_F(MenuScene, FiveDestinationsHaveNoPagesAndSixDo) {
    db.jumpDatas.JumpDataList.resize(6);
    for (size_t i = 0; i < 6; ++i) {
        db.jumpDatas.JumpDataList[i].Name = "行き先" + std::to_string(i);
        // Six records but only five of them reachable, so what decides about the pages is the
        // count of movable ones.
        db.jumpDatas.JumpDataList[i].movable = i < 5;
    }
    open();
    tap(4);
    EXPECT_FALSE(shown("Jump7"));
    EXPECT_EQ(row(35), "行き先4");
    tap(MenueController::kJumpBack);
    // The list is built again on opening, so the sixth destination appears after going back and in
    // again.
    db.jumpDatas.JumpDataList[5].movable = true;
    tap(4);
    EXPECT_TRUE(shown("Jump7"));
    tap(MenueController::kJumpNext);
    // The sixth destination stands alone on the second page, at the first of the rows 31 to 35.
    EXPECT_EQ(row(31), "行き先5");
    EXPECT_EQ(row(32), "");
    tap(MenueController::kJumpNext);
    EXPECT_EQ(row(31), "行き先0");
    tap(MenueController::kJumpPrev);
    EXPECT_EQ(row(31), "行き先5");
    tap(32);  // a blank row
    EXPECT_EQ(con->mode, MenueController::kModeJump);
}

TEST_F(MenuScene, TravelOnTheSameMapMovesThePlayerAndClosesTheMenu) {
    GameObject* player = world.createObject("Player", map);
    // The destination names the scene that is already active, so the same map object must still be
    // there afterwards and only the player moves.
    db.jumpDatas.JumpDataList[0] = {"まち", "Town", {3.5f, -2.5f, 0.0f}, true};
    open();
    tap(4);
    tap(31);
    ASSERT_EQ(con->mode, MenueController::kModeAlert);
    tap(MenueController::kYes);
    // Ample time for the travel routine to finish and unload the menu.
    frames(200);
    EXPECT_EQ(world.scenes().getSceneByName("Menue"), nullptr);
    EXPECT_EQ(world.scenes().getSceneByName("Town"), map);
    EXPECT_EQ(player->position().x, 3.5f);
    EXPECT_EQ(player->position().y, -2.5f);
    EXPECT_FALSE(SysDB.menueFlag);
    EXPECT_FALSE(SysDB.eventFlag);
}

TEST_F(MenuScene, TheFileShowsARegisteredSpeciesAsUnknown) {
    auto& m = db.monsterStates;
    m.MonsterFile = {1, 2};
    m.FileFlag = {false, false};
    m.GetFlag = {false, false};
    // Species 1 is registered but neither met nor obtained: its name is listed in a dimmed colour,
    // it adds nothing to the rate, and its picture and traits stay hidden.
    m.RegistFlag = {true, false};
    open();
    tap(5);
    EXPECT_EQ(row(49), "水");
    EXPECT_EQ(con->fileText[0]->color, (Color{0.5f, 0.5f, 0.7f, 1.0f}));
    EXPECT_EQ(con->fileComp->text, "0%");
    tap(49);
    EXPECT_EQ(find(menu->rootObjects()[1], "UnknownImage")->getComponent<Text>()->text, "? ? ?");
    EXPECT_EQ(con->fiChara->text, "");
}

TEST_F(MenuScene, AFieldHealStaysOnItsTargetUntilBack) {
    AllyData& a = db.allyDatas.AllyDataList[0];
    // Magic 50 heals 49 at a cost of 4: the first use takes HP from 20 to 69 and SP from 20 to 16,
    // the second stops at 100 HP and leaves 12 SP.
    a.NowHP = 20;
    a.Magic = 50;
    a.Skill = {3};
    db.skillDatas.SkillDataList[3].Map = true;
    db.skillDatas.SkillDataList[3].SP = 4;
    open();
    tap(1);
    tap(7);
    tap(13);
    ASSERT_EQ(con->mode, MenueController::kModeMonster);
    EXPECT_TRUE(con->skillUse);
    tap(7);
    EXPECT_EQ(a.NowHP, 69);
    EXPECT_EQ(a.NowSP, 16);
    // The window stays on the target after a use, so the skill can be repeated without choosing it
    // again.
    EXPECT_EQ(con->mode, MenueController::kModeMonster);
    tap(7);
    EXPECT_EQ(a.NowHP, 100);
    EXPECT_EQ(a.NowSP, 12);
    // Back leads from the target to the skill list, from there to the party and then to the main
    // menu, one level per tap.
    tap(MenueController::kMonsterBack);
    EXPECT_EQ(con->mode, MenueController::kModeList);
    EXPECT_TRUE(shown("StatesWindow"));
    EXPECT_EQ(con->Button[13]->findChild("SP")->getComponent<Text>()->text, "4");
    tap(MenueController::kListBack);
    EXPECT_EQ(con->mode, MenueController::kModeMonster);
    EXPECT_TRUE(shown("MonsterWindow"));
    tap(MenueController::kMonsterBack);
    EXPECT_EQ(con->mode, MenueController::kModeMain);
}

TEST_F(MenuScene, TheTraitTutorialShowsOnceAndItsTapOpensNothing) {
    // Exactly the price of the step from rank 1 to 2 that is bought at the end.
    db.allyDatas.AllyDataList[0].CharaPt = 5;
    open();
    tap(1);
    tap(7);
    // The tutorial does not appear at once; the test waits for it here, and as long again after
    // reopening to show that it stays away.
    frames(31);
    EXPECT_TRUE(shown("TutoWindow"));
    EXPECT_EQ(db.flagDatas.Event[41], 1);
    tap(MenueController::kCharaFirst);  // over the first trait row
    frames(2);
    EXPECT_FALSE(shown("TutoWindow"));
    EXPECT_EQ(con->mode, MenueController::kModeList);
    EXPECT_FALSE(shown("CharaWindow"));
    // Closes and opens the window again; with Event[41] now set, the tap on the trait row has to
    // reach the row itself.
    tap(MenueController::kListBack);
    tap(7);
    frames(31);
    EXPECT_FALSE(shown("TutoWindow"));
    tap(MenueController::kCharaFirst);
    EXPECT_EQ(con->mode, MenueController::kModeChara);
    tap(MenueController::kCharaUp);
    EXPECT_EQ(db.allyDatas.AllyDataList[0].Character[0], 2);
    EXPECT_EQ(db.allyDatas.AllyDataList[0].CharaPt, 0);
    EXPECT_EQ(con->charaText[0]->text, "Ⅱ　吸水性");
}

// Using up an item that takes no target must not leave a pending close for the
// monster window: opening it later would jump to a list nobody runs.
TEST_F(MenuScene, UsingUpAnItemWithoutTargetLeavesTheMonsterWindowWorking) {
    // Only one, so using it empties the bag while its message is still on the screen.
    db.itemDatas.ItemDataList[10].Possess = 1;
    db.itemDatas.ItemDataList[10].Map = true;
    db.itemDatas.ItemDataList[10].Type = -1;
    open();
    tap(2);
    tap(13);
    ASSERT_TRUE(shown("MenueMessageWin"));
    frame(true, {414, 200});
    frame(false, {414, 200});
    frames(3);
    // The list is already rebuilt without the item when the message closes.
    EXPECT_EQ(row(13), "");
    EXPECT_EQ(SysDB.encount, 100);
    tap(MenueController::kListBack);
    ASSERT_EQ(con->mode, MenueController::kModeMain);
    // The party window has to open and stay open over the next frames, with the item list still
    // hidden.
    tap(1);
    frames(2);
    EXPECT_EQ(con->mode, MenueController::kModeMonster);
    EXPECT_TRUE(shown("MonsterWindow"));
    EXPECT_FALSE(shown("SkillWindow"));
}

}  // namespace

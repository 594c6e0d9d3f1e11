/*
 * Provides the world in which script tests run: small databases, the field scene, and the map
 * "Town" loaded beside it with one character who speaks. A test hands script blocks to talk(),
 * steps the world with frame() or readOn(), and reads the windows through the small query helpers.
 * SysDB and myDB are globals shared by all tests, so they are reset before and after each one.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/AllyDatas.h"
#include "data/FlagDatas.h"
#include "data/GameDatabases.h"
#include "data/ItemDatas.h"
#include "data/JumpDatas.h"
#include "data/MonsterStates.h"
#include "data/MyDB.h"
#include "data/SysDB.h"
#include "data/TutoDatas.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "field/EventExist.h"
#include "field/GameController.h"
#include "script/MessageNPC.h"

// A field to run scripts in: the script field scene (windows, camera, player,
// controller, fade) with small databases, and a map "Town" with one character.
struct ScriptField : ::testing::Test {
    World world;
    GameDatabases db;
    // Shortcuts into db, not copies: a change made through them is what the registered databases
    // show. They have to be declared after db, which they are bound to.
    ItemDatas& items = db.itemDatas;
    AllyDatas& allies = db.allyDatas;
    FlagDatas& flags = db.flagDatas;
    MonsterStates& monsters = db.monsterStates;
    JumpDatas& jumps = db.jumpDatas;
    TutoDatas& tutorials = db.tutoDatas;
    Scene* town = nullptr;
    GameObject* npcObject = nullptr;
    MessageNPC* npc = nullptr;
    EventExist* exist = nullptr;

    void SetUp() override {
        SysDB.reset();
        myDB.reset();
        myDB.playerName = "ルミナ";
        // The lists are just long enough for the indices the tests use, such as item 26 or event
        // 37. A test that needs a higher index has to enlarge them here.
        items.ItemDataList.resize(40);
        items.ItemDataList[26].Name = "低級捕集セット";
        items.ItemDataList[5].Name = "きずぐすり";
        allies.AllyDataList.resize(10);
        // No slot holds an ally at first; a test that wants one sets the ID itself.
        for (auto& a : allies.AllyDataList) a.ID = -1;
        flags.Event.assign(40, 0);
        flags.Treasure.assign(10, 0);
        flags.Tutorial.assign(10, 0);
        monsters.MonsterDataList.resize(10);
        monsters.GetFlag.assign(9, false);
        monsters.FileFlag.assign(9, false);
        monsters.RegistFlag.assign(9, false);
        jumps.JumpDataList.resize(3);
        tutorials.Tutorial = {"はじめての戦い", "合成のしかた"};
        world.makeCurrent();
        // Filled and registered before the scenes load, so that objects can find the databases as
        // they wake. A failed assertion in SetUp keeps the test body from running.
        registerGameDatabases(world.services(), db);
        world.scenes().setContentRoot(LUMINATA_TEST_FIXTURES "/script");
        ASSERT_NE(world.scenes().loadSceneNow("Scenes/ScriptField"), nullptr) << world.scenes().lastError();
        // Additive, so the field scene with its windows and player stays loaded. Town is then made
        // the active scene, the one that a map change replaces.
        town = world.scenes().loadSceneNow("Scenes/Town", LoadSceneMode::Additive);
        ASSERT_NE(town, nullptr);
        world.scenes().setActiveScene(town);
        npcObject = world.createObject("Villager", town);
        exist = &npcObject->addComponent<EventExist>();
        exist->flag = &flags;
        exist->EventFlagNumber = 3;
        exist->TutorialFlagNumber = 1;
        npc = &npcObject->addComponent<MessageNPC>();
        frame();
    }
    void TearDown() override {
        SysDB.reset();
        myDB.reset();
    }

    // One frame with the given input (pointer in screen pixels).
    void frame(bool z = false, bool held = false, Vec2 screenAt = {}) {
        InputState s;
        s.keys[0] = z;
        s.pointerHeld = held;
        s.pointer = screenAt;
        world.input().beginFrame(s);
        world.stepFrame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Reads the message on: Z down for a frame, then let go.
    void readOn() {
        // Takes two frames, which counts in tests that measure time. The second lets Z go, so that
        // the next call is a new press.
        frame(true);
        frame();
    }
    // Each string is one block, numbered from 0, with its lines split by "\n". The script runs up
    // to its first wait inside this call, so a first message can be checked without a frame.
    void talk(std::vector<std::string> script) {
        npc->message = std::move(script);
        npc->main();
    }
    // Reads the text object even while the window is hidden, so an old message can still be
    // returned; use windowShown() to tell the two apart.
    std::string shownText() {
        GameObject* t = world.find("M_text");
        return t ? t->getComponent<Text>()->text : "";
    }
    std::string shownName() {
        GameObject* t = world.find("M_name");
        return t ? t->getComponent<Text>()->text : "";
    }
    // A hidden window is parked near y = -1500 and a shown one stands near the middle, so -1000
    // separates them.
    bool windowShown() { return world.find("M_message")->localPosition().y > -1000.0f; }
    bool running() { return npc->runningCount() > 0; }
};

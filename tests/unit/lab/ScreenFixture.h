#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "data/GameDatabases.h"
#include "data/MyDB.h"
#include "data/SysDB.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "field/GameController.h"

// A screen of the lab or the shop opened over a map "Village1" with the shipped
// content's databases; the owned list starts empty (400 entries) so each test
// puts in what it needs. Taps go to the centre of a named object.
struct ScreenWorld : ::testing::Test {
    World world;
    GameDatabases db;
    Scene* camera = nullptr;
    Scene* map = nullptr;
    Scene* screen = nullptr;
    GameController* gameCon = nullptr;

    void SetUp() override {
        SysDB.reset();
        myDB.reset();
        Random::global().reseed(5);
        resetContentErrorCount();
        db = loadGameDatabases(LUMINATA_CONTENT_DIR);
        db.allyDatas.AllyDataList.assign(400, AllyData{});
        for (auto& a : db.allyDatas.AllyDataList) a.ID = -1;
        myDB.party = {-1, -1, -1, -1};
        world.makeCurrent();
        world.scenes().setContentRoot(LUMINATA_CONTENT_DIR);
        registerGameDatabases(world.services(), db);
        camera = world.scenes().createScene("MainCamera");
        gameCon = &world.createObject("GameController", camera)->addComponent<GameController>();
        gameCon->allyData = &db.allyDatas;
        gameCon->monster = &db.monsterStates;
        map = world.scenes().createScene("Village1");
        world.scenes().setActiveScene(map);
        SysDB.sceneName = "Village1";
        world.stepFrame();
    }
    void TearDown() override {
        SysDB.reset();
        myDB.reset();
    }

    void open(std::string_view path) {
        screen = world.scenes().loadSceneNow(path, LoadSceneMode::Additive);
        ASSERT_NE(screen, nullptr) << world.scenes().lastError();
        frames(20);  // past the screen's opening wait
    }
    bool isOpen(std::string_view name) { return world.scenes().getSceneByName(name) != nullptr; }

    // A monster of `species` at list index `index`; entries 0-3 fill the party slot.
    AllyData& own(int index, int species, int level = 5) {
        gameCon->setAlly(index, species, level);
        if (index < 4) myDB.party[static_cast<size_t>(index)] = index;
        return db.allyDatas.AllyDataList[static_cast<size_t>(index)];
    }
    int idAt(int index) { return db.allyDatas.AllyDataList[static_cast<size_t>(index)].ID; }
    ItemData& item(std::string_view name) {
        for (auto& it : db.itemDatas.ItemDataList)
            if (it.Name == name) return it;
        ADD_FAILURE() << "no item " << name;
        return db.itemDatas.ItemDataList[0];
    }

    void frame(bool held = false, Vec2 canvasAt = {}, bool z = false) {
        InputState s;
        s.pointerHeld = held;
        s.pointer = canvasToScreen(canvasAt);
        s.keys[0] = z;
        world.input().beginFrame(s);
        world.stepFrame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // By name in the screen first, or by a path of names ("ItemBuy/Count").
    GameObject* object(std::string_view path) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        GameObject* o = nullptr;
        if (screen)
            for (GameObject* root : screen->rootObjects())
                if ((o = below(*root, name))) break;
        if (!o) o = world.find(name);
        if (slash == std::string_view::npos || !o) return o;
        return o->findChild(path.substr(slash + 1));
    }
    // Press and release on a named object, then let the screen react.
    void tap(std::string_view name, int settle = 3) {
        GameObject* o = object(name);
        ASSERT_NE(o, nullptr) << name;
        Vec2 at{};
        bool found = false;
        for (auto& c : o->components())
            if (auto r = c->canvasHitRect()) {
                at = r->center();
                found = true;
            }
        ASSERT_TRUE(found) << name << " has no hit rectangle";
        frame(true, at);
        frame(false, at);
        frames(settle);
    }
    // A message or window waiting for a press: Z down, then up.
    void readOn(int settle = 3) {
        frame(false, {}, true);
        frame();
        frames(settle);
    }
    std::string text(std::string_view name) {
        GameObject* o = object(name);
        const Text* t = o ? o->getComponent<Text>() : nullptr;
        return t ? t->text : std::string("<none>");
    }
    bool shown(std::string_view name) {
        GameObject* o = object(name);
        return o && o->activeInHierarchy();
    }

private:
    static GameObject* below(GameObject& o, std::string_view name) {
        if (o.name() == name) return &o;
        for (const auto& c : o.children())
            if (GameObject* f = below(*c, name)) return f;
        return nullptr;
    }
};

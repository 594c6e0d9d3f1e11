#pragma once

#include "data/SysDB.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

// A battle scene with one object whose component runs the routines under test,
// the way the battle controller runs them.
struct RoutineHost : Component {};

struct PresentationRoom {
    World world;
    Scene* battle = nullptr;
    RoutineHost* host = nullptr;

    PresentationRoom() {
        SysDB.reset();
        world.makeCurrent();
        battle = world.scenes().createScene("Battle");
        world.scenes().setActiveScene(battle);
        host = &world.createObject("BattleController", battle)->addComponent<RoutineHost>();
        world.stepFrame();
    }
    ~PresentationRoom() { SysDB.reset(); }

    void run(int frames) {
        for (int i = 0; i < frames; ++i) world.stepFrame();
    }
    GameObject* make(const char* name, GameObject* parent = nullptr) {
        GameObject* o = world.createObject(name, battle);
        if (parent) o->setParent(parent, false);
        return o;
    }
};

#pragma once

#include <string>

#include "data/SysDB.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "field/CharaMove.h"
#include "field/CharaMovePlayer.h"
#include "field/CharaMoveScript.h"

// The player's side as characters see it: a facing that tests set, and a
// record of the turns asked for.
struct FakePlayer : Component, CharaMovePlayer {
    Vec2 dir{0.0f, -1.0f};
    Vec2 faced;
    int turns = 0;
    Vec2 facing() const override { return dir; }
    void face(Vec2 dire) override {
        faced = dire;
        ++turns;
    }
};

// An event script that runs until the test ends it, as a real run holds the
// event state from its start to its end.
struct FakeScript : Component, CharaEventScript {
    int runs = 0;
    // A run that outlives the event flag, as one waiting for its battle does.
    bool holding = false;
    void main() override {
        ++runs;
        SysDB.eventFlag = true;
    }
    bool running() const override { return holding; }
};

// A world with the player at the origin and one character, one physics step
// per frame so steps can be counted in frames.
struct CharaWorld {
    World world;
    Scene* scene = nullptr;
    GameObject* playerObject = nullptr;
    FakePlayer* player = nullptr;

    CharaWorld() {
        SysDB.reset();
        Random::global().reseed(7);
        world.makeCurrent();
        world.setPhysicsStepsPerSecond(World::kFramesPerSecond);
        world.scenes().setContentRoot(LUMINATA_CONTENT_DIR);
        scene = world.scenes().createScene("Village1");
        playerObject = world.createObject("Player", scene);
        player = &playerObject->addComponent<FakePlayer>();
    }
    ~CharaWorld() { SysDB.reset(); }

    // A character at `at`; `figure` gives it an animator with the test figure.
    CharaMove& character(Vec3 at, EaseType trigger, bool figure = false) {
        GameObject* o = world.createObject("Villager", scene);
        o->setPosition(at);
        if (figure) {
            std::string error;
            auto& anim = o->addComponent<Animator>();
            anim.controller = loadAnimationController(world, "art/test/figure.anim.json", error);
        }
        auto& chara = o->addComponent<CharaMove>();
        chara.EventTrigger = trigger;
        chara.random = false;
        return chara;
    }

    void frame(const InputState& state = {}) {
        world.input().beginFrame(state);
        world.stepFrame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void pressZ() {
        InputState s;
        s.keys[static_cast<int>(Key::Z)] = true;
        frame(s);
        frame();
    }
    void tapCanvas(Vec2 canvasPoint) {
        InputState s;
        s.pointerHeld = true;
        s.pointer = canvasToScreen(canvasPoint);
        frame(s);
        s.pointerHeld = false;
        frame(s);
    }
};

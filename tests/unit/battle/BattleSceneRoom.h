#pragma once

// The real battle scene over the shipped content, with a party of four plain
// monsters against enemy group 14, every shared draw at the bottom of its range
// (every roll hits) and nobody with a trait, so one action or item at a time
// leaves a mark a test can compute.
#include "battle/BattleController.h"
#include "battle/BattleSceneFind.h"
#include "data/GameDatabases.h"
#include "data/MyDB.h"
#include "data/SysDB.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"

struct SkillScene {
    GameDatabases db = loadGameDatabases(LUMINATA_DEFAULT_CONTENT_DIR);
    World world;
    BattleController* battle = nullptr;

    SkillScene() {
        Random::global().reseed(7);
        SysDB.reset();
        myDB.reset();
        myDB.party = {0, 1, 2, 3};
        world.makeCurrent();
        world.scenes().setContentRoot(LUMINATA_DEFAULT_CONTENT_DIR);
        registerGameDatabases(world.services(), db);
        db.allyDatas.AllyDataList.resize(4);
        const int species[4] = {1, 3, 8, 4};
        for (int k = 0; k < 4; ++k) {
            AllyData& a = db.allyDatas.AllyDataList[static_cast<size_t>(k)];
            a.ID = species[k];
            a.Level = 10;
            a.HP = a.NowHP = 100;
            a.SP = a.NowSP = 100;
            a.Attack = a.Defence = a.Magic = a.MagicDef = 50;
            a.Speed = 40 + k;
            a.Skill = {0, 1};
            // No traits: nothing reacts by chance.
            a.Character.assign(8, 0);
        }
        db.battleDB.EnemyGroup.resize(15);
        db.battleDB.EnemyGroup[14] = {17.0f, 18.0f, 19.0f, 20.0f};
        for (float e : db.battleDB.EnemyGroup[14])
            db.enemyDatas.EnemyDataList[static_cast<size_t>(e)].Character.assign(8, 0);
        SysDB.Enemy = 14;
        SysDB.battleFlag = true;
        world.scenes().loadScene("Scenes/Battle", LoadSceneMode::Single);
        world.stepFrame();
        GameObject* o = world.find("BattleController");
        battle = o ? o->getComponent<BattleController>() : nullptr;
        run(200);
        // Every shared draw lands at the bottom of its range: every roll hits.
        battle->rng.online = true;
        for (auto& stream : battle->rng.random) stream.fill(1);
        for (int s = 0; s < 8; ++s) {
            auto& st = battle->BatDB->States[static_cast<size_t>(s)];
            st[kMaxHP] = st[kHP] = 500;
            st[kMaxSP] = st[kSP] = 100;
            battle->statesCor(s);
            battle->BatDB->monsterBuff[static_cast<size_t>(s)].fill(0);
        }
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) world.stepFrame();
    }
    // One action, played until it and everything it started have landed.
    void act(int p, int t, int s) {
        battle->movingFlag = true;
        battle->startRoutine(battle->skill(p, t, s));
        int guard = 0;
        while (battle->movingFlag && ++guard < 2000) world.stepFrame();
        run(120);
    }
    // The turn's item, used as the turn does, until it and what it started have landed.
    void use(int item, int t) {
        battle->BatDB->itemID = item;
        battle->BatDB->itemTarget = t;
        battle->movingFlag = true;
        battle->startRoutine(battle->itemUse());
        int guard = 0;
        while (battle->movingFlag && ++guard < 2000) world.stepFrame();
        run(120);
    }
    // The colour of the battler's name on its panel.
    Color nameColour(int s) const {
        const std::string name = s >= 4 ? "AllyName" + std::to_string(s - 3) : "EnemyName" + std::to_string(s + 1);
        const Text* t = textInScene(battle->gameObject(), name);
        return t ? t->color : Color{};
    }
    int hp(int s) const { return battle->BatDB->States[static_cast<size_t>(s)][kHP]; }
    int sp(int s) const { return battle->BatDB->States[static_cast<size_t>(s)][kSP]; }
    int& buff(int s, int k) { return battle->BatDB->monsterBuff[static_cast<size_t>(s)][static_cast<size_t>(k)]; }
    void setHP(int s, int v) {
        battle->BatDB->States[static_cast<size_t>(s)][kHP] = v;
        battle->statesCor(s);
    }
    float animationSpeed(int s) const {
        auto* a = battle->monster[static_cast<size_t>(s)]->getComponent<Animator>();
        return a ? a->speed : -1.0f;
    }
};

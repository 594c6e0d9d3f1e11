// One whole offline turn of a battle, four against four, every battler using
// the normal attack: the order, eight actions with their waits, pop-ups and
// effects, the end of the turn. Headless frames without drawing; the battlers
// are made too tough to fall, so every iteration is a full turn.
#include <benchmark/benchmark.h>

#include "battle/BattleController.h"
#include "data/GameDatabases.h"
#include "data/MyDB.h"
#include "data/SysDB.h"
#include "engine/core/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {

struct BattleRoom {
    GameDatabases db = loadGameDatabases(LUMINATA_DEFAULT_CONTENT_DIR);
    World world;
    BattleController* battle = nullptr;

    BattleRoom() {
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
            a.SP = a.NowSP = 30;
            a.Attack = a.Defence = a.Magic = a.MagicDef = 50;
            a.Speed = 40 + k;
            a.Skill = {0, 1};
        }
        db.battleDB.EnemyGroup.resize(15);
        db.battleDB.EnemyGroup[14] = {17.0f, 18.0f, 19.0f, 20.0f};
        SysDB.Enemy = 14;
        SysDB.battleFlag = true;
        world.scenes().loadScene("Scenes/Battle", LoadSceneMode::Single);
        world.stepFrame();
        GameObject* o = world.find("BattleController");
        battle = o ? o->getComponent<BattleController>() : nullptr;
        // Set-up and entry: well under 200 frames.
        for (int i = 0; i < 200; ++i) world.stepFrame();
    }

    void toughen() {
        for (int s = 0; s < 8; ++s) {
            battle->BatDB->States[static_cast<size_t>(s)][kMaxHP] = 1000000;
            battle->BatDB->States[static_cast<size_t>(s)][kHP] = 1000000;
            battle->statesCor(s);
        }
    }

    // Decide, then step until the command phase is back; returns the frames taken.
    int turn() {
        const int before = battle->BatDB->turn;
        battle->buttonNum = BattleController::kDecide;
        int frames = 0;
        while ((battle->BatDB->turn == before || !battle->controll) && frames < 5000) {
            world.stepFrame();
            ++frames;
        }
        return frames;
    }
};

void BM_BattleTurnFourAgainstFour(benchmark::State& state) {
    BattleRoom room;
    if (!room.battle) {
        state.SkipWithError("the battle scene did not start");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        room.toughen();
        state.ResumeTiming();
        frames = room.turn();
    }
    state.counters["frames_per_turn"] = frames;
}
BENCHMARK(BM_BattleTurnFourAgainstFour)->Unit(benchmark::kMillisecond);

}  // namespace

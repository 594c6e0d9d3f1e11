// The battle's rules alone, over the shipped databases: one damage computation,
// one state set, and one battler's whole automatic choice (every skill scored,
// then the target weighed). A simulated battle makes these calls many times per
// action, so they set the floor of its time per turn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "battle/rules/Chooser.h"
#include "battle/rules/DamageRules.h"
#include "battle/rules/StateRules.h"
#include "data/GameDatabases.h"
#include "data/SysDB.h"
#include "engine/core/Random.h"

namespace {

struct RulesRoom {
    GameDatabases db = loadGameDatabases(LUMINATA_DEFAULT_CONTENT_DIR);
    BattleRandom rng;
    RuleBattle battle{BattleTables{db.battleDB, db.monsterStates, db.enemyDatas, db.allyDatas, 14}, {}, rng,
                      db.skillDatas};

    RulesRoom() {
        Random::global().reseed(7);
        SysDB.reset();
        db.allyDatas.AllyDataList.resize(4);
        db.enemyDatas.EnemyDataList.resize(std::max<size_t>(db.enemyDatas.EnemyDataList.size(), 4));
        db.battleDB.Group[14] = {0, 1, 2, 3};
        // Ten skills each, a mix of every kind of score.
        const std::vector<int> skills = {0, 1, 12, 21, 28, 34, 45, 59, 82, 100};
        for (int s = 0; s < 8; ++s) {
            auto& row = db.battleDB.States[static_cast<size_t>(s)];
            row = {1 + s % 4, 10, 200, 150, 60, 60, 50 + s, 40, 45 + 2 * s, 40, 30 + s};
            statesCor(db.battleDB, s);
            battle.figure[static_cast<size_t>(s)] = true;
            if (s < 4)
                db.enemyDatas.EnemyDataList[static_cast<size_t>(s)].Skill = skills;
            else
                db.allyDatas.AllyDataList[static_cast<size_t>(s - 4)].Skill = skills;
        }
    }
};

void BM_DamageCaluculate(benchmark::State& state) {
    RulesRoom room;
    for (auto _ : state) benchmark::DoNotOptimize(DamageCaluculate(room.battle, 4, 1, 100, 50, 100, 1, 3).value);
}
BENCHMARK(BM_DamageCaluculate);

void BM_Buff(benchmark::State& state) {
    RulesRoom room;
    int k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Buff(room.battle, 5, 1 + k % 14, 5).result);
        ++k;
    }
}
BENCHMARK(BM_Buff);

void BM_AutomaticChoice(benchmark::State& state) {
    RulesRoom room;
    for (auto _ : state) {
        const int s = AutoBattle(room.battle, 2, true);
        benchmark::DoNotOptimize(skillTarget(room.battle, 2, s));
    }
}
BENCHMARK(BM_AutomaticChoice);

}  // namespace

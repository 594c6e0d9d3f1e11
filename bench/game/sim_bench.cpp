// Whole simulated battles, four against four, both sides chosen by the automatic
// chooser and every action landing at once: party set-up, choices, actions and
// turn ends included. The counter per_turn is the figure to set beside other
// battle simulators (whole-battle cost divided by turns).
#include <benchmark/benchmark.h>

#include "battle/sim/SimBattle.h"
#include "data/GameDatabases.h"
#include "data/SysDB.h"
#include "engine/core/Random.h"

namespace {

void BM_SimBattleFourAgainstFour(benchmark::State& state) {
    const GameDatabases db = loadGameDatabases(LUMINATA_DEFAULT_CONTENT_DIR);
    const int species = static_cast<int>(db.monsterStates.MonsterDataList.size()) - 1;
    // Levels alike on both sides (range(0) = 1) make the long, even battles.
    const bool even = state.range(0) == 1;
    Random::global().reseed(7);
    SimBattle sim(db.monsterStates, db.skillDatas);
    long long turns = 0, battles = 0;
    for (auto _ : state) {
        SimParties parties;
        const int level = SysDB.randomInt(5, 40);
        for (auto& side : parties)
            for (int k = 0; k < 4; ++k)
                side.push_back({SysDB.randomInt(1, species), even ? level : SysDB.randomInt(5, 40)});
        const SimResult r = sim.play(parties, 200);
        benchmark::DoNotOptimize(r);
        turns += r.turns;
        ++battles;
    }
    state.counters["turns_per_battle"] = benchmark::Counter(static_cast<double>(turns) / static_cast<double>(battles));
    // Shown as seconds per turn.
    state.counters["per_turn"] = benchmark::Counter(static_cast<double>(turns),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SimBattleFourAgainstFour)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

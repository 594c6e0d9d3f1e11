#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/Awaitables.h"

namespace {

class Spinner : public Component {
public:
    float angle = 0;
    void update() override {
        angle += 1.5f;
        gameObject().setLocalRotation(angle);
    }
};

class Ticker : public Component {
public:
    int ticks = 0;
    Routine tick(int period) {
        for (;;) {
            // Counts before waiting, and never finishes, so the number of running routines stays
            // constant.
            ++ticks;
            co_await frames(period);
        }
    }
};

// The engine's overhead budget: one headless frame with 1,000 objects carrying an
// updating component and 100 running routines (waiting 1 to 5 frames each).
void BM_HeadlessFrame(benchmark::State& state) {
    World world;
    GameObject* root = world.createObject("root");
    for (int i = 0; i < 1000; ++i) {
        auto child = std::make_unique<GameObject>("o" + std::to_string(i));
        child->addComponent<Spinner>();
        root->addChild(std::move(child));
    }
    auto& ticker = root->addComponent<Ticker>();
    world.stepFrame();
    // Twenty routines for each period from 1 to 5, all adding to the same counter: about 46 resume
    // in an average frame (20 + 10 + 6.7 + 5 + 4).
    for (int i = 0; i < 100; ++i) ticker.startRoutine(ticker.tick(1 + i % 5));
    for (auto _ : state) world.stepFrame();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    benchmark::DoNotOptimize(ticker.ticks);
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

// Components that only hold data or wait in routines (a map's tiles, hidden
// screens): 100,000 of them beside the 1,000 updating ones should cost next to
// nothing per frame.
class Holder : public Component {
public:
    int value = 0;
};

void BM_HeadlessFrameWith100kIdleComponents(benchmark::State& state) {
    World world;
    GameObject* root = world.createObject("root");
    for (int i = 0; i < 1000; ++i) {
        auto child = std::make_unique<GameObject>("o" + std::to_string(i));
        child->addComponent<Spinner>();
        root->addChild(std::move(child));
    }
    GameObject* store = world.createObject("store");
    for (int i = 0; i < 100000; ++i) {
        auto child = std::make_unique<GameObject>("h");
        child->addComponent<Holder>();
        store->addChild(std::move(child));
    }
    world.stepFrame();
    world.stepFrame();
    for (auto _ : state) world.stepFrame();
}
BENCHMARK(BM_HeadlessFrameWith100kIdleComponents)->Unit(benchmark::kMicrosecond);

// Eight actors taking turns like a battle's: each draws a wait of 20 to 90 frames
// and sleeps, over a minute and a half of game time (5,400 frames), beside 1,000
// idle components. Arg 1 skips the idle frames, arg 0 runs every one.
class Actor : public Component {
public:
    Random* rng = nullptr;
    int turns = 0;
    void start() override { startRoutine(act()); }
    Routine act() {
        for (;;) {
            ++turns;
            co_await frames(rng->rangeInt(20, 91));
        }
    }
};

void BM_BattleLikeWaits(benchmark::State& state) {
    const bool skip = state.range(0) != 0;
    int turns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        Random rng(5);
        GameObject* root = world->createObject("root");
        for (int i = 0; i < 1000; ++i) root->addComponent<Holder>();
        std::vector<Actor*> actors;
        for (int i = 0; i < 8; ++i) {
            actors.push_back(&world->createObject("actor")->addComponent<Actor>());
            actors.back()->rng = &rng;
        }
        state.ResumeTiming();
        while (world->frame() < 5400) {
            world->stepFrame();
            if (skip) world->skipIdleFrames(5400);
        }
        state.PauseTiming();
        for (Actor* a : actors) turns += a->turns;
        world.reset();
        state.ResumeTiming();
    }
    state.counters["turns"] = static_cast<double>(turns) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BattleLikeWaits)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

#include <benchmark/benchmark.h>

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

}  // namespace

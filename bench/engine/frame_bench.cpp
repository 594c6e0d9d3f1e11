/*
 * Measures how long World::stepFrame takes when nothing is drawn. The scene is built and stepped
 * once before timing, then each iteration runs one frame that updates the spinners and resumes the
 * routines that are due.
 */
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

}  // namespace

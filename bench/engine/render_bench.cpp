/*
 * Times the sprite field in two ways: whole frames drawn into an off-screen surface, and the
 * drawing-order sort by itself. In the first, the world calls the draw callback as part of
 * stepFrame, so update and drawing are counted together.
 */
#include <benchmark/benchmark.h>

#include "BenchScreens.h"
#include "engine/core/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldDrawer.h"
#include "engine/render/WorldRenderer.h"

namespace {

void BM_HeadlessFrame300Sprites(benchmark::State& state) {
    World world;
    buildSpriteField(world);
    installWorldRenderer();
    SurfaceTarget target(Screen::kDesignWidth, Screen::kDesignHeight);
    const auto draw = [&] { drawWorld(world, target); };
    // One drawn frame before the loop keeps first-frame work out of the timing.
    world.stepFrame(draw);
    for (auto _ : state) world.stepFrame(draw);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessFrame300Sprites)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The sorting part of a frame alone.
void BM_DrawingOrder300(benchmark::State& state) {
    World world;
    buildSpriteField(world);
    world.stepFrame();
    // The world is not stepped here, so each iteration sorts the same unchanged positions.
    for (auto _ : state) benchmark::DoNotOptimize(Renderer::inDrawingOrder(world));
}
BENCHMARK(BM_DrawingOrder300)->Unit(benchmark::kMicrosecond);

}  // namespace

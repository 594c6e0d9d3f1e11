// A whole busy screen at once: the 300-sprite field under a canvas of 200 texts,
// drawn headless at 828 x 1475, as a player would see a crowded frame.
#include <benchmark/benchmark.h>

#include "BenchScreens.h"
#include "engine/core/Screen.h"
#include "engine/object/World.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/WorldDrawer.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/TextCache.h"

namespace {
void BM_FullScreen300Sprites200Texts(benchmark::State& state) {
    World world;
    buildSpriteField(world);
    buildTextGrid(world);
    installWorldRenderer();
    installUiCanvas();
    SurfaceTarget target(Screen::kDesignWidth, Screen::kDesignHeight);
    const auto draw = [&] { drawWorld(world, target); };
    world.stepFrame(draw);
    TextCache::shared().resetCounts();
    for (auto _ : state) world.stepFrame(draw);
    state.counters["textHitRate"] = TextCache::shared().counts().hitRate();
}
BENCHMARK(BM_FullScreen300Sprites200Texts)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}  // namespace

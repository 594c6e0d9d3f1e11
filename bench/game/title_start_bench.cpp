// Start-up to the first drawn title frame, the pictures' part: the title scene
// loaded with an empty picture cache and its first frame drawn headless at
// 828 x 1475 (the game's setup, songs included, is outside the timing).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <string>

#include "app/GameSetup.h"
#include "engine/app/RunOptions.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/object/World.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/WorldDrawer.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/MemoryStore.h"

namespace {

void BM_TitleFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Random::global().reseed(3);
        SpriteCache::shared().clear();
        {
            World world;
            world.makeCurrent();
            world.scenes().setContentRoot(LUMINATA_DEFAULT_CONTENT_DIR);
            MemoryStore store;
            RunOptions options;
            options.headless = true;
            GameHooks hooks = makeGameHooks();
            std::string error;
            if (!hooks.setup(world, store, options, error)) {
                state.SkipWithError(error.c_str());
                return;
            }
            SurfaceTarget target(Screen::kDesignWidth, Screen::kDesignHeight);
            state.ResumeTiming();
            if (!world.scenes().loadSceneNow("Scenes/Title")) state.SkipWithError("no title scene");
            world.stepFrame([&] { drawWorld(world, target); });
            SDL_RenderFlush(target.renderer());
            state.PauseTiming();
            state.counters["pictures"] = static_cast<double>(SpriteCache::shared().size());
            if (hooks.shutdown) hooks.shutdown();
        }
        SpriteCache::shared().clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TitleFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchScreens.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenFade.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextCache.h"

namespace {

// A screen of 200 texts in a 4 x 50 grid, a quarter of them with rich-text tags.
struct TextScreen {
    World world;
    SurfaceTarget target{828, 1475};
    std::vector<Text*> texts;

    TextScreen() : texts(buildTextGrid(world)) { world.stepFrame(); }
    void draw() {
        target.clear(Color::black());
        drawCanvases(world, target);
        SDL_RenderFlush(target.renderer());
    }
};

void BM_StaticTextScreen(benchmark::State& state) {
    TextScreen screen;
    screen.draw();  // the first frame renders every string once
    TextCache::shared().resetCounts();
    for (auto _ : state) screen.draw();
    const auto& counts = TextCache::shared().counts();
    state.counters["hitRate"] = counts.hitRate();
    state.counters["missesPerFrame"] =
        benchmark::Counter(static_cast<double>(counts.misses) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_StaticTextScreen)->Unit(benchmark::kMillisecond);

// Ten of the 200 texts change every frame (counters, timers).
void BM_TextScreenTenChanging(benchmark::State& state) {
    TextScreen screen;
    screen.draw();
    TextCache::shared().resetCounts();
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        for (int i = 0; i < 10; ++i) screen.texts[i * 20]->text = std::to_string(tick * 10 + i) + "ターン";
        screen.draw();
    }
    state.counters["hitRate"] = TextCache::shared().counts().hitRate();
}
BENCHMARK(BM_TextScreenTenChanging)->Unit(benchmark::kMillisecond);

// A frame in the middle of a masked fade (the cover is rebuilt every frame).
void BM_MaskedFadeFrame(benchmark::State& state) {
    World world;
    world.scenes().setContentRoot(LUMINATA_DEFAULT_CONTENT_DIR);
    SurfaceTarget target(828, 1475);
    ScreenFade& fade = world.createObject("FadeCanvas")->addComponent<ScreenFade>();
    world.stepFrame();
    fade.FadeIn(2, 1000.0f);
    for (auto _ : state) {
        world.stepFrame();
        drawCanvases(world, target);
        SDL_RenderFlush(target.renderer());
    }
}
BENCHMARK(BM_MaskedFadeFrame)->Unit(benchmark::kMillisecond);

}  // namespace

// The shipped Village1 and Field1 as the game draws them: the game's own setup,
// the map entered through MapEnterStart with the player at its entrance and the
// map's characters about, every frame updated and drawn headless at 828 x 1475
// with the software renderer. The player walks a square, so the camera moves.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "app/GameSetup.h"
#include "engine/app/RunOptions.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ScreenLayers.h"
#include "engine/render/WorldDrawer.h"
#include "engine/render/WorldRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/MemoryStore.h"
#include "field/Encount.h"
#include "field/MapEnterStart.h"

namespace {

// 40 frames each way round a square: right, up, left, down from `first` on (Field1's
// entrance is just below the way back to the village, so its square goes down first).
InputState walking(int64_t frame, int first) {
    static const Key keys[] = {Key::Right, Key::Up, Key::Left, Key::Down};
    InputState s;
    s.keys[static_cast<size_t>(keys[(frame / 40 + first) % 4])] = true;
    return s;
}

void mapFrame(benchmark::State& state, const char* map, Vec3 entrance, bool draw, int walkFrom = 0,
              bool battles = false) {
    Random::global().reseed(3);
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
    Scene* start = world.scenes().createScene("FieldStart");
    auto& enter = world.createObject("FieldStart", start)->addComponent<MapEnterStart>();
    enter.map = std::string("Scenes/") + map;
    enter.position = entrance;
    SurfaceTarget target(Screen::kDesignWidth, Screen::kDesignHeight);
    // Where a drawn frame's time goes: the cameras' world, then the screen layers (UI).
    double worldMs = 0, screenMs = 0;
    const auto drawFrame = [&] {
        if (!draw) return;
        using Clock = std::chrono::steady_clock;
        const auto t0 = Clock::now();
        target.bind();
        drawCameras(world, target);
        const auto t1 = Clock::now();
        drawScreenLayers(world, target);
        SDL_RenderFlush(target.renderer());
        const auto t2 = Clock::now();
        worldMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        screenMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    };
    int64_t f = 0;
    const int64_t settle = 60;
    for (; f < settle; ++f) world.stepFrame(drawFrame);  // the map loads and settles
    worldMs = screenMs = 0;
    if (!world.find("Player")) state.SkipWithError("the map did not start");
    // The walk would run into a random battle on Field1 and time the battle's frames
    // (and its fade) instead of the field's.
    if (!battles)
        if (GameObject* grid = world.find("Grid"))
            if (auto* enc = grid->getComponent<Encount>()) enc->MapNum = -1;
    for (auto _ : state) {
        world.input().beginFrame(walking(f++ - settle, walkFrom));
        world.stepFrame(drawFrame);
    }
    // Timing another scene (a map it walked into, a battle) would say nothing of this one.
    if (Scene* now = world.scenes().activeScene(); !now || now->name() != map)
        state.SkipWithError("the walk left the map");
    const double n = static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["worldMs"] = worldMs / n;
    state.counters["screenMs"] = screenMs / n;
    if (hooks.shutdown) hooks.shutdown();
}

void BM_Village1Frame(benchmark::State& state) { mapFrame(state, "Village1", {-10.5f, 3.5f, 0}, true); }
void BM_Field1Frame(benchmark::State& state) { mapFrame(state, "Field1", {-29.0f, 58.5f, 0}, true, 3); }
void BM_Village1UpdateOnly(benchmark::State& state) { mapFrame(state, "Village1", {-10.5f, 3.5f, 0}, false); }
BENCHMARK(BM_Village1Frame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Field1Frame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Village1UpdateOnly)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

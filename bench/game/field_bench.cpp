// The field's frame with 100 wandering villagers on a map-sized area: the
// camera following the player, every villager's physics step and trigger
// check, their animators; once without drawing and once drawn headless.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldDrawer.h"
#include "engine/render/WorldRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "field/CharaMove.h"
#include "field/MainCamera.h"

namespace {

// The grid below is 10 wide, so a larger count adds rows upwards.
constexpr int kVillagers = 100;

// Villagers on a 10 x 10 grid two units apart around the player; their walks
// start at different steps, so some walk in every frame.
void buildField(World& world) {
    // Fixes the shared random sequence, so that code drawing from it gets the same numbers on each
    // run.
    Random::global().reseed(11);
    world.makeCurrent();
    world.scenes().setContentRoot(LUMINATA_DEFAULT_CONTENT_DIR);
    Scene* cameraScene = world.scenes().createScene("MainCamera");
    GameObject* player = world.createObject("Player", cameraScene);
    player->setPosition({0, 0, 0});
    GameObject* camera = world.createObject("Main Camera", cameraScene);
    camera->setPosition({0, 0, -10});
    camera->addComponent<Camera>().orthographicSize = 7.0f;
    camera->addComponent<MainCamera>();
    Scene* map = world.scenes().createScene("Village1");
    // Player and camera live in one scene and the villagers in another, which is made the active
    // one.
    world.scenes().setActiveScene(map);
    std::string error;
    const char* figures[] = {"art/field/villager_a.anim.json", "art/field/villager_b.anim.json",
                             "art/field/villager_c.anim.json"};
    for (int i = 0; i < kVillagers; ++i) {
        GameObject* o = world.createObject("Villager" + std::to_string(i), map);
        // The object stays inactive until its components are added and their fields set, so
        // whatever runs on activation sees the finished values. Activating it earlier would expose
        // the defaults.
        o->setActive(false);
        // Columns run from x = -10 to 8 and rows from y = -14 to 4; villager 37 stands at (4, -8).
        o->setPosition({-10.0f + 2.0f * static_cast<float>(i % 10), -14.0f + 2.0f * static_cast<float>(i / 10), 0});
        o->addComponent<SpriteRenderer>().sortingOrder = 5;
        o->addComponent<Animator>().controller = loadAnimationController(world, figures[i % 3], error);
        auto& chara = o->addComponent<CharaMove>();
        chara.EventTrigger = EaseType::PressKey;
        // 7 and 116 share no factor, so the first 116 villagers get different start values:
        // villager 16 gets 112 and villager 17 wraps to 3. Beyond that count the values repeat.
        chara.moveTime = static_cast<float>((i * 7) % 116);
        o->setActive(true);
    }
    // The first frame belongs to the setup, so neither benchmark counts it.
    world.stepFrame();
}

void BM_Field100VillagersUpdate(benchmark::State& state) {
    World world;
    buildField(world);
    // No draw callback is passed, so this is the cost of the update alone.
    for (auto _ : state) world.stepFrame();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Field100VillagersUpdate)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Field100VillagersUpdateAndRender(benchmark::State& state) {
    World world;
    buildField(world);
    installWorldRenderer();
    SurfaceTarget target(Screen::kDesignWidth, Screen::kDesignHeight);
    const auto draw = [&] { drawWorld(world, target); };
    // A second untimed frame, this time drawn, since the one in buildField ran without drawing.
    world.stepFrame(draw);
    for (auto _ : state) world.stepFrame(draw);
    // kIsRate divides the iteration count by the measured time, and one iteration is one frame.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Field100VillagersUpdateAndRender)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

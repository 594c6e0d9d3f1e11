#include <benchmark/benchmark.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldDrawer.h"
#include "engine/render/WorldRenderer.h"

namespace {

// Walks back and forth so the drawing order changes every frame.
class Wander : public Component {
public:
    float phase = 0;
    void update() override {
        phase += 0.02f;
        Vec3 p = gameObject().position();
        p.y += (static_cast<int>(phase) % 2 == 0) ? 0.01f : -0.01f;
        gameObject().setPosition(p);
    }
};

// A field-sized scene: 300 sprites over the 828 x 1475 screen, 60 of them animated
// walkers, all of them moving.
void buildField(World& world) {
    world.scenes().setContentRoot(LUMINATA_DEFAULT_CONTENT_DIR);
    world.createObject("Main Camera")->addComponent<Camera>().orthographicSize = 7.375f;
    std::string error;
    AnimationController* walker = loadAnimationController(world, "art/test/figure.anim.json", error);
    const char* pictures[] = {"art/test/box.svg", "art/test/ground.svg", "art/test/arrow.svg"};
    for (int i = 0; i < 300; ++i) {
        GameObject* o = world.createObject("s" + std::to_string(i));
        o->setPosition({-3.8f + (i % 20) * 0.4f, -7.0f + (i / 20) * 0.95f, 0});
        auto& r = o->addComponent<SpriteRenderer>();
        o->addComponent<Wander>().phase = static_cast<float>(i);
        if (i % 5 == 0 && walker) {
            auto& a = o->addComponent<Animator>();
            a.controller = walker;
            a.setInteger("moving", 1);
            a.setInteger("direction", 1 + i % 8);
        } else {
            r.sprite = loadSprite(world, pictures[i % 3]);
            r.color = {1, 1, 1, i % 7 == 0 ? 0.6f : 1.0f};
            r.flipX = i % 2 == 0;
        }
    }
}

void BM_HeadlessFrame300Sprites(benchmark::State& state) {
    World world;
    buildField(world);
    installWorldRenderer();
    SurfaceTarget target(Screen::kDesignWidth, Screen::kDesignHeight);
    const auto draw = [&] { drawWorld(world, target); };
    world.stepFrame(draw);
    for (auto _ : state) world.stepFrame(draw);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessFrame300Sprites)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The sorting part of a frame alone.
void BM_DrawingOrder300(benchmark::State& state) {
    World world;
    buildField(world);
    world.stepFrame();
    for (auto _ : state) benchmark::DoNotOptimize(Renderer::inDrawingOrder(world));
}
BENCHMARK(BM_DrawingOrder300)->Unit(benchmark::kMicrosecond);

}  // namespace

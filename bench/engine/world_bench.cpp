/*
 * Times the slow world operations: loading and unloading tile maps, destroying many objects in one
 * frame, and stepping physics for a crowd. The map benchmarks share one generator, which writes a
 * map per side length before the timed loop starts and reuses it afterwards. Load, unload and
 * destroy build a new World for each iteration with the timer paused, so only the operation itself
 * is counted. The physics benchmark instead keeps one world and lets its characters walk on from
 * iteration to iteration.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/core/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/scene/Scene.h"
#include "engine/tilemap/Grid.h"
#include "engine/tilemap/TileSet.h"
#include "engine/tilemap/TiledMap.h"
#include "engine/tilemap/Tilemap.h"

namespace {

namespace fs = std::filesystem;

// A side x side map with 4 tile layers (ground full, the others a quarter filled,
// a tenth of the tiles solid) and 200 objects, written once to a temporary folder
// as the scene "Big" + side.
// Removed at exit, so runs leave no maps behind in the temporary folder.
struct TempFolder {
    // Deleted with everything below it, so it must name a folder that belongs to this process
    // alone.
    fs::path path;
    ~TempFolder() {
        // The error_code overload reports a failed removal through ec instead of throwing, since
        // an exception leaving a destructor would end the program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Returns the content root rather than the map file, so maps of several sides can lie under one
// root. Side 50 is written as maps/Big50.tmj and loaded as "Scenes/Big50".
fs::path generatedMap(int side = 200) {
    // Static, so the folder outlives every call and is removed at exit; the process id keeps runs
    // going on at the same time apart.
    static const TempFolder folder{fs::temp_directory_path() / ("luminata-world-bench-" + std::to_string(::getpid()))};
    const fs::path& root = folder.path;
    const fs::path file = root / "maps" / ("Big" + std::to_string(side) + ".tmj");
    if (fs::exists(file)) return root;
    fs::create_directories(root / "maps");
    // A fixed start value gives the same map for a given side in every run, which keeps timings
    // comparable.
    uint32_t seed = 12345;
    auto next = [&] {
        // Unsigned overflow wraps, which serves as the modulus. The low bits of such a generator
        // repeat after very few draws, and the % 4 and % 64 below would use exactly those, so the
        // lowest eight are dropped.
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    const int W = side, H = side;
    nlohmann::json tiles = nlohmann::json::array();
    // Ids 0, 10, ... 60 become solid, 7 of the 64. They count from 0, while layer data counts from
    // firstgid, so id 10 appears there as 11.
    for (int id = 0; id < 64; id += 10)
        tiles.push_back({{"id", id}, {"properties", {{{"name", "solid"}, {"type", "bool"}, {"value", true}}}}});
    nlohmann::json map = {{"type", "map"},        {"orientation", "orthogonal"}, {"width", W},    {"height", H},
                          {"tilewidth", 32},      {"tileheight", 32},            {"infinite", false},
                          {"tilesets", {{{"firstgid", 1}, {"name", "m_sand"}, {"tilewidth", 32}, {"tileheight", 32},
                                         {"tilecount", 64}, {"columns", 8}, {"image", "m_sand.png"},
                                         {"imagewidth", 256}, {"imageheight", 256}, {"tiles", tiles}}}}};
    nlohmann::json layers = nlohmann::json::array();
    const char* names[] = {"Ground3", "Object", "TopGround", "hasuChip"};
    for (int l = 0; l < 4; ++l) {
        nlohmann::json data = nlohmann::json::array();
        // Zero is an empty cell, 1 to 64 a tile. On layer 0 the test stops before drawing a
        // number, so every cell is filled; on the others a second number is drawn only for a
        // filled cell.
        for (int i = 0; i < W * H; ++i) data.push_back(l == 0 || next() % 4 == 0 ? 1 + next() % 64 : 0);
        layers.push_back({{"type", "tilelayer"}, {"name", names[l]}, {"width", W}, {"height", H}, {"data", data},
                          {"properties", {{{"name", "order"}, {"type", "int"}, {"value", l == 2 ? 11 : l}}}}});
    }
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < 200; ++i)
        objects.push_back({{"id", i + 1}, {"name", "Obj" + std::to_string(i)}, {"x", (next() % (W * 32))},
                           {"y", (next() % (H * 32))}, {"width", 32}, {"height", 32},
                           {"properties", {{{"name", "trigger"}, {"type", "bool"}, {"value", i % 2 == 0}}}}});
    layers.push_back({{"type", "objectgroup"}, {"name", "Objects"}, {"objects", objects}});
    map["layers"] = layers;
    // The unnamed stream is flushed and closed at the end of this statement, so the file is
    // complete before a loader opens it.
    std::ofstream(file) << map.dump();
    return root;
}

void BM_LoadMap200x200FourLayers(benchmark::State& state) {
    const fs::path root = generatedMap();
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        world->scenes().setContentRoot(root);
        installTiledMaps(*world);
        state.ResumeTiming();
        Scene* s = world->scenes().loadSceneNow("Scenes/Big200");
        benchmark::DoNotOptimize(s);
        state.PauseTiming();
        if (!s) state.SkipWithError("map did not load");
        // Tearing the world down happens while the timer is paused, so it does not count as
        // loading.
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadMap200x200FourLayers)->Unit(benchmark::kMillisecond);

// Loading and then unloading the same map by its side: unloading should cost no
// more than loading, and both should grow with the number of tiles alone.
void BM_LoadMapBySide(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const fs::path root = generatedMap(side);
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        world->scenes().setContentRoot(root);
        installTiledMaps(*world);
        state.ResumeTiming();
        Scene* s = world->scenes().loadSceneNow("Scenes/Big" + std::to_string(side));
        benchmark::DoNotOptimize(s);
        state.PauseTiming();
        if (!s) state.SkipWithError("map did not load");
        world.reset();
        state.ResumeTiming();
    }
}
// Each side doubles the last, so the cells per layer go 2,500, 10,000, 40,000, 160,000. Cost that
// follows the tiles alone rises about fourfold per row; the 200 objects stay constant.
BENCHMARK(BM_LoadMapBySide)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_UnloadMapBySide(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const fs::path root = generatedMap(side);
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        world->scenes().setContentRoot(root);
        installTiledMaps(*world);
        world->scenes().createScene("Base");  // stays, so the map is not the last scene
        Scene* s = world->scenes().loadSceneNow("Scenes/Big" + std::to_string(side), LoadSceneMode::Additive);
        if (!s) state.SkipWithError("map did not load");
        // A few frames, so physics has stepped the new shapes in as the game would
        // before it ever leaves a map.
        for (int f = 0; f < 3; ++f) world->stepFrame();
        state.ResumeTiming();
        world->scenes().unloadSceneAsync(s);
        // Timed together with the request, so that work put off to the end of the frame is counted
        // too.
        world->endOfFrame();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
// Destroying N objects (each with a child) in one frame, as a screen clearing its
// pieces does: the cost should grow with N alone.
void BM_DestroyObjectsInOneFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        std::vector<GameObject*> objects;
        for (int i = 0; i < n; ++i) {
            GameObject* o = world->createObject("piece");
            o->addChild(std::make_unique<GameObject>("part"));
            objects.push_back(o);
        }
        world->stepFrame();
        state.ResumeTiming();
        for (GameObject* o : objects) world->destroy(o);
        world->endOfFrame();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
// Four times the objects should take about four times as long; a quadratic cost would show as
// sixteen.
BENCHMARK(BM_DestroyObjectsInOneFrame)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_UnloadMapBySide)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

// One physics step of 200 characters walking (move-and-slide) in a 60 x 60 walled
// room with scattered rocks, plus the contact reports.
void BM_PhysicsStep200Characters(benchmark::State& state) {
    World world;
    PhysicsWorld& physics = installPhysics(world);
    physics.setGravity({0, 0});
    TileSet set("rocks");
    Tile* rock = set.make<Tile>(-1, "rock", TileImage{});
    rock->setSolid(true);
    GameObject* grid = world.createObject("Grid");
    grid->addComponent<Grid>();
    auto layer = std::make_unique<GameObject>("Object");
    Tilemap& map = layer->addComponent<Tilemap>();
    Random random(7);
    // Each wall is 61 cells long and the corners are set twice with the same tile.
    for (int i = -30; i <= 30; ++i) {
        map.setTile({i, -30, 0}, rock);
        map.setTile({i, 30, 0}, rock);
        map.setTile({-30, i, 0}, rock);
        map.setTile({30, i, 0}, rock);
    }
    // At most 300 rocks, since two draws can hit the same cell.
    for (int i = 0; i < 300; ++i) map.setTile({random.rangeInt(-28, 29), random.rangeInt(-28, 29), 0}, rock);
    layer->addComponent<TilemapCollider2D>();
    // The layer must be complete by now: the move leaves the pointer empty.
    grid->addChild(std::move(layer));

    std::vector<Rigidbody2D*> movers;
    std::vector<Vec2> dirs;
    for (int i = 0; i < 200; ++i) {
        GameObject* o = world.createObject("Chara" + std::to_string(i));
        o->setPosition({random.rangeFloat(-28.0f, 28.0f), random.rangeFloat(-28.0f, 28.0f), 0});
        auto& rb = o->addComponent<Rigidbody2D>();
        rb.bodyType = RigidbodyType2D::Kinematic;
        o->addComponent<CircleCollider2D>().radius = 0.3f;
        movers.push_back(&rb);
        const float a = random.rangeFloat(0.0f, 6.2831853f);
        // A random heading with a fixed length of 0.05 units per step.
        dirs.push_back({0.05f * std::cos(a), 0.05f * std::sin(a)});
    }
    // One untimed step, so what the first step does for the new shapes stays out of the
    // measurement.
    physics.step(world.fixedDeltaTime());
    int stepIndex = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < movers.size(); ++i) {
            // A quarter turn to the left every 100 steps, 5 units of free walking. Adding the
            // index spreads the turns out: step 0 turns characters 0 and 100, step 1 turns 99 and
            // 199, so each step has two turns.
            if ((stepIndex + static_cast<int>(i)) % 100 == 0) dirs[i] = {-dirs[i].y, dirs[i].x};
            movers[i]->moveAndSlide(dirs[i]);
        }
        // Called directly instead of through stepFrame, so the rest of a frame's work is not in
        // the time.
        physics.step(world.fixedDeltaTime());
        ++stepIndex;
    }
}
BENCHMARK(BM_PhysicsStep200Characters)->Unit(benchmark::kMicrosecond);

}  // namespace

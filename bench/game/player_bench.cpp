// The player's physics step on a 200 x 200 map: input, the tile lookup through
// every layer under "Grid" (name classification included), move-and-slide against
// the map's walls. The world holds nothing else, so a frame is one such step.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "data/SysDB.h"
#include "engine/core/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/tilemap/Grid.h"
#include "engine/tilemap/Tile.h"
#include "engine/tilemap/TileSet.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/tilemap/TilemapRenderer.h"
#include "field/PlayerMove.h"
#include "field/TileKinds.h"

namespace {

constexpr int kSide = 200;

struct PlayerField {
    World world;
    TileSet tiles{"bench"};
    GameObject* player = nullptr;

    const Tile* tile(const std::string& name, bool solid = false) {
        Tile* t = tiles.make(-1, name, TileImage{});
        t->setSolid(solid);
        return t;
    }

    Tilemap& layer(GameObject* grid, const std::string& name, int order) {
        GameObject* o = world.createObject(name, nullptr);
        o->setParent(grid, false);
        auto& map = o->addComponent<Tilemap>();
        o->addComponent<TilemapRenderer>().sortingOrder = order;
        return map;
    }

    // Ground everywhere (a mix of silent and sounding names), a sparse object
    // layer with walls and ladders, a layer over the player, then `extraLayers`
    // empty ones up to the map's limit.
    explicit PlayerField(int extraLayers) {
        SysDB.reset();
        Random::global().reseed(5);
        world.makeCurrent();
        world.setPhysicsStepsPerSecond(World::kFramesPerSecond);
        Scene* camera = world.scenes().createScene("MainCamera");
        Scene* map = world.scenes().createScene("Field");
        world.scenes().setActiveScene(map);
        GameObject* grid = world.createObject("Grid", map);
        grid->addComponent<Grid>();

        const Tile* ground[] = {tile("v_mura_2"), tile("grass"), tile("m_sand_8"), tile("forest2_90"), tile("t_town01")};
        const Tile* wall = tile("v_object_12", true);
        const Tile* ladder = tile("c_cave_30");
        const Tile* roof = tile("v_roof_3");
        Tilemap& g = layer(grid, "Ground3", 0);
        Tilemap& objects = layer(grid, "Object", 5);
        Tilemap& top = layer(grid, "TopGround", 11);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                g.setTile({x, y, 0}, ground[static_cast<size_t>((x / 3 + y / 5) % 5)]);
                if (x % 17 == 0 && y % 9 != 0) objects.setTile({x, y, 0}, wall);
                if (x % 23 == 5 && y % 4 == 0) objects.setTile({x, y, 0}, ladder);
                if (y % 31 == 0) top.setTile({x, y, 0}, roof);
            }
        objects.gameObject().addComponent<TilemapCollider2D>();
        for (int i = 0; i < extraLayers; ++i) layer(grid, "Extra" + std::to_string(i), 0);

        player = world.createObject("Player", camera);
        player->setPosition({2.5f, 100.7f, 0.0f});
        auto& body = player->addComponent<Rigidbody2D>();
        body.bodyType = RigidbodyType2D::Kinematic;
        body.gravityScale = 0.0f;
        body.fixedRotation = true;
        player->addComponent<CircleCollider2D>().radius = 0.28f;
        player->addComponent<PlayerMove>();
        SysDB.encount = 1 << 30;
        world.stepFrame();
    }

    // Walks up-right, back to the left edge when near the right one; the walls
    // every 17 columns stop it, so it slides along them and through their gaps.
    void walk(int frame) {
        InputState s;
        s.keys[static_cast<size_t>(Key::Right)] = true;
        s.keys[static_cast<size_t>(frame / 40 % 2 ? Key::Up : Key::Down)] = true;
        world.input().beginFrame(s);
        world.stepFrame();
        if (player->position().x > kSide - 5) player->setPosition({2.5f, player->position().y, 0.0f});
    }
};

void BM_PlayerStepOn200x200Map(benchmark::State& state) {
    PlayerField field(static_cast<int>(state.range(0)));
    int frame = 0;
    for (auto _ : state) field.walk(frame++);
    state.SetLabel(std::to_string(3 + state.range(0)) + " layers");
}
BENCHMARK(BM_PlayerStepOn200x200Map)->Arg(0)->Arg(17)->Unit(benchmark::kMicrosecond);

void BM_ClassifyTileName(benchmark::State& state) {
    const std::vector<std::string> names = {"v_mura_41", "forest2_90", "m_sand_8", "t_cave03", "grass",
                                            "s_snow02_55", "ice", "k_skelcave_31", "townMack_77", "hasuChip_0"};
    size_t i = 0;
    int sum = 0;
    for (auto _ : state) {
        sum += classifyTile(names[i++ % names.size()]).sound;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ClassifyTileName);

}  // namespace

#pragma once

// The shipped maps as the game loads them, for the map tests: the shared
// databases registered (map objects reach the story flags), Tiled maps installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/GameDatabases.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/tilemap/TiledMap.h"

namespace shipped {

// Every map under content/maps, by name, sorted.
inline std::vector<std::string> mapNames() {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(std::filesystem::path(LUMINATA_CONTENT_DIR) / "maps"))
        if (e.path().extension() == ".tmj") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Every object of the scene, children included.
inline std::vector<GameObject*> objectsOf(Scene& scene) {
    std::vector<GameObject*> out;
    std::vector<GameObject*> todo = scene.rootObjects();
    while (!todo.empty()) {
        GameObject* o = todo.back();
        todo.pop_back();
        out.push_back(o);
        for (auto& c : o->children()) todo.push_back(c.get());
    }
    return out;
}

}  // namespace shipped

struct ShippedMapRoom : ::testing::Test {
    World world;
    GameDatabases db = loadGameDatabases(LUMINATA_CONTENT_DIR);
    void SetUp() override {
        registerGameDatabases(world.services(), db);
        world.scenes().setContentRoot(LUMINATA_CONTENT_DIR);
        installTiledMaps(world);
        resetContentErrorCount();
    }
    Scene* load(const std::string& name) { return world.scenes().loadSceneNow("Scenes/" + name); }
};

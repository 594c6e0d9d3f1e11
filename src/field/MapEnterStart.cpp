/*
 * Chains two additive scene loads through one sceneLoaded handler: start requests the camera
 * scene, and the handler tells each arrival apart by scene name to begin the next step.
 */
#include "field/MapEnterStart.h"

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {
const auto registration = ComponentType<MapEnterStart>("MapEnterStart")
                              .field("map", &MapEnterStart::map)
                              .field("position", &MapEnterStart::position);
}  // namespace

void MapEnterStart::start() {
    SceneManager& scenes = world().scenes();
    // Subscribed before the first load is requested, so the camera scene's arrival cannot be
    // missed.
    scenes.sceneLoaded.add([this](Scene& scene, LoadSceneMode mode) { loaded(scene, mode); }, lifeToken());
    scenes.loadScene("Scenes/MainCamera", LoadSceneMode::Additive);
}

void MapEnterStart::loaded(Scene& scene, LoadSceneMode) {
    SceneManager& scenes = world().scenes();
    if (scene.name() == "MainCamera") {
        if (GameObject* player = world().find("Player")) player->setPosition(position);
        scenes.loadScene(map, LoadSceneMode::Additive);
    } else if (scene.name() == SceneManager::nameOfPath(map)) {
        scenes.setActiveScene(&scene);
        // The own scene holds this component's object, so its unload is requested last, once the
        // map is active.
        if (Scene* own = gameObject().scene()) scenes.unloadSceneAsync(own);
    }
}

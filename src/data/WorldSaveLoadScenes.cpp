/*
 * Carries out the save slot's scene requests on a running world, held by reference, so that world
 * must outlive this object. Names are looked up anew on each call. A missing object or scene
 * becomes nullopt, an empty string or no action.
 */
#include "data/WorldSaveLoadScenes.h"

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

WorldSaveLoadScenes::WorldSaveLoadScenes(World& world, std::weak_ptr<void> owner)
    : world_(world), owner_(std::move(owner)) {}

std::optional<SaveLoadScenes::FoundObject> WorldSaveLoadScenes::findObject(std::string_view name) {
    GameObject* o = world_.find(name);
    if (!o) return std::nullopt;
    // The result holds its own name and position, so moving the object later does not change it.
    return FoundObject{o->name(), o->position()};
}

void WorldSaveLoadScenes::setWorldPosition(std::string_view name, Vec3 position) {
    if (GameObject* o = world_.find(name)) o->setPosition(position);
}

std::string WorldSaveLoadScenes::activeSceneName() {
    const Scene* active = world_.scenes().activeScene();
    return active ? active->name() : std::string();
}

void WorldSaveLoadScenes::setActiveScene(std::string_view sceneName) {
    if (Scene* scene = world_.scenes().getSceneByName(sceneName)) world_.scenes().setActiveScene(scene);
}

void WorldSaveLoadScenes::loadSceneAdditive(std::string_view path) {
    world_.scenes().loadScene(path, LoadSceneMode::Additive);
}

void WorldSaveLoadScenes::unloadSceneAsync(std::string_view sceneName) {
    // activeSceneName returns an empty name when no scene is active; passing that on here does
    // nothing.
    if (!sceneName.empty()) world_.scenes().unloadSceneAsync(sceneName);
}

void WorldSaveLoadScenes::setSceneLoadedListener(std::function<void(std::string_view sceneName)> listener) {
    // Removing the old listener first keeps at most one registered through this object; token 0
    // stands for none.
    if (listenerToken_ != 0) world_.scenes().sceneLoaded.remove(listenerToken_);
    listenerToken_ = 0;
    if (!listener) return;
    listenerToken_ = world_.scenes().sceneLoaded.add(
        [listener = std::move(listener)](Scene& scene, LoadSceneMode) { listener(scene.name()); }, owner_);
}

#include "script/ScreenStandIn.h"

#include "data/SysDB.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {
const auto registration = ComponentType<ScreenStandIn>("ScreenStandIn")
                              .field("frames", &ScreenStandIn::frames)
                              .field("clearMenueFlag", &ScreenStandIn::clearMenueFlag)
                              .field("clearShopFlag", &ScreenStandIn::clearShopFlag)
                              .field("returnMap", &ScreenStandIn::returnMap)
                              .field("position", &ScreenStandIn::position);
}  // namespace

void ScreenStandIn::start() { startRoutine(run()); }

Routine ScreenStandIn::run() {
    co_await ::frames(frames);
    if (clearMenueFlag) SysDB.menueFlag = false;
    if (clearShopFlag) SysDB.shopFlag = false;
    auto& scenes = world().scenes();
    if (returnMap.empty()) {
        scenes.unloadSceneAsync(gameObject().scene());
        co_return;
    }
    // The ending's way home: the camera scene first, then the map on top of it.
    SysDB.sceneName = returnMap;
    listener_ = scenes.sceneLoaded.add([this](Scene& scene, LoadSceneMode) { onLoaded(scene.name()); }, lifeToken());
    scenes.loadScene("Scenes/MainCamera", LoadSceneMode::Additive);
}

void ScreenStandIn::onLoaded(std::string_view scene) {
    auto& scenes = world().scenes();
    if (scene == "MainCamera") {
        if (GameObject* player = world().find("Player")) player->setPosition(position);
        scenes.loadScene("Scenes/" + returnMap, LoadSceneMode::Additive);
    } else if (scene == returnMap) {
        scenes.sceneLoaded.remove(listener_);
        if (Scene* map = scenes.getSceneByName(returnMap)) scenes.setActiveScene(map);
        scenes.unloadSceneAsync(gameObject().scene());
    }
}

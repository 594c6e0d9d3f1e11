/*
 * Waits a set number of frames, clears the chosen flags, then either unloads its own scene or
 * starts the return to a map.
 */
#include "script/ScreenStandIn.h"

#include "data/SysDB.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "field/MapEnterStart.h"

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
    // The leading :: is needed because the member `frames` hides the function of the same name.
    co_await ::frames(frames);
    if (clearMenueFlag) SysDB.menueFlag = false;
    if (clearShopFlag) SysDB.shopFlag = false;
    auto& scenes = world().scenes();
    if (returnMap.empty()) {
        scenes.unloadSceneAsync(gameObject().scene());
        co_return;
    }
    // The ending's way home, as a new game starts the field.
    SysDB.sceneName = returnMap;
    // With returnMap "Town", sceneName becomes "Town" and the map "Scenes/Town". The fields are
    // filled without a wait after the component is added, and this path does not unload the scene
    // itself.
    auto& home = gameObject().addComponent<MapEnterStart>();
    home.map = "Scenes/" + returnMap;
    home.position = position;
}

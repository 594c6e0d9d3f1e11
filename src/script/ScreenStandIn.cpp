#include "script/ScreenStandIn.h"

#include "data/SysDB.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "field/MapEnterStart.h"

namespace {
const auto registration = ComponentType<ScreenStandIn>("ScreenStandIn")
                              .field("frames", &ScreenStandIn::frames)
                              .field("opensMenu", &ScreenStandIn::opensMenu)
                              .field("waitForTap", &ScreenStandIn::waitForTap)
                              .field("clearMenueFlag", &ScreenStandIn::clearMenueFlag)
                              .field("clearShopFlag", &ScreenStandIn::clearShopFlag)
                              .field("returnMap", &ScreenStandIn::returnMap)
                              .field("position", &ScreenStandIn::position);
}  // namespace

// Raised at once, not at the first update: the release that opened the menu
// must find the field already locked.
void ScreenStandIn::awake() {
    if (!opensMenu) return;
    SysDB.menueFlag = true;
    SysDB.eventFlag = true;
}

void ScreenStandIn::start() { startRoutine(run()); }

Routine ScreenStandIn::run() {
    co_await ::frames(frames);
    if (waitForTap) {
        const Input& input = world().input();
        co_await until([&input] { return input.pointerReleased() || input.keyDown(Key::Z); });
    }
    if (clearMenueFlag || opensMenu) SysDB.menueFlag = false;
    if (opensMenu) SysDB.eventFlag = false;
    if (clearShopFlag) SysDB.shopFlag = false;
    auto& scenes = world().scenes();
    if (returnMap.empty()) {
        // The map the screen was opened over takes input and new objects again,
        // not whichever scene happens to be loaded first.
        if (Scene* map = scenes.getSceneByName(SysDB.sceneName); map && map != gameObject().scene())
            scenes.setActiveScene(map);
        scenes.unloadSceneAsync(gameObject().scene());
        co_return;
    }
    // The ending's way home, as a new game starts the field.
    SysDB.sceneName = returnMap;
    auto& home = gameObject().addComponent<MapEnterStart>();
    home.map = "Scenes/" + returnMap;
    home.position = position;
}

// The two sliding banners: the map's name on entering it, and the notice of a
// newly unlocked fast-travel destination.
#include <cstddef>

#include "data/SysDB.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/Awaitables.h"
#include "engine/ui/Text.h"
#include "field/GameController.h"

// The routine's number is kept so that mapDelete() can stop the banner halfway.
void GameController::mapName() { map = startRoutine(mapNameStart()); }

Routine GameController::mapNameStart() {
    if (SysDB.bgmOff) co_return;
    nameMap = "なぞのばしょ";
    if (saveData) {
        for (const SaveData& record : saveData->SaveDataList) {
            // The search runs to the end, so the last matching record gives the name.
            if (record.sceneName == SysDB.sceneName) nameMap = record.spotName;
        }
    }
    mapNameWin = world().find("mapNameWin");
    if (!mapNameWin) co_return;
    // The slide moves relative to the current position, so the banner has to start from its rest
    // place.
    mapNameWin->setLocalPosition(kMapNameRest);
    if (GameObject* label = mapNameWin->findChild("mapName")) {
        if (auto* text = label->getComponent<Text>()) text->text = nameMap;
    }
    co_await slideBanner(mapNameWin);
}

void GameController::mapDelete() {
    // Stopped before the banner is put back, or the routine would go on moving it.
    if (map != 0) stopRoutine(map);
    map = 0;
    mapNameWin = world().find("mapNameWin");
    if (mapNameWin) mapNameWin->setLocalPosition(kMapNameRest);
}

void GameController::jumpRes(int num) { startRoutine(jumpResister(num)); }

Routine GameController::jumpResister(int num) {
    if (!jumpData || num < 0 || static_cast<size_t>(num) >= jumpData->JumpDataList.size()) co_return;
    JumpData& destination = jumpData->JumpDataList[static_cast<size_t>(num)];
    // A destination that is already unlocked gives no sound and no banner.
    if (destination.movable) co_return;
    SE(13);
    // Set before the window is looked up, so the destination is unlocked even without a banner to
    // show.
    destination.movable = true;
    jumpNameWin = world().find("mapJumpWin");
    if (!jumpNameWin) co_return;
    jumpNameWin->setLocalPosition(kJumpRest);
    co_await slideBanner(jumpNameWin);
}

// Waits, slides 122.5 units down over 50 frames, holds, slides back up.
Routine GameController::slideBanner(GameObject* banner) {
    co_await frames(10);
    // Steps shrink from 4.9 to 0, so the banner slows as it arrives: from y = 802 to 679.5.
    for (int i = 49; i >= 0; --i) {
        banner->setLocalPosition(banner->localPosition() + Vec3{0.0f, -static_cast<float>(i) / 10.0f, 0.0f});
        co_await nextFrame();
    }
    co_await frames(100);
    // The same steps in reverse order, which bring it back to where it started.
    for (int i = 0; i < 50; ++i) {
        banner->setLocalPosition(banner->localPosition() + Vec3{0.0f, static_cast<float>(i) / 10.0f, 0.0f});
        co_await nextFrame();
    }
    co_await nextFrame();
}

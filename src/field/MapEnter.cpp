/*
 * Picks the music for a map and switches the camera's audio source to it only when the clip
 * differs. start gathers the objects and calls bgm unless bgmOff is set; bgm can also be called
 * later and looks up again what start did not find.
 */
#include "field/MapEnter.h"

#include <cstddef>

#include "data/SysDB.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "field/DarkMask.h"
#include "field/GameController.h"

namespace {
const auto registration =
    ComponentType<MapEnter>("MapEnter").field("BGM", &MapEnter::BGM).field("special", &MapEnter::special);
}  // namespace

// The limits themselves fall on the second side: special 2 at y = -32 gives 6, and special 3 at y
// = 100 gives 6.
int MapEnter::musicNumber(int special, int bgm, Vec2 at) {
    switch (special) {
        case 1: return DarkMask::inDarkRegion(Vec3{at}) ? 6 : 5;
        case 2: return at.y > -32.0f ? 1 : 6;
        case 3: return at.y < 100.0f ? 9 : 6;
        default: return bgm;
    }
}

void MapEnter::start() {
    if (Scene* active = world().scenes().activeScene()) SysDB.sceneName = active->name();
    obj = world().find("GameController");
    gameCon = obj ? obj->getComponent<GameController>() : nullptr;
    if (gameCon) gameCon->mapName();
    GameObject* camera = world().find("Main Camera");
    audioS = camera ? camera->getComponent<AudioSource>() : nullptr;
    if (!SysDB.bgmOff) bgm();
}

void MapEnter::bgm() {
    if (!audioS) {
        GameObject* camera = world().find("Main Camera");
        audioS = camera ? camera->getComponent<AudioSource>() : nullptr;
        if (!audioS) return;
    }
    if (!gameCon) {
        obj = world().find("GameController");
        gameCon = obj ? obj->getComponent<GameController>() : nullptr;
    }
    GameObject* player = world().find("Player");
    // A missing player counts as standing at the origin, so special 2 then gives 1 and special 3
    // gives 9.
    playerPos = player ? player->position() : Vec3{};
    const int m = musicNumber(special, BGM, playerPos.xy());
    rePlay = false;
    if (m < 0) {
        audioS->stop();
        // Dropping the clip lets the same music start again later; otherwise the comparison below
        // would take it as already playing.
        audioS->clip = nullptr;
        return;
    }
    // A number beyond the list leaves the present music running.
    if (!gameCon || static_cast<size_t>(m) >= gameCon->BGM.size()) return;
    const AudioClipPtr& wanted = gameCon->BGM[static_cast<size_t>(m)];
    if (audioS->clip == wanted) return;
    audioS->clip = wanted;
    audioS->play();
    rePlay = true;
}

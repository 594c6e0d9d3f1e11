// The ways out of a battle: escape, victory, defeat, and the finish that writes
// the party back and unloads the scene.
#include "battle/BattleController.h"
#include "battle/BattleSceneFind.h"
#include "data/MyDB.h"
#include "data/SysDB.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/ScreenFade.h"
#include "engine/ui/Text.h"

// Mirrors the ally figures in seats 4 to 7, slides them away and hands over to battleFinish with
// result 3. Online, surrender comes first; if the room has been left by then, the routine ends
// with no result set and no finish started.
Routine BattleController::escape() {
    if (SysDB.netFlag) {
        co_await surrender();
        if (leftRoom) co_return;
    }
    destroyAllArrows();
    playSE(kSoundDecide);
    startMove(black1, {0, 100, 0}, 20, 0);
    startMove(black2, {0, -100, 0}, 20, 0);
    co_await frames(30);
    playSE(kSoundEscape);
    const float size = static_cast<float>(monsterSize);
    for (int s = 4; s < 8; ++s) {
        GameObject* figure = monster[static_cast<size_t>(s)];
        if (!figure) continue;
        figure->setLocalScale({-size, size, 1.0f});
        startMove(figure, {static_cast<float>(move), 0, 0}, 60, 0);
    }
    co_await frames(10);
    result = 3;
    startRoutine(battleFinish());
}

// Scales the volume linearly down to zero: from 0.5 with frames = 10 it steps through 0.5, 0.45,
// 0.4 and so on to 0.
Routine BattleController::fadeMusicOut(int frames) {
    if (!audioSource) co_return;
    const float v = audioSource->volume;
    for (int i = frames; i >= 0; --i) {
        audioSource->volume = v * static_cast<float>(i) / static_cast<float>(frames);
        co_await nextFrame();
    }
    audioSource->stop();
    // Put back once the source has stopped, or the next piece, such as the one capture starts,
    // would play muted.
    audioSource->volume = v;
}

Routine BattleController::battleFinish() {
    // capture has already written these values, and the caught monster may have taken a party slot
    // since, so a second write could give it another battler's HP. Slot k fights in seat k + 4:
    // slot 0 reads States[4].
    if (!SysDB.netFlag && !MonsterGet) {
        for (int k = 0; k < 4; ++k) {
            if (myDB.party[static_cast<size_t>(k)] < 0 || static_cast<size_t>(k) >= AllyData->AllyDataList.size()) continue;
            ::AllyData& a = AllyData->AllyDataList[static_cast<size_t>(k)];
            a.NowHP = BatDB->States[static_cast<size_t>(k + 4)][kHP];
            a.NowSP = BatDB->States[static_cast<size_t>(k + 4)][kSP];
        }
    }
    if (GameObject* fadeObj = world().find("FadeCanvas"))
        if (auto* fade = fadeObj->getComponent<ScreenFade>()) fade->FadeIn(0, 1.0f);
    for (int i = 0; i < 90; ++i) {
        if (audioSource && audioSource->volume > 0.006f) audioSource->volume -= 0.006f;
        co_await nextFrame();
    }
    note("end " + std::to_string(result));
    SysDB.BattleResult = result;
    SysDB.battleFlag = false;
    if (SysDB.netFlag) {
        writeHistory();
    } else if (loseFlag) {
        co_await seconds(1.0);
        // Single mode replaces the open scenes, so an offline defeat returns before the unload
        // below.
        world().scenes().loadScene("Scenes/Title", LoadSceneMode::Single);
        co_return;
    }
    world().scenes().unloadSceneAsync(gameObject().scene());
}

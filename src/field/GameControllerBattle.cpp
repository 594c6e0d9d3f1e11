// The covered transition into a battle and back: the field is hidden, not
// unloaded, while the battle scene runs on top of it.
#include <algorithm>

#include "data/SysDB.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/ScreenFade.h"
#include "field/GameController.h"

namespace {
// Compares addresses without reading through the pointer, so it can be asked about a scene that
// has since been unloaded.
bool isLoaded(SceneManager& scenes, const Scene* scene) {
    if (!scene) return false;
    const auto loaded = scenes.loadedScenes();
    return std::find(loaded.begin(), loaded.end(), scene) != loaded.end();
}
}  // namespace

// The object found by name comes before the fadeCanv reference. Callers must expect null, which
// means the change happens without a fade.
ScreenFade* GameController::fadeOverlay() const {
    GameObject* fadeObject = world().find("FadeCanvas");
    if (!fadeObject) fadeObject = fadeCanv;
    return fadeObject ? fadeObject->getComponent<ScreenFade>() : nullptr;
}

AudioSource* GameController::musicSource() const { return ca ? ca->getComponent<AudioSource>() : nullptr; }

// eventFlag keeps field characters from walking while the screen darkens, and coverForBattle()
// clears it. battleFlag stays set beyond that point.
void GameController::sceneLoad(std::string scenePath) {
    ScreenFade* fade = fadeOverlay();
    SysDB.eventFlag = true;
    SysDB.battleFlag = true;
    if (AudioSource* music = musicSource()) music->pause();
    if (!fade) {
        coverForBattle(std::move(scenePath));
        return;
    }
    // The closure owns the path because sceneLoad() has returned by the time the fade ends and the
    // callback runs.
    fade->FadeIn(2, 2.0f, [this, scenePath = std::move(scenePath)] { coverForBattle(scenePath); });
}

void GameController::coverForBattle(std::string scenePath) {
    // Hiding comes before loading, so the lists are taken from the field alone and the battle's
    // own objects are not switched off.
    hideFieldForBattle();
    auto& scenes = world().scenes();
    scenes.loadScene(scenePath, LoadSceneMode::Additive);
    active = scenes.activeScene();
    SysDB.eventFlag = false;
    if (ScreenFade* fade = fadeOverlay()) fade->FadeOut(1, 1.0f);
}

void GameController::hideFieldForBattle() {
    auto& scenes = world().scenes();
    // Only what shows now is hidden and shown again: an object already hidden
    // (an opened chest, the field's effect prefabs) must not wake with the field.
    const auto shownNow = [](const std::vector<GameObject*>& roots) {
        std::vector<GameObject*> out;
        for (GameObject* o : roots)
            if (o->activeSelf()) out.push_back(o);
        return out;
    };
    GameObjectsTohidden.clear();
    if (Scene* map = scenes.activeScene()) GameObjectsTohidden = shownNow(map->rootObjects());

    if (GameObject* mapEffect = world().find("MapEffect")) {
        // Running effects, such as the ripples of Hasu, are destroyed instead of hidden, so none
        // of them reappears after the battle.
        for (const auto& child : mapEffect->children()) world().destroy(child.get());
    }
    for (GameObject* o : GameObjectsTohidden) {
        // "Empty" stays active but also stays in the list, where showFieldAfterBattle() finds it
        // to resume its sound.
        if (o->name() != "Empty" && o != fadeCanv) o->setActive(false);
    }

    GameObjectsTohidden1.clear();
    if (Scene* camera = scenes.getSceneByName("MainCamera")) GameObjectsTohidden1 = shownNow(camera->rootObjects());
    for (GameObject* o : GameObjectsTohidden1) {
        // The camera and the fade overlay keep running, since the overlay still has to uncover the
        // battle and cover its end.
        if (o->name() != "Main Camera" && o->name() != "FadeCanvas" && o != fadeCanv) o->setActive(false);
    }
}

// Handles two separate events: the loss of the map scene, whose object pointers must be dropped,
// and the end of the battle, which brings the field back.
void GameController::sceneUnload(Scene& scene) {
    if (&scene == active) {
        // The map went away under the battle: nothing is left to show again.
        active = nullptr;
        GameObjectsTohidden.clear();
    }
    if (scene.name() != "Battle" || !fadeCanv) return;
    ScreenFade* fade = fadeOverlay();
    if (!fade) {
        showFieldAfterBattle();
        return;
    }
    // The field returns inside the callback, once the screen is covered, so the switch itself is
    // not seen.
    fade->FadeIn(1, 0.1f, [this] {
        showFieldAfterBattle();
        if (ScreenFade* f = fadeOverlay()) f->FadeOut(0, 0.2f);
    });
}

void GameController::showFieldAfterBattle() {
    auto& scenes = world().scenes();
    // Null when the map was unloaded during the battle; the camera scene's objects are still shown
    // again, but no scene is made active.
    Scene* map = isLoaded(scenes, active) ? active : nullptr;
    for (GameObject* o : GameObjectsTohidden) {
        o->setActive(true);
        if (o->name() == "Empty") {
            if (auto* source = o->getComponent<AudioSource>()) source->unPause();
        }
    }
    if (map) scenes.setActiveScene(map);
    AudioSource* music = nullptr;
    for (GameObject* o : GameObjectsTohidden1) {
        o->setActive(true);
        if (o->name() == "Main Camera") music = o->getComponent<AudioSource>();
    }
    // Set once more after the camera scene's objects have woken, so the map ends up as the active
    // scene.
    if (map) scenes.setActiveScene(map);
    // Comes after both loops, so a controller that was hidden with the field is active again and
    // can run the routine.
    if (music && isActiveAndEnabled()) startRoutine(BGMFadeIn(music));
}

// The volume found at the start is the target, so the source must be at its normal level when this
// begins. After 6 silent frames it rises in fortieths: half at i = 20, 0.975 of the target at i =
// 39, and the last line sets it exactly.
Routine GameController::BGMFadeIn(AudioSource* aud) {
    const float v = aud->volume;
    aud->volume = 0.0f;
    co_await frames(6);
    aud->unPause();
    for (int i = 0; i < 40; ++i) {
        aud->volume = v * static_cast<float>(i) / 40.0f;
        co_await nextFrame();
    }
    aud->volume = v;
}

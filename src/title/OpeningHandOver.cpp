/*
 * Leaves the title for the field by loading two scenes in turn. handOver() registers
 * OnSceneLoaded() and loads MainCamera; its arrival places the player and requests Village1, whose
 * arrival makes that scene active and unloads the title.
 */
#include "data/SysDB.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "title/PlayerFacing.h"
#include "title/Title.h"

// The opening is over: a normal encounter rate, no event, the field music held
// back, and the field scenes on their way.
void Title::handOver() {
    SysDB.encount = 400;
    SysDB.encItem = 0;
    SysDB.eventFlag = false;
    SysDB.bgmOff = true;
    SceneManager& scenes = world().scenes();
    // A handler left from an earlier call would handle each scene a second time.
    if (sceneLoadedToken_) scenes.sceneLoaded.remove(sceneLoadedToken_);
    sceneLoadedToken_ =
        scenes.sceneLoaded.add([this](Scene& scene, LoadSceneMode loadMode) { OnSceneLoaded(scene, loadMode); },
                               lifeToken());
    scenes.loadScene("Scenes/MainCamera", LoadSceneMode::Additive);
}

void Title::OnSceneLoaded(Scene& scene, LoadSceneMode) {
    SceneManager& scenes = world().scenes();
    if (scene.name() == "MainCamera") {
        if (GameObject* player = world().find("Player")) {
            player->setPosition(kStartPosition);
            facePlayerRight(*player);
        }
        scenes.loadScene("Scenes/Village1", LoadSceneMode::Additive);
    } else if (scene.name() == "Village1") {
        scenes.setActiveScene(&scene);
        // Unhooked before the title goes, and the token is zeroed so that handOver() sees none
        // registered.
        scenes.sceneLoaded.remove(sceneLoadedToken_);
        sceneLoadedToken_ = 0;
        scenes.unloadSceneAsync(title);
    }
}

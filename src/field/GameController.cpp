/*
 * Sets up the field's controller and opens the menu from pointer releases. awake() subscribes to
 * scene loading and unloading, resolves the parts behind the editor references and hands the debug
 * set-up its callbacks. After that update() watches for releases, with the flags in SysDB deciding
 * whether one may open the menu.
 */
#include "field/GameController.h"

#include <cstddef>

#include "data/SysDB.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "field/FieldCanvas.h"
#include "field/PlaySE.h"

namespace {
const auto registration = ComponentType<GameController>("GameController")
                              .field("saveData", &GameController::saveData)
                              .field("itemData", &GameController::itemData)
                              .field("allyData", &GameController::allyData)
                              .field("tutoData", &GameController::tutoData)
                              .field("jumpData", &GameController::jumpData)
                              .field("shopData", &GameController::shopData)
                              .field("flagData", &GameController::flagData)
                              .field("monster", &GameController::monster)
                              .field("BGM", &GameController::BGM)
                              .field("effect", &GameController::effect)
                              .field("canvasObj", &GameController::canvasObj)
                              .field("cameraObj", &GameController::cameraObj)
                              .field("fadeCanv", &GameController::fadeCanv);
}  // namespace

// Copies the editor-set references only. Working state starts from its defaults, and debugAllies_
// is left out because its callbacks capture the controller that made them; awake() binds the
// copy's own.
GameController::GameController(const GameController& other)
    : Component(other),
      saveData(other.saveData),
      itemData(other.itemData),
      allyData(other.allyData),
      tutoData(other.tutoData),
      jumpData(other.jumpData),
      shopData(other.shopData),
      flagData(other.flagData),
      monster(other.monster),
      BGM(other.BGM),
      effect(other.effect),
      canvasObj(other.canvasObj),
      cameraObj(other.cameraObj),
      fadeCanv(other.fadeCanv) {}

void GameController::awake() {
    auto& scenes = world().scenes();
    // Both handlers capture this, so they are registered with the component's lifeToken().
    scenes.sceneUnloaded.add([this](Scene& scene) { sceneUnload(scene); }, lifeToken());
    scenes.sceneLoaded.add([this](Scene& scene, LoadSceneMode mode) { activeScene(scene, mode); }, lifeToken());

    se = gameObject().getComponent<PlaySE>();
    ca = cameraObj;
    canvas = canvasObj ? canvasObj->getComponent<RectTransform>() : nullptr;
    cameraAsp = nullptr;

    connectDebugMode();

    // The first item with the name wins; 0 stands both for no match and for a match in the first
    // entry.
    navi = 0;
    if (itemData) {
        const auto& items = itemData->ItemDataList;
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].Name == "ナビゲーション") {
                navi = static_cast<int>(i);
                break;
            }
        }
    }
}

// The debug set-up sits somewhere in the camera scene and runs after this
// controller wakes; it builds its party through this controller's operations.
void GameController::connectDebugMode() {
    debugAllies_.resetAlly = [this](int index, int num) { resetAlly(index, num); };
    debugAllies_.setAlly = [this](int index, int num, int lev) { setAlly(index, num, lev); };
    Scene* scene = gameObject().scene();
    if (!scene) return;
    for (GameObject* root : scene->rootObjects()) {
        // The debug component gets the address of a member, so that pointer is good only while
        // this controller exists.
        if (auto* debug = root->getComponentInChildren<DebugMode>()) debug->gameCon = &debugAllies_;
    }
}

void GameController::SE(int number) {
    if (se) se->play(number);
}

// Makes every newly loaded scene the active one, whichever mode it was loaded in.
void GameController::activeScene(Scene& scene, LoadSceneMode) { world().scenes().setActiveScene(&scene); }

void GameController::update() {
    const Input& input = world().input();
    if (SysDB.moveMenue || SysDB.eventFlag || SysDB.menueFlag || !input.pointerReleased()) {
        // While moveMenue is set, a release only clears it; the menu can open from the next
        // release at the earliest.
        if (input.pointerReleased()) SysDB.moveMenue = false;
        return;
    }
    mousePos = FieldCanvas::fromScreen(input.pointerPosition());
    // mousePos is already updated at this point, even during a battle; only the menu is held back.
    if (SysDB.battleFlag || SysDB.eventFlag) return;
    if (!FieldCanvas::opensMenu(mousePos)) return;
    SE(2);
    // Stored before the load, because activeScene() will make the menu the active scene.
    if (Scene* current = world().scenes().activeScene()) SysDB.sceneName = current->name();
    // Additive loading keeps the field scene loaded beneath the menu.
    world().scenes().loadScene("Scenes/Menue", LoadSceneMode::Additive);
}


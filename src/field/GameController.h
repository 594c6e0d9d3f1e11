#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/AllyDatas.h"
#include "data/DebugMode.h"
#include "data/FlagDatas.h"
#include "data/ItemDatas.h"
#include "data/JumpDatas.h"
#include "data/MonsterStates.h"
#include "data/SaveDatas.h"
#include "data/TutoDatas.h"
#include "engine/audio/AudioClipField.h"
#include "engine/core/Vec.h"
#include "engine/object/Component.h"

class AudioSource;
class Camera;
class PlaySE;
class RectTransform;
class Scene;
class ScreenFade;
enum class LoadSceneMode;

// The hub of the field, on the object "GameController": holds the database
// references for every field component, plays numbered sounds, opens the menu,
// runs the covered transition into a battle and back, shows the map-name and
// fast-travel banners, and creates owned-monster records.
class GameController : public Component {
public:
    GameController() = default;
    GameController(const GameController& other);

    // Editor-set references.
    SaveDatas* saveData = nullptr;
    ItemDatas* itemData = nullptr;
    AllyDatas* allyData = nullptr;
    TutoDatas* tutoData = nullptr;
    JumpDatas* jumpData = nullptr;
    ItemDatas* shopData = nullptr;
    FlagDatas* flagData = nullptr;
    MonsterStates* monster = nullptr;
    std::vector<AudioClipPtr> BGM;
    std::vector<GameObject*> effect;

    // Root objects hidden for a battle: the map scene's, then the camera scene's.
    std::vector<GameObject*> GameObjectsTohidden;
    std::vector<GameObject*> GameObjectsTohidden1;
    // Index of "ナビゲーション" in the item table (0 when there is none).
    int navi = 0;
    GameObject* canvasObj = nullptr;
    GameObject* cameraObj = nullptr;
    GameObject* fadeCanv = nullptr;
    PlaySE* se = nullptr;
    Vec2 mousePos;
    GameObject* ca = nullptr;
    // The map scene that was active when the battle began.
    Scene* active = nullptr;
    // The running map-name banner, kept so a map change can stop it.
    RoutineId map = 0;
    GameObject* mapNameWin = nullptr;
    GameObject* jumpNameWin = nullptr;
    RectTransform* canvas = nullptr;
    Camera* cameraAsp = nullptr;
    std::string nameMap;

    void SE(int number);
    void sceneLoad(std::string scenePath);
    void sceneUnload(Scene& scene);
    void activeScene(Scene& scene, LoadSceneMode mode);
    Routine BGMFadeIn(AudioSource* aud);
    void mapName();
    void mapDelete();
    void jumpRes(int num);
    Routine jumpResister(int num);
    void addMonster(int ID, int level, int start);
    void setAlly(int index, int num, int lev);
    void resetAlly(int index, int num);
    bool getMon(int ID) const;
    bool NhJudge() const;

    // Where a banner waits off screen, in canvas-local units.
    static constexpr Vec3 kMapNameRest{-228.0f, 802.0f, 0.0f};
    static constexpr Vec3 kJumpRest{233.0f, 802.0f, 0.0f};

protected:
    void awake() override;
    void update() override;

private:
    Routine mapNameStart();
    Routine slideBanner(GameObject* banner);
    void coverForBattle(std::string scenePath);
    void hideFieldForBattle();
    void showFieldAfterBattle();
    void connectDebugMode();
    ScreenFade* fadeOverlay() const;
    AudioSource* musicSource() const;

    // What the debug set-up of the field builds its party with.
    DebugAllyMaker debugAllies_;
};

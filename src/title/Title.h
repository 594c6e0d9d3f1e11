#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/MonsterStates.h"
#include "data/SaveDatas.h"
#include "engine/audio/AudioClipField.h"
#include "engine/core/Vec.h"
#include "engine/object/Component.h"
#include "title/NameEntry.h"
#include "ui/ScreenButtons.h"

class AudioSource;
class Camera;
class KeyValueStore;
class SaveLoad;
class Scene;
class ScreenFade;
class Text;
enum class LoadSceneMode;

// The title screen: new game (name entry and the opening), continue (the save
// window with its preview, load and delete) and online play. One integer `mode`
// says which group of its 62 buttons is live; each group has its selection
// variable, written by the per-frame pointer handling and consumed by the
// routine of that group.
class Title : public Component {
public:
    // Button numbers: the three commands, the save window, the delete
    // confirmation; the keyboard and the name confirmation are NameEntry's.
    static constexpr int kNewGame = 0, kContinue = 1, kOnline = 2;
    static constexpr int kSaveClose = 3, kSaveLoad = 4, kSaveDelete = 5;
    static constexpr int kDeleteYes = 6, kDeleteNo = 7;
    static constexpr int kButtonCount = 62;

    // Sound numbers of `SE`.
    static constexpr int kSoundDeleted = 1, kSoundStart = 2, kSoundBack = 3, kSoundOpen = 4;
    static constexpr int kSoundWhoosh = 5, kSoundRumble = 6, kSoundFlash = 7;

    // Modes.
    static constexpr int kModeTitle = 0, kModeSave = 1, kModeAlert = 2, kModeName = 3, kModeConfirm = 4;

    // Where a new game puts the player.
    static constexpr Vec3 kStartPosition{-10.5f, 3.5f, 0.0f};

    Title() = default;
    // Copies carry the editor-set fields only.
    Title(const Title& other);

    // Editor-set.
    MonsterStates* StatesData = nullptr;
    SaveDatas* SaveData = nullptr;
    std::vector<AudioClipPtr> SE;
    // Entry 1 is the flash figure of the opening.
    std::vector<GameObject*> templates;

    // Found when the title first runs.
    ScreenButtons buttons;
    GameObject* titleCursor = nullptr;
    GameObject* nameCursor = nullptr;
    GameObject* saveWin = nullptr;
    GameObject* alertWin = nullptr;
    GameObject* nameWin = nullptr;
    GameObject* okWin = nullptr;
    Text* nameText = nullptr;
    GameObject* blackWin = nullptr;
    std::array<GameObject*, 20> movie{};
    GameObject* canvas = nullptr;
    Camera* cameraAsp = nullptr;
    AudioSource* audioS = nullptr;
    ScreenFade* fade = nullptr;
    std::string title;
    GameObject* atom = nullptr;
    SaveLoad* saveLoad = nullptr;
    KeyValueStore* store = nullptr;

    int titleButtonNum = -1;
    int saveButtonNum = -1;
    int alertButtonNum = -1;
    int nameButtonNum = -1;
    int okButtonNum = -1;
    int mode = kModeTitle;
    bool saveReset = false;
    // A line under the save preview about the store (a load or deletion that
    // failed, a file set aside at start-up); cleared when the window closes.
    std::string storeMessage;

    // Name entry.
    NameEntry entry;
    std::string preName;

    // Plays sound i of `SE` once after `delay` frames.
    void playSE(int i, int delay = 0);

    // The command routine, the save window, the delete confirmation.
    Routine titleMain();
    Routine load();
    Routine alert();
    // The new-game path after the title has faded: keyboard, confirmation, opening.
    Routine gameStart();
    Routine opening();
    // A new game's first map: camera scene, then "Village1".
    void OnSceneLoaded(Scene& scene, LoadSceneMode loadMode);

protected:
    void start() override;
    void update() override;

private:
    void findObjects();
    void fillMovie();
    void pushAtoms();
    void findButtons();
    Routine fadeMusic();
    void handOver();
    void showPreview();
    void nameKey(int button);
    void nameAnswer(int button);
    void refreshNameDisplay();
    std::string keyLabel(int button) const;
    GameObject* makeFlash(GameObject* parent);
    Routine growFlash(GameObject* flash);

    int sceneLoadedToken_ = 0;
};

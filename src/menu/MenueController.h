#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/AllyDatas.h"
#include "data/CharaDatas.h"
#include "data/FlagDatas.h"
#include "data/ItemDatas.h"
#include "data/JumpDatas.h"
#include "data/MonsterStates.h"
#include "data/SaveDatas.h"
#include "data/SkillDatas.h"
#include "engine/audio/AudioClipField.h"
#include "engine/core/Vec.h"
#include "engine/object/Component.h"
#include "menu/MenueRules.h"

class AudioSource;
class GameController;
class Image;
class KeyValueStore;
class SaveLoad;
class ScreenFade;
class Sprite;
class Text;

// The field menu, loaded over the map: the main bar, the party lines with their
// bars, the monster window, the states panel, the skill or item list, the trait
// window, saving and the return to the title, fast travel, the monster file and
// the message window. `mode` says which group of the 60 buttons is live; the
// pointer handling writes the group's pending number and that group's routine
// consumes it once per frame.
class MenueController : public Component {
public:
    static constexpr int kButtonCount = 60;
    // Modes.
    static constexpr int kModeMain = 0, kModeMonster = 1, kModeList = 2, kModeSave = 3, kModeAlert = 4;
    static constexpr int kModeJump = 5, kModeChara = 7, kModeFile = 8, kModeMessage = -1;
    // Button slots.
    static constexpr int kMainFirst = 0, kMainLast = 6;
    static constexpr int kMonsterFirst = 7, kMonsterLast = 10, kMonsterBack = 11;
    static constexpr int kEquip = 12, kRowFirst = 13, kRowLast = 22, kListBack = 23, kListPrev = 24, kListNext = 25;
    static constexpr int kSaveBack = 26, kSaveSave = 27, kSaveTitle = 28, kYes = 29, kNo = 30;
    static constexpr int kJumpFirst = 31, kJumpLast = 35, kJumpBack = 36, kJumpPrev = 37, kJumpNext = 38;
    static constexpr int kCharaFirst = 39, kCharaLast = 46, kCharaUp = 47, kCharaBack = 48;
    static constexpr int kFileFirst = 49, kFileLast = 56, kFileBack = 57, kFilePrev = 58, kFileNext = 59;

    MenueController();
    // Copies carry the editor-set fields only.
    MenueController(const MenueController& other);

    // Editor-set.
    MonsterStates* StatesData = nullptr;
    ItemDatas* ItemData = nullptr;
    SkillDatas* SkillData = nullptr;
    CharaDatas* CharaData = nullptr;
    AllyDatas* AllyData = nullptr;
    SaveDatas* SaveData = nullptr;
    JumpDatas* jumpData = nullptr;
    FlagDatas* flagData = nullptr;
    std::vector<AudioClipPtr> SE;

    // Found when the menu starts.
    std::array<GameObject*, 4> monster{};
    std::array<GameObject*, 4> line{};
    std::array<GameObject*, kButtonCount> Button{};
    GameController* gameCon = nullptr;
    GameObject* monsterWin = nullptr;
    GameObject* monsterCursor = nullptr;
    GameObject* statesWin = nullptr;
    GameObject* skillWin = nullptr;
    GameObject* skillCursor = nullptr;
    GameObject* jumpWin = nullptr;
    GameObject* jumpCursor = nullptr;
    GameObject* saveWin = nullptr;
    GameObject* alertWin = nullptr;
    GameObject* messageWin = nullptr;
    GameObject* charaWin = nullptr;
    GameObject* fileWin = nullptr;
    GameObject* fileCursor = nullptr;
    ScreenFade* fade = nullptr;
    ScreenFade* fadeGameCon = nullptr;
    GameObject* tutoWin = nullptr;
    GameObject* saveBlack = nullptr;

    std::vector<JumpData> jumpList;
    std::array<Rect, kButtonCount> buttonRe{};
    std::array<Image*, 4> window{};
    Sprite* sprite = nullptr;
    std::array<Vec3, 4> posMonster{};

    Text* skillDetail = nullptr;
    Text* message = nullptr;
    Text* equipText = nullptr;
    std::array<Text*, 8> charaText{};
    std::array<Text*, 8> fileText{};
    Text* chPre = nullptr;
    Text* chNew = nullptr;
    Text* chCost = nullptr;
    Text* chButton = nullptr;
    Text* fiChara = nullptr;
    Text* fiExpe = nullptr;
    Text* fileComp = nullptr;
    Image* fileImage = nullptr;
    AudioSource* audioS = nullptr;
    SaveLoad* saveLoad = nullptr;
    KeyValueStore* store = nullptr;

    int mode = kModeMain;
    int party = 0;
    int skillStart = 0;
    int itemStart = 0;
    int buttonNum = -1;
    int monsterButtonNum = -1;
    int skillButtonNum = -1;
    int saveButtonNum = -1;
    int alertButtonNum = -1;
    int jumpButtonNum = -1;
    int charaButtonNum = -1;
    int fileButtonNum = -1;
    int skillNumber = 0;
    int itemNumber = 0;
    std::array<int, 200> itemList{};

    bool skillUse = false;
    bool skillReset = false;
    bool itemUse = false;
    bool itemReset = false;
    bool itemFlag = false;
    bool itemBreak = false;

    // Frame and party status.
    Routine MainMenue();
    Routine Monster();
    void statesReload(int pre);
    void HPSPchange(int num, int mode, int damage);
    void HPSPcontroll(int num);
    Routine messageShow(std::string mes);
    Routine BGMFadeOut();
    void playSE(int i, int delay = 0);

    // Skills and traits.
    Routine skill(int partyNum);
    Routine skillUsing(int monsterNum, int targetNum, int skillNum);
    // Items and equipment.
    Routine item();
    Routine itemUsing(int targetNum, int itemNum);
    void equip(int target, int item);
    // Save, return to title, fast travel, monster file.
    Routine save();
    Routine alert();
    Routine jump();
    Routine mapJump(int dataNum);
    Routine file();

    // The four party slots as they stand.
    PartySlots slots() const;

protected:
    void start() override;
    void update() override;

private:
    GameObject* findMenueObject(std::string_view name) const;
    GameObject* findField(std::string_view name) const;
    void findObjects();
    void findButtons();
    void fillLines();
    void showPartyLines();
    void pointer();
    void imageButtons(int first, int last, int& pending, bool released, Vec2 at);
    void listRows(int first, int last, int& pending, bool released, Vec2 at);
    void textButton(int slot, bool released, Vec2 at);
    bool rowInUse(int slot) const;
    void placeCursor(int slot);
    void closeMenu();
    void drawSkillRows(const ::AllyData& a);
    void drawItemRows(int itemCount);
    void showTraitWindow(const ::AllyData& a, int row);
    void showSavePreview(const std::string& note);
    void drawJumpRows(int page);
    void drawFileRows(const FileSummary& summary, int page);
    void showFileEntry(const FileEntry& entry);
    void setShown(GameObject* object, bool on);
    ::AllyData* allyInSlot(int slot) const;

    // Starts the monster window's routine unless it already runs (it outlives
    // the other modes, so the list must not start a second one).
    void openMonsterWindow();
    bool monsterRunning_ = false;
};

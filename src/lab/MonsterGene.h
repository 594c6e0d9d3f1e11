#pragma once

#include <array>
#include <vector>

#include "data/AllyDatas.h"
#include "data/CharaDatas.h"
#include "data/FlagDatas.h"
#include "data/GeneDatas.h"
#include "data/ItemDatas.h"
#include "data/MonsterStates.h"
#include "data/SkillDatas.h"
#include "engine/audio/AudioClipField.h"
#include "engine/core/Vec.h"
#include "engine/object/Component.h"
#include "ui/ScreenButtons.h"

class AudioSource;
class GameController;
class Sprite;

// The synthesis lab: up to four owned monsters as materials and a catalyst
// give the results of a recipe; choosing one, with up to eight skills passed
// on, turns the materials into a new level-1 monster. Moving monsters around
// only rearranges the lab's own view until a synthesis is committed.
class MonsterGene : public Component {
public:
    // Button slots.
    static constexpr int kFirstBoxCell = 4, kLastCell = 23, kBack = 24, kUp = 25, kDown = 26, kItem = 27;
    static constexpr int kFirstResult = 28, kFirstItemRow = 32, kNoItem = 42, kConfirm = 43, kCancel = 44;
    static constexpr int kFirstSkillRow = 45, kSkillDecide = 55, kSkillPrev = 56, kSkillNext = 57;
    static constexpr int kButtonCount = 58;
    // Sound slots of `SE`.
    static constexpr int kSoundCancel = 0, kSoundPage = 1, kSoundPick = 2, kSoundRefuse = 3, kSoundConfirm = 4;
    static constexpr int kSoundSwirl = 5, kSoundReveal = 6, kSoundSwirlEnd = 7, kSoundAnnounce = 8;
    static constexpr const char* kDoctor = "ジ=トリ博士";
    static constexpr Vec3 kCentre{0.0f, 58.0f, 0.0f};

    MonsterGene() = default;
    MonsterGene(const MonsterGene& other);

    // Editor-set.
    MonsterStates* monDB = nullptr;
    AllyDatas* allDB = nullptr;
    ItemDatas* itemDB = nullptr;
    CharaDatas* charDB = nullptr;
    GeneDatas* geneDB = nullptr;
    FlagDatas* flagDB = nullptr;
    SkillDatas* skillDB = nullptr;
    Sprite* emptyBox = nullptr;
    GameObject* effect = nullptr;
    std::vector<AudioClipPtr> SE;
    std::vector<Sprite*> itemSprite;

    int numGene = 0;
    Vec3 scaleItemGene;
    Vec3 scaleGene;
    bool skip = false;
    bool messageFlag = false;
    bool tutorial = false;
    int buttonNum = -1;
    int itemNum = -1;
    int mode = 0;
    int pageNow = 0;
    int pageMax = 0;
    int selectMon = -1;
    int selectPre = -1;
    int itemButtonNum = -1;
    int checkButtonNum = -1;
    int skillButtonNum = -1;
    int TutorialNum = 0;
    int empty1 = -1;
    int empty2 = -1;
    int prev = -1;

    GameController* gameCon = nullptr;
    GameObject* itemCursor = nullptr;
    GameObject* itemDetail = nullptr;
    GameObject* skillCursor = nullptr;
    GameObject* skillDetail = nullptr;
    GameObject* partyWin = nullptr;
    GameObject* boxWin = nullptr;
    GameObject* statesWin = nullptr;
    GameObject* resultWin = nullptr;
    GameObject* itemWin = nullptr;
    GameObject* checkWin = nullptr;
    GameObject* geneWin = nullptr;
    GameObject* messageWin = nullptr;
    GameObject* mWin = nullptr;
    GameObject* skillWin = nullptr;
    GameObject* falseWin = nullptr;
    GameObject* iconObj = nullptr;
    std::array<GameObject*, 10> statesObj{};
    std::array<GameObject*, 5> geneMon{};
    ScreenButtons buttons;
    AudioSource* audioS = nullptr;

    // 0-3 the material slots, 4-7 the result slots.
    std::array<AllyData, 8> monster;
    // The lab's view of the owned list, in the list's order until rearranged.
    std::vector<AllyData> allyDB;
    std::array<ItemData*, 15> item{};
    std::array<int, 10> skill{};
    RoutineId skipGene = 0;
    std::vector<int> resultList;

    Routine main();
    Routine itemSelect();
    Routine skillSelect(std::vector<int> list);
    Routine geneStart(int num);
    Routine geneFinish();
    Routine messageShow(std::string name, std::string text);
    Routine anim(GameObject* copy, GameObject* paste);
    void partyUpdate();
    void boxUpdate(int page);
    void resultUpdate();
    void statesCreate(int num);
    void states(int num);
    void playSE(int i);

protected:
    void start() override;
    void update() override;

private:
    void findObjects();
    void findButtons();
    void rebuildView();
    void prepareTutorial();
    AllyData* cellEntry(int b);
    Sprite* picture(const AllyData& a);
    std::vector<const AllyData*> materials() const;
    bool tutorialAccepts(int b);
    Routine tutorialPrompt();
    Routine startSynthesis(int r);
    Routine waitPress();
    void pressCell(int b);
    void leave();
    void handleRows(int first, int last, GameObject* cursor, GameObject* detail, int& selection, bool skills);

    bool left_ = false;
    GameObject* figure_ = nullptr;
    std::string reaction_;  // the name of the recipe the materials match, "" for none  // the new substance's animated picture while it is shown
    bool inheritFlow_ = false;
    int skillPage_ = 0;
    std::vector<int> skillList_;
    std::vector<bool> skillPicked_;
};

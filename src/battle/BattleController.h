#pragma once

#include <array>
#include <string>
#include <vector>

#include "battle/BattleLog.h"
#include "battle/BattleRandom.h"
#include "battle/BattleRules.h"
#include "battle/MonsterFigure.h"
#include "battle/rules/RuleBattle.h"
#include "battle/rules/StateRules.h"
#include "data/AllyDatas.h"
#include "data/BattleDB.h"
#include "data/EnemyDatas.h"
#include "data/ItemDatas.h"
#include "data/MonsterStates.h"
#include "data/SkillDatas.h"
#include "engine/audio/AudioClipField.h"
#include "engine/core/Color.h"
#include "engine/core/Vec.h"
#include "engine/object/Component.h"
#include "ui/ScreenButtons.h"

class AudioSource;
class Camera;
class NetData;
class Image;
class Text;
class Sprite;

// Runs a whole battle from the battle scene: places both sides, runs the command
// phase and the turns, and leaves by victory, defeat or escape. Its routines are
// split by concern over several files: set-up and placement, the command phase,
// the commands, the status window, the turn, the actions, and the way out.
class BattleController : public Component {
public:
    // Button numbers of buttonRe: 0-7 the status panels of slots 0-7, then the four buttons.
    static constexpr int kDecide = 8, kCommandWin = 9, kItem = 10, kEscape = 11;
    // Skill-list buttons: lines 0-9, then these.
    static constexpr int kCancel = 10, kLeft = 11, kRight = 12;
    // Sound numbers of SE.
    static constexpr int kSoundEscape = 0, kSoundDecide = 2, kSoundFall = 3, kSoundPage = 4, kSoundBack = 5;
    static constexpr int kSoundFail = 6, kSoundGuard = 7, kSoundState = 32, kSoundUp = 33, kSoundAfterHeal = 9;
    static constexpr int kSoundReward = 13, kSoundCapture = 14, kSoundMiss = 15, kSoundCaught = 16, kSoundLearn = 17;
    static constexpr int kSoundCure = 35, kSoundRevive = 12;
    // SysDB.BattleResult after a capture: the battle is over without a victory.
    static constexpr int kResultCaught = 2;
    // Battle music numbers with a fixed use.
    static constexpr int kMusicVictory = 2, kMusicCaught = 8, kMusicDefeat = 9;
    // Effect numbers.
    static constexpr int kEffectGuard = 1, kEffectHeal = 4, kEffectSP = 6, kEffectRevive = 7, kEffectCapture = 8;
    static constexpr int kEffectNumber = 19, kEffectUp = 26, kEffectAnalyse = 24, kEffectCure = 28;

    BattleController() = default;
    // Copies carry the editor-set fields only.
    BattleController(const BattleController& other);

    // Editor-set.
    MonsterStates* StatesData = nullptr;
    ItemDatas* ItemData = nullptr;
    SkillDatas* SkillData = nullptr;
    EnemyDatas* EnemyData = nullptr;
    AllyDatas* AllyData = nullptr;
    BattleDB* BatDB = nullptr;
    std::vector<GameObject*> Effect;
    std::vector<AudioClipPtr> BGM;
    std::vector<AudioClipPtr> Intro;
    std::vector<AudioClipPtr> SE;
    std::vector<Sprite*> BackGround;
    // How large a monster picture is in the world (picture pixels per world unit).
    float figurePixelsPerUnit = 400.0f;

    // Working fields.
    std::array<GameObject*, 8> monster{};
    std::array<GameObject*, 8> states{};
    std::array<GameObject*, 4> HPvar{}, HPvalue{}, SPvar{}, SPvalue{};
    std::array<GameObject*, 4> Button{};
    std::array<std::array<GameObject*, 4>, 4> lines{};
    std::array<Rect, 12> buttonRe{};
    std::array<Image*, 4> buttonImage{};
    std::array<std::array<int, 2>, 4> preCommand{{{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}}};
    OrderTable speed{};
    int moveCount = 0;
    int monsterSize = 2;
    int move = 7;
    int buttonNum = -1;
    int commandButtonNum = -1;
    int time = 30;
    bool controll = true;
    bool timerFlag = true;
    bool forcetimerFlag = false;
    bool movingFlag = false;
    bool messageFlag = false;
    bool commandFlag = false;
    bool skillControll = false;
    bool tutorial = false;
    int tutorialNum = 0;
    int result = 0;
    bool loseFlag = false;
    bool MonsterGet = false;
    bool historyMemo = false;
    bool leftRoom = false;
    bool atpFlag = false;
    BattleRandom rng;
    std::string netResult, battleResult, dateResult, nameResult;
    GameObject* itemMaker = nullptr;
    std::array<Vec3, 9> itemMakerPos{};
    // Online: the lobby's exchange record and the running command countdown.
    NetData* netCon = nullptr;
    RoutineId timer = 0;

    // Command selection.
    std::array<GameObject*, 13> skillButton{};
    std::array<Rect, 13> skillButtonRe{};
    std::array<Image*, 13> skillButtonImage{};
    int skillButtonNum = -1;
    int skillCount = 0;
    int skillStart = 0;
    int partyNum = 0;
    std::vector<int> itemID;
    bool itemControll = false;
    int selectButton = -1;
    std::array<GameObject*, 4> commandButton{};
    std::array<Rect, 4> commandButtonRe{};
    std::array<GameObject*, 2> getButton{};
    std::array<Rect, 2> getButtonRe{};
    bool monsterSend = false;
    bool sendCheck = false;
    int sendButtonNum = -1;
    int getButtonNum = -1;
    GameObject* skillCursor = nullptr;
    GameObject* commandCursor = nullptr;
    GameObject* cursorAlly = nullptr;
    Text* detail = nullptr;
    Text* selectText = nullptr;
    RoutineId commandCoroutine = 0;

    // Scene objects found at creation.
    GameObject* black1 = nullptr;
    GameObject* black2 = nullptr;
    Text* turnText = nullptr;
    GameObject* canvas = nullptr;
    GameObject* mainCamera = nullptr;
    GameObject* skillWindow = nullptr;
    GameObject* skillSelectWindow = nullptr;
    GameObject* commandWin = nullptr;
    GameObject* battleStatesWin = nullptr;
    GameObject* winWindow = nullptr;
    GameObject* getWin = nullptr;
    GameObject* line = nullptr;
    GameObject* messageWin = nullptr;
    GameObject* loseWindow = nullptr;
    GameObject* connectingWin = nullptr;
    GameObject* timerWin = nullptr;
    std::array<GameObject*, 2> skillName{};
    AudioSource* audioSource = nullptr;
    AudioSource* introSource = nullptr;

    // The turn's shared operations.
    bool Attackable(int i) const;
    int charaLev(int objNum, int num) const;
    void statesCor(int i);
    int RandomInt(int min, int max) { return rng.RandomInt(min, max); }
    // A line of the battle's log (what was done, in order).
    void note(std::string line) {
        if (rng.log) rng.log->add(std::move(line));
    }
    int RandomInt(int min, int max, bool ally) { return rng.RandomInt(min, max, ally); }
    int RandomInt(int min, int max, bool ally, bool net) { return rng.RandomInt(min, max, ally, net); }
    void playSE(int i, int delay = 0);
    void delaySE(int i, int delay) { playSE(i, delay); }

    // Routines of the battle.
    Routine BattleMain();
    Routine battle();
    Routine escape();
    Routine battleFinish();
    Routine command(int slot);
    Routine item();
    Routine StatesCheck(int target);
    Routine textShow(std::string name, std::string text);
    Routine relativeMove(GameObject* obj, Vec3 offset, int frames, int delay);
    Routine absoluteMove(GameObject* obj, Vec3 target, int frames, int delay);
    // Starts a move as its own routine (the callers do not wait for it).
    void startMove(GameObject* obj, Vec3 offset, int frames, int delay);

    // The action of the battler in slot p; skills without an action here do nothing.
    Routine skill(int monsterNum, int targetNum, int skillNum);
    // The battlers of one side an attack from the other side may hit ("注目" first,
    // never "異臭" while others stand).
    std::vector<int> target(bool ally) const;
    // Damage and healing.
    int DamageCaluculate(int attack, int defence, int pRate, int mRate, int dRate, int counter, int attri);
    bool Damage(int useNum, int monsterNum, int value, int mode, std::string text, int hit, int attri, int counter,
                int delay = 0);
    void DamageNoRoll(int useNum, int monsterNum, int value, int mode, std::string text, int delay = 0);
    Routine DamageCoroutine(int monsterNum, int value, int mode, std::string text, bool hit, int delay);
    void HPSPcontroll(int mode, int num, int change);
    // The "耐久" cue on a battler that held on at 1 HP.
    Routine endurance(int num);
    BuffOutcome Buff(int mon, int buff, int turn);
    // The battle's data, figures, random source and skill table for the rule functions.
    RuleBattle rules();

    // Victory and defeat, capture.
    Routine Win();
    Routine Lose();
    Routine skillSelect(int num);
    ::AllyData monsterResist(int num);

    // Seams for the automatic choice, items and the tutorial.
    int AutoBattle(int num, bool all);
    int skillTarget(int num, int skill);
    Routine itemUse();
    Routine TutorialMessage(int num, int increase);

    // The online duel (BattleControllerOnline.cpp).
    Routine Waiting(int num);
    Routine timeOutTimer(int time);
    Routine netTimer(int time);
    void timerStart(int time);
    void timerStop(bool force);

    // Presentation.
    GameObject* effectCreate(GameObject* obj, Vec3 pos);
    void effectCreate(GameObject* obj, Vec3 pos, int delay);
    Routine textMove(GameObject* obj, Color c, std::string text, int type) const;
    GameObject* Arrow(int attacker, int defender);
    void showSkillName(int slot, const std::string& name);

    // The figures' existence by slot, for the plain rule functions.
    FigureSet figures() const;
    BattleTables tables() const;

protected:
    void start() override;
    void update() override;

private:
    // The online duel's seams.
    void netSetup();
    void fillNetRandom();
    void watchOpponent();
    Routine netHandshake();
    bool placeNetEnemy(int i);
    Routine netExchange();
    Routine commandHandshake();
    bool opponentGaveUp() const;
    void opponentCommand(int s);
    Routine surrender();
    std::string netWinText();
    void writeHistory();
    // Set-up.
    void findObjects();
    void startMusic();
    void showBackground();
    void placeEnemy(int i);
    void placeAlly(int i);
    GameObject* makeFigure(const MonsterData& species, bool enemySide, const std::string& name, Vec3 at, Vec3 scale);
    Routine entryAnimation();
    Routine battleStartTraits();
    void measureButtons();
    // Command phase.
    Routine commandWindow();
    void startTurn();
    void targetMode(bool on);
    void fillSkillList();
    void fillItemList();
    void showStatus(int a);
    void destroyArrows(int party);
    void destroyAllArrows();
    Routine delayEffect(GameObject* obj, Vec3 pos, int delay);
    Routine skillEffect(int p, int t, int s);
    Routine attackSkill(int p, int t, int s);
    Routine multiHit(int p, int s);
    Routine magicSkill(int p, int t, int s);
    Routine stateSkill(int p, int t, int s);
    Routine ionSkill(int p, int t, int s);
    Routine guard(int p);
    Routine magicWindUp(int p, int wait);
    void magicWindDown(int p);
    void revive(int p, int t);
    void popup(int slot, const std::string& text, int delay = 0);
    GameObject* effectOn(int number, int slot, Vec3 offset, Color tint = {1, 1, 1, 1}, float scale = 1.0f);
    GameObject* effectAt(int number) const;
    GameObject* attackEffectOf(int p) const;
    void playAttackSound(int p);
    Routine attackWindUp(int p);
    Routine attackWindDown(int p);
    Routine shake(int monsterNum);
    Routine fadeMusicOut(int frames);
    void playMusicOnce(int number);
    Routine pressAndRelease();
    void setWinText(const char* name, const std::string& text);
    void fillForgetList(const std::vector<int>& skills, const std::vector<bool>& marked, int page);
    Routine capture(int t, int item);
    Routine sendCaptured(int t);
    Routine itemEffect(int i, int t);
    // Input.
    void handleInput();
    Vec2 pointer() const;
    bool released() const;
    bool held() const;
    void setTint(Image* image, float brightness);
    void setTextColor(GameObject* obj, Color c);
    void setLabel(GameObject* obj, const std::string& label);

    // Where the caught monster goes: kKeepInParty or a panel 0-7.
    int sendChoice_ = 8;
    // A testing aid (LUMINATA_SKILL_CYCLE set): every battler forgets its command
    // and takes the skill IDs 0-101 in turn, each one until someone has used it.
    bool skillCycle_ = false;
    int cycleNext_ = 0;
    void cycleCommands();
    void cycleCommand(int p);

    MonsterFigureParts figureParts_;
    int pendingMoves_ = 0;
    ScreenButtons hitTest_;
};

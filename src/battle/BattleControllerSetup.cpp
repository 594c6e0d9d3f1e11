// Creation of the battle: its scene objects, music and background, both sides'
// figures and panels, and the entry animation.
#include <cmath>
#include <cstdlib>

#include "battle/BattleController.h"
#include "battle/BattleFigure.h"
#include "battle/BattleSetup.h"
#include "battle/BattleSceneFind.h"
#include "battle/MonsterFigure.h"
#include "data/MyDB.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "data/SysDB.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ButtonRect.h"

namespace {
// A static object whose construction registers the component and its named fields. The copy
// constructor below lists the same fields, so a new setting has to be added in both places.
const auto registration = ComponentType<BattleController>("BattleController")
                              .field("StatesData", &BattleController::StatesData)
                              .field("ItemData", &BattleController::ItemData)
                              .field("SkillData", &BattleController::SkillData)
                              .field("EnemyData", &BattleController::EnemyData)
                              .field("AllyData", &BattleController::AllyData)
                              .field("BatDB", &BattleController::BatDB)
                              .field("Effect", &BattleController::Effect)
                              .field("BGM", &BattleController::BGM)
                              .field("Intro", &BattleController::Intro)
                              .field("SE", &BattleController::SE)
                              .field("BackGround", &BattleController::BackGround)
                              .field("figurePixelsPerUnit", &BattleController::figurePixelsPerUnit);

// An index outside the list gives null instead of a failed access. For lists of pointers a caller
// needs two tests, one for the entry and one for the pointer in it. The result points into the
// vector and lasts until that is resized.
template <class T>
const T* at(const std::vector<T>& v, int i) {
    return (i >= 0 && static_cast<size_t>(i) < v.size()) ? &v[static_cast<size_t>(i)] : nullptr;
}
}  // namespace

// Copies the configured references and lists and nothing of a running battle. Figures, timers,
// flags and found scene objects take their default values in the copy, and start() fills them.
BattleController::BattleController(const BattleController& o)
    : Component(o), StatesData(o.StatesData), ItemData(o.ItemData), SkillData(o.SkillData), EnemyData(o.EnemyData),
      AllyData(o.AllyData), BatDB(o.BatDB), Effect(o.Effect), BGM(o.BGM), Intro(o.Intro), SE(o.SE),
      BackGround(o.BackGround), figurePixelsPerUnit(o.figurePixelsPerUnit) {}

// Prepares everything BattleMain() relies on, in a fixed order: databases, random numbers, online
// side, battle state, scene objects, figure parts. The routine is started last.
void BattleController::start() {
    if (!StatesData || !ItemData || !SkillData || !EnemyData || !AllyData || !BatDB) {
        contentError("BattleController: a database reference is missing; the battle ends at once");
        // The battle is closed here by hand, with a result, a lowered battle flag and the scene
        // unloaded, because BattleMain() will not run to do it.
        SysDB.BattleResult = 1;
        SysDB.battleFlag = false;
        world().scenes().unloadSceneAsync(gameObject().scene());
        return;
    }
    world().scenes().setActiveScene(gameObject().scene());
    audioSource = gameObject().getComponent<AudioSource>();
    // The reset must come before netSetup(), which writes the local side's index into rng.
    rng = BattleRandom{};
    rng.log = &currentBattleLog();
    rng.log->clear();
    // Setting the variable to any non-empty text turns on the skill cycle, whose steps skill()
    // logs; an empty value counts as unset.
    if (const char* cycle = std::getenv("LUMINATA_SKILL_CYCLE"); cycle && *cycle) skillCycle_ = true;
    rng.online = SysDB.netFlag;
    if (SysDB.netFlag) netSetup();
    startMusic();
    tutorial = SysDB.Enemy == 0;
    showBackground();
    startBattleState(*BatDB, SysDB.Enemy);
    for (auto& p : preCommand) p = {-1, -1};
    findObjects();
    // makeFigure() passes these parts to each figure it builds, so they have to be ready before
    // the sides are placed.
    figureParts_ = monsterFigureParts(world(), findInScene(gameObject(), "BattleEffects"));
    figureParts_.pixelsPerUnit = figurePixelsPerUnit;
    // The windows are hidden after findObjects(), which has by then looked them up and measured
    // their buttons.
    for (GameObject* w : {battleStatesWin, skillWindow, winWindow, loseWindow, messageWin, connectingWin, timerWin,
                          skillSelectWindow, commandWin, getWin})
        if (w) w->setActive(false);
    note("battle group " + std::to_string(SysDB.Enemy) + (SysDB.netFlag ? " online" : ""));
    startRoutine(BattleMain());
}

// Plays the intro once and lets the looping track follow it, or starts the loop at once when there
// is no usable intro. An index outside the list, or an empty entry for the main track, leaves the
// battle without music.
void BattleController::startMusic() {
    if (GameObject* cam = findInScene(gameObject(), "Main Camera Battle")) introSource = cam->getComponent<AudioSource>();
    const AudioClipPtr* intro = at(Intro, SysDB.BGM);
    const AudioClipPtr* main = at(BGM, SysDB.BGM);
    if (!audioSource || !main || !*main) return;
    audioSource->clip = *main;
    audioSource->loop = true;
    Audio* audio = world().services().find<Audio>();
    if (intro && *intro && introSource && audio) {
        introSource->clip = *intro;
        introSource->loop = false;
        introSource->play();
        // The loop is scheduled on the audio clock, so the join does not depend on frame timing.
        // Frames divided by frequency is the intro's length in seconds: 441000 frames at 44100 per
        // second start the loop 10 seconds from now. The cast keeps this from being an integer
        // division.
        audioSource->playScheduled(audio->dspTime() + static_cast<double>((*intro)->frames()) / (*intro)->frequency());
    } else {
        audioSource->play();
    }
    // The ending jingles (victory, capture, defeat) render while the fight goes on,
    // so the last blow is not followed by a frame spent making music.
    for (int jingle : {2, 8, 9})
        if (const AudioClipPtr* clip = at(BGM, jingle); clip && *clip) (*clip)->prepareAhead();
}

void BattleController::showBackground() {
    GameObject* back = findInScene(gameObject(), "Back");
    Sprite* const* picture = at(BackGround, SysDB.Back);
    if (!back || !picture || !*picture) return;
    auto* renderer = back->getComponent<SpriteRenderer>();
    if (!renderer) return;
    renderer->sprite = *picture;
    // A picture without a width would make the division below fail.
    if (!renderer->sprite || renderer->sprite->nativeSize().x <= 0.0f) return;
    // The scale is inversely proportional to the picture's width, so backgrounds of different
    // sizes cover the same width. A width of 640 gives 1.837425 and 1280 gives about 0.9187. The
    // height follows by the same factor.
    const float s = 640.0f / renderer->sprite->nativeSize().x * 1.837425f;
    back->setLocalScale({s, s, 1.0f});
}

// Looks up the scene objects by name and keeps the pointers. A name that is not found leaves null,
// which is why their users test before use. The button rectangles of the skill, command and
// capture windows are measured here as well.
void BattleController::findObjects() {
    GameObject& root = gameObject();
    black1 = findInScene(root, "Black1");
    black2 = findInScene(root, "Black2");
    if (GameObject* t = findInScene(root, "turn")) turnText = t->getComponent<Text>();
    canvas = findInScene(root, "Canvas");
    mainCamera = findInScene(root, "Main Camera Battle");
    skillWindow = findInScene(root, "SkillWindow");
    // The order is the index used for skillButton: 0 to 9 are the skills, 10 is Cancel, 11 Left
    // and 12 Right. The loop runs over skillButton's size, so that must not exceed these 13 names.
    const char* listNames[13] = {"Skill1", "Skill2", "Skill3", "Skill4", "Skill5", "Skill6", "Skill7",
                                 "Skill8", "Skill9", "Skill10", "Cancel", "Left", "Right"};
    for (size_t i = 0; i < skillButton.size(); ++i) {
        skillButton[i] = skillWindow ? skillWindow->findChild(listNames[i]) : nullptr;
        skillButtonImage[i] = skillButton[i] ? skillButton[i]->getComponent<Image>() : nullptr;
    }
    skillCursor = findInScene(root, "SkillCursor");
    skillSelectWindow = findInScene(root, "SkillSelectWindow");
    commandWin = findInScene(root, "CommandWin");
    for (size_t i = 0; i < commandButton.size(); ++i)
        commandButton[i] = commandWin ? commandWin->findChild("commandButton" + std::to_string(i + 1)) : nullptr;
    commandCursor = findInScene(root, "CommandCursor");
    battleStatesWin = findInScene(root, "BattleStatesWin");
    winWindow = findInScene(root, "WinWindow");
    getWin = findInScene(root, "GetWin");
    getButton = {getWin ? getWin->findChild("YesButton") : nullptr, getWin ? getWin->findChild("NoButton") : nullptr};
    line = findInScene(root, "Line");
    cursorAlly = findInScene(root, "BattleCursorAlly");
    if (GameObject* d = findInScene(root, "textDetail")) detail = d->getComponent<Text>();
    if (GameObject* s = findInScene(root, "SelectText")) selectText = s->getComponent<Text>();
    messageWin = findInScene(root, "MessageWin");
    loseWindow = findInScene(root, "LoseWindow");
    connectingWin = findInScene(root, "ConnectingWin");
    timerWin = findInScene(root, "TimerWin");
    itemMaker = findInScene(root, "ItemMaker");
    // Index 0 is the ally banner and 1 the enemy banner; showSkillName() relies on this order.
    skillName = {findInScene(root, "skillNameAlly"), findInScene(root, "skillNameEnemy")};
    for (size_t k = 0; k < Button.size(); ++k) {
        Button[k] = findInScene(root, "Button" + std::to_string(k + 1));
        buttonImage[k] = Button[k] ? Button[k]->getComponent<Image>() : nullptr;
    }

    hitTest_.settings().canvas = canvas;
    // Stays null when the scene has no battle camera, so no earlier camera is kept.
    hitTest_.settings().camera = nullptr;
    if (canvas) {
        for (size_t i = 0; i < skillButton.size(); ++i)
            if (skillButton[i]) skillButtonRe[i] = canvasLocalButtonRect(*skillButton[i], *canvas);
        for (size_t i = 0; i < commandButton.size(); ++i)
            if (commandButton[i]) commandButtonRe[i] = canvasLocalButtonRect(*commandButton[i], *canvas);
        for (size_t i = 0; i < getButton.size(); ++i)
            if (getButton[i]) getButtonRe[i] = canvasLocalButtonRect(*getButton[i], *canvas);
    }
    if (mainCamera) hitTest_.settings().camera = mainCamera->getComponent<Camera>();
}

// Rectangles 0 to 7 belong to the battlers' panels by slot, 8 to 11 to the four buttons. They
// describe the positions at the time of the call, and entryAnimation() moves both groups, so a
// measurement made before those moves end does not fit afterwards. A missing object gets an empty
// rectangle.
void BattleController::measureButtons() {
    if (!canvas) return;
    for (size_t i = 0; i < 8; ++i)
        buttonRe[i] = states[i] ? canvasLocalButtonRect(*states[i], *canvas) : Rect{};
    for (size_t k = 0; k < 4; ++k) buttonRe[8 + k] = Button[k] ? canvasLocalButtonRect(*Button[k], *canvas) : Rect{};
}

// Fills enemy slot i, from 0 to 3, either from the opponent's party in an online duel or from the
// enemy group's record. A slot without a record is left empty, and a record whose species is
// unknown is reported and skipped.
void BattleController::placeEnemy(int i) {
    if (SysDB.netFlag) {
        placeNetEnemy(i);
        return;
    }
    const ::EnemyData* e = enemySlotRecord(*BatDB, *EnemyData, SysDB.Enemy, i);
    if (!e) return;
    const MonsterData* m = at(StatesData->MonsterDataList, e->ID);
    if (!m) {
        contentError("battle: enemy " + std::to_string(groupEnemy(*BatDB, SysDB.Enemy, i)) + " names no species");
        return;
    }
    if (SysDB.Battle != 6) StatesData->Resister(e->ID, true, false);
    states[static_cast<size_t>(i)] = findInScene(gameObject(), "StatesEnemy" + std::to_string(i + 1));
    // The figure starts off to the left by move, which entryAnimation() adds back. Slot 0 comes to
    // rest at x -11.8 and y 3.2, slot 1 at -12.8 and 1.8: odd slots stand one unit further back.
    const float x = -static_cast<float>(i % 2) - 10.0f - 1.8f - static_cast<float>(move);
    const float y = static_cast<float>(3 - i) * 1.4f - 1.0f;
    monster[static_cast<size_t>(i)] =
        makeFigure(*m, true, "Enemy" + std::to_string(i + 1), {x, y, -2.0f}, {static_cast<float>(monsterSize), static_cast<float>(monsterSize), 1.0f});
    if (Text* name = textInScene(gameObject(), "EnemyName" + std::to_string(i + 1))) name->text = e->Name;
    placeEnemyStates(*BatDB, i, *e, *m, rng);
}

// Fills ally slot i, from 0 to 3, which is battle slot i + 4. A negative party entry, a missing
// record, an unknown species or an ID of 0 or less leaves the slot empty.
void BattleController::placeAlly(int i) {
    if (myDB.party[static_cast<size_t>(i)] < 0) return;
    const ::AllyData* a = at(AllyData->AllyDataList, i);
    const MonsterData* m = a ? at(StatesData->MonsterDataList, a->ID) : nullptr;
    if (!a || !m || a->ID <= 0) return;
    const int slot = i + 4;
    GameObject* panel = findInScene(gameObject(), "StatesAlly" + std::to_string(i + 1));
    states[static_cast<size_t>(slot)] = panel;
    // The bars are indexed by party position, not by battle slot. Without a panel they stay unset,
    // while the figure is still placed.
    if (panel) {
        HPvar[static_cast<size_t>(i)] = panel->findChild("BackBarHP/BarHP");
        HPvalue[static_cast<size_t>(i)] = panel->findChild("BackBarHP/HP");
        SPvar[static_cast<size_t>(i)] = panel->findChild("BackBarSP/BarSP");
        SPvalue[static_cast<size_t>(i)] = panel->findChild("BackBarSP/SP");
    }
    // Mirrors the enemy side about x = -10: slot 0 comes to rest at -8.2 and slot 1 at -7.2, once
    // the entry animation has taken move off again.
    const float x = static_cast<float>(i % 2) - 10.0f + 1.8f + static_cast<float>(move);
    const float y = static_cast<float>(3 - i) * 1.4f - 1.0f;
    GameObject* figure = makeFigure(*m, false, "Ally" + std::to_string(i + 1), {x, y, -2.0f},
                                    {static_cast<float>(monsterSize), static_cast<float>(monsterSize), 1.0f});
    monster[static_cast<size_t>(slot)] = figure;
    if (Text* name = textInScene(gameObject(), "AllyName" + std::to_string(i + 1))) name->text = m->Name;
    // The tables are filled before the bars and the death test, which work from them. A member
    // that enters the battle fallen is made invisible below.
    placePartyStates(*BatDB, slot, *a, *m, SysDB.netFlag);
    HPSPcontroll(0, slot, 0);
    HPSPcontroll(1, slot, 0);
    if (BatDB->death[static_cast<size_t>(slot)]) setFigureAlpha(figure, 0.0f);
}

GameObject* BattleController::makeFigure(const MonsterData& species, bool enemySide, const std::string& name, Vec3 at,
                                         Vec3 scale) {
    GameObject* figure = buildBattleFigure(world(), species, enemySide, name, figureParts_);
    // The callers store the null, and figures() then reports the slot as empty.
    if (!figure) return nullptr;
    figure->setLocalPosition(at);
    // The figure faces its opponents by its own picture (mirrored for enemies).
    figure->setLocalScale(scale);
    // The shadow is drawn for an unscaled figure: keep it at the figure's feet.
    if (GameObject* shade = figure->findChild("shade")) {
        shade->setLocalScale({0.32f, 0.32f, 1.0f});
        shade->setLocalPosition({0.0f, 0.04f, 0.0f});
    }
    return figure;
}

// Starts the pairs one after another, 3 frames apart, and returns while the moves are still
// running. Code that needs everything in place has to wait for moveCount to fall, not just for
// this routine.
Routine BattleController::entryAnimation() {
    for (int k = 0; k < 4; ++k) {
        const float m = static_cast<float>(move);
        startMove(monster[static_cast<size_t>(k)], {m, 0, 0}, 30, 0);
        // The panel waits 20 frames and moves for 10, so it arrives together with its figure,
        // which moves for 30. Slots without a figure or panel need no test, as startMove() ignores
        // null.
        startMove(states[static_cast<size_t>(k)], {260, 0, 0}, 10, 20);
        startMove(monster[static_cast<size_t>(k + 4)], {-m, 0, 0}, 30, 0);
        startMove(states[static_cast<size_t>(k + 4)], {-460, 0, 0}, 10, 20);
        startMove(Button[static_cast<size_t>(k)], {0, 500, 0}, 10, 20);
        co_await frames(3);
    }
    if (SysDB.netFlag && Button[2]) {
        // In an online duel the third button's label is greyed. This changes its look; it does not
        // disable the button.
        if (Text* label = childText(*Button[2], "Name")) label->color = {0.5f, 0.5f, 0.5f, 1.0f};
    }
    startMove(black1, {0, -100, 0}, 20, 0);
    startMove(black2, {0, 100, 0}, 20, 0);
}

// Traits that act when the battle starts: the acid and base natures for good, then
// short-lived boosts.
Routine BattleController::battleStartTraits() {
    static const char* natureText[4] = {"弱酸性", "強酸性", "弱塩基性", "強塩基性"};
    bool any = false;
    for (int t = 2; t <= 5; ++t) {
        for (int slot = 0; slot < 8; ++slot) {
            if (!monster[static_cast<size_t>(slot)] || !Attackable(slot)) continue;
            // Each trait level is worth 20 points against a roll from 1 to 100. Level 0 can't
            // succeed, level 1 needs a roll of 20 or less, and level 5 always succeeds.
            if (charaLev(slot, t) * 20 >= RandomInt(1, 100, slot > 3, true)) {
                DamageNoRoll(-1, slot, 0, -1, natureText[t - 2]);
                // Traits 2 to 5 map onto states 11 to 14, in the same order as the texts.
                Buff(slot, 11 + (t - 2), kNatureTurns);
                any = true;
            }
        }
    }
    // One sound and one wait cover all four natures, however many battlers were affected.
    if (any) {
        playSE(kSoundUp);
        co_await frames(50);
    }
    // Entry j of both tables belongs to trait 6 + j, so the tables must keep the same order. Trait
    // 11, for instance, has j = 5 and sets state 24 with the sixth text.
    static const int boostState[8] = {1, 3, 5, 7, 9, 24, 36, 33};
    static const char* boostText[8] = {"攻撃UP", "防御UP", "魔法UP", "魔防UP", "素早さUP", "回避UP", "無敵", "注目"};
    for (int j = 0; j < 8; ++j) {
        bool fired = false;
        for (int slot = 0; slot < 8; ++slot) {
            if (!monster[static_cast<size_t>(slot)] || !Attackable(slot)) continue;
            if (charaLev(slot, 6 + j) * 20 >= RandomInt(1, 100, slot > 3, true)) {
                DamageNoRoll(-1, slot, 0, -1, boostText[j]);
                // The first six boosts last 5 turns, the last two, invincibility and drawing
                // attention, 2.
                Buff(slot, boostState[j], j < 6 ? 5 : 2);
                fired = true;
            }
        }
        // A boost that no battler received costs no time; each one that fired gets its own sound
        // and pause.
        if (fired) {
            playSE(kSoundUp);
            co_await frames(50);
        }
    }
}

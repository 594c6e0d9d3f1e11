/*
 * Drives the menu's main window and the party window, and draws the status panel, the bars and the
 * messages. The routines run side by side and are told apart by mode: a loop acts on a press while
 * mode has its own value, then hands over by changing mode and starting or waking another routine.
 * A press arrives as a number in a member, which the loop takes and resets to -1 so that it is
 * handled once. Monster() opens a member's list or picks the target of a skill or an item,
 * depending on skillUse and itemUse.
 */
#include <utility>

#include "data/MyDB.h"
#include "data/SysDB.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "field/GameController.h"
#include "menu/MenueController.h"
#include "menu/MenueScene.h"
#include "ui/MessageAdvance.h"

Routine MenueController::MainMenue() {
    buttonNum = -1;
    while (true) {
        if (mode == kModeMain && buttonNum != -1) {
            const int b = std::exchange(buttonNum, -1);
            // Button 0 is left out because closeMenu() asks gameCon for a sound of its own.
            if (b > 0) playSE(kSoundConfirm);
            switch (b) {
                case 0: closeMenu(); co_return;
                case 1:
                    // Changing mode parks this loop until the sub-window's routine sets kModeMain
                    // again.
                    mode = kModeMonster;
                    setShown(monsterWin, true);
                    openMonsterWindow();
                    break;
                case 2:
                    mode = kModeList;
                    setShown(skillWin, true);
                    startRoutine(item());
                    break;
                case 3:
                    mode = kModeSave;
                    setShown(saveWin, true);
                    startRoutine(save());
                    break;
                case 4:
                    mode = kModeJump;
                    setShown(jumpWin, true);
                    startRoutine(jump());
                    break;
                case 5:
                    mode = kModeFile;
                    setShown(fileWin, true);
                    startRoutine(file());
                    break;
                default: break;
            }
        }
        co_await nextFrame();
    }
}

void MenueController::closeMenu() {
    if (gameCon) gameCon->SE(3);
    SysDB.eventFlag = false;
    SysDB.menueFlag = false;
    auto& scenes = world().scenes();
    // The map becomes the active scene before the menu's scene, which holds this object, is
    // unloaded.
    if (Scene* map = scenes.getSceneByName(SysDB.sceneName)) scenes.setActiveScene(map);
    scenes.unloadSceneAsync(gameObject().scene());
}

// Undoes the layout of Monster(), which hides the other lines and moves the chosen one to the
// first position.
void MenueController::showPartyLines() {
    const PartySlots p = slots();
    for (size_t k = 0; k < 4; ++k) {
        if (!line[k] || !p[k]) continue;
        line[k]->setActive(true);
        line[k]->setPosition(posMonster[k]);
    }
}

// Monster() can still be running after it has handed over to a list. A second start would put two
// loops on the same presses, which monsterRunning_ prevents.
void MenueController::openMonsterWindow() {
    monsterButtonNum = -1;
    if (!monsterRunning_) startRoutine(Monster());
}

Routine MenueController::Monster() {
    monsterRunning_ = true;
    monsterButtonNum = -1;
    while (true) {
        if (mode == kModeMonster && monsterButtonNum != -1) {
            int b = std::exchange(monsterButtonNum, -1);
            bool open = false;
            if (b >= kMonsterFirst && b <= kMonsterLast && !allyInSlot(b - kMonsterFirst)) {
                // an empty party row
            } else if (b == kMonsterBack) {
                playSE(kSoundBack);
                if (!skillUse && !itemUse) {
                    setShown(monsterWin, false);
                    mode = kModeMain;
                    monsterRunning_ = false;
                    co_return;
                }
                // Cancelling a target choice is handled like a press on the member whose list was
                // open: party 2 gives slot 2 below.
                b = party + kMonsterFirst;
                open = true;
            } else if (b >= kMonsterFirst && b <= kMonsterLast) {
                if (skillUse) {
                    startRoutine(skillUsing(party, b - kMonsterFirst, skillNumber));
                } else if (itemUse) {
                    startRoutine(itemUsing(b - kMonsterFirst, itemNumber));
                } else {
                    playSE(kSoundConfirm);
                    open = true;
                }
            }
            if (open) {
                skillReset = true;
                itemReset = true;
                mode = kModeList;
                const int slot = b - kMonsterFirst;
                // The item list belongs to no single member, so the party lines and the status
                // panel stay as they are.
                if (!itemUse) {
                    for (size_t k = 0; k < 4; ++k)
                        if (line[k] && static_cast<int>(k) != slot) line[k]->setActive(false);
                    if (GameObject* l = line[static_cast<size_t>(slot)]) {
                        l->setActive(true);
                        l->setPosition(posMonster[0]);
                    }
                    setShown(statesWin, true);
                    statesReload(myDB.party[static_cast<size_t>(slot)]);
                }
                setShown(monsterWin, false);
                setShown(skillWin, true);
                // When an item's target choice is cancelled, item() is still alive and wakes on
                // kModeList, so a list routine is started for a fresh opening alone.
                if (!skillUse && !itemUse) startRoutine(skill(slot));
                skillUse = false;
                itemUse = false;
            }
        }
        // Raised by itemUsing() after equipping or when the last unit is gone. It is polled
        // outside the press branch because that routine may finish frames after the press.
        if (itemBreak) {
            itemBreak = false;
            setShown(monsterWin, false);
            mode = kModeList;
            itemUse = false;
            itemReset = true;
            setShown(skillWin, true);
            monsterRunning_ = false;
            co_return;
        }
        co_await nextFrame();
    }
}

void MenueController::statesReload(int pre) {
    if (!AllyData || !StatesData || !CharaData || pre < 0 || pre >= static_cast<int>(AllyData->AllyDataList.size()))
        return;
    const ::AllyData& a = AllyData->AllyDataList[static_cast<size_t>(pre)];
    // a.ID is the row in the species table; an ID of 0 or less marks an empty record.
    if (a.ID <= 0 || a.ID >= static_cast<int>(StatesData->MonsterDataList.size())) return;
    const MonsterData& s = StatesData->MonsterDataList[static_cast<size_t>(a.ID)];
    auto n = [](int v) { return std::to_string(v); };
    setText(findUnder(statesWin, "StatesValue"),
            n(a.Attack) + "\n" + n(a.Defence) + "\n" + n(a.Magic) + "\n" + n(a.MagicDef) + "\n" + n(a.Speed));
    setText(findUnder(statesWin, "ExValue"), n(a.Exp) + "\n" + n(a.NextExp) + "\n" + n(a.CharaPt));
    if (equipText) equipText->text = "";
    const auto rows = traitRows(a, s, *CharaData);
    for (size_t i = 0; i < charaText.size(); ++i)
        if (charaText[i]) charaText[i]->text = rows[i];
}

// Changes the numbers alone; the bars stay as drawn until HPSPcontroll() runs for the slot.
void MenueController::HPSPchange(int num, int changeMode, int damage) {
    if (::AllyData* a = allyInSlot(num)) changeHPSP(*a, changeMode, damage);
}

void MenueController::HPSPcontroll(int num) {
    const ::AllyData* a = allyInSlot(num);
    GameObject* l = num >= 0 && num < 4 ? line[static_cast<size_t>(num)] : nullptr;
    if (!a || !l) return;
    auto bar = [](GameObject* back, int now, int max, std::string_view value, std::string_view fill) {
        setText(findUnder(back, value), std::to_string(now) + "/" + std::to_string(max));
        GameObject* b = findUnder(back, fill);
        // The fill object is handed back, null when absent, so the HP call below can also tint it.
        if (!b) return b;
        // A maximum of 0 (a broken record) draws an empty bar rather than dividing by it.
        const float scale = max != 0 ? static_cast<float>(now) / static_cast<float>(max) : 0.0f;
        b->setLocalScale({scale, 1.0f, 1.0f});
        return b;
    };
    if (GameObject* hp = bar(findUnder(l, "BackBarHP"), a->NowHP, a->HP, "HPvalue", "BarHP"))
        if (Image* image = hp->getComponent<Image>()) image->color = hpBarColor(a->NowHP, a->HP);
    bar(findUnder(l, "BackBarSP"), a->NowSP, a->SP, "SPvalue", "BarSP");
}

Routine MenueController::messageShow(std::string mes) {
    setWrapped(message, mes);
    setShown(messageWin, true);
    // Under kModeMessage the other loops ignore presses. The old value is put back afterwards so
    // the caller's window goes on where it stopped.
    const int before = mode;
    mode = kModeMessage;
    co_await waitMessageAdvance(world().input());
    setShown(messageWin, false);
    // Done before mode is restored, so a list press left over from behind the message is dropped
    // instead of acted on.
    skillButtonNum = -1;
    mode = before;
    co_await nextFrame();
}

Routine MenueController::BGMFadeOut() {
    GameObject* camera = findField("Main Camera");
    AudioSource* music = camera ? camera->getComponent<AudioSource>() : nullptr;
    if (!music) co_return;
    // Scaling from the starting volume keeps the fade linear: i = 65 gives half of v and the last
    // step, i = 0, gives silence. The fade is counted in frames, 131 steps, so its length follows
    // the frame rate.
    const float v = music->volume;
    for (int i = 130; i >= 0; --i) {
        music->volume = v * static_cast<float>(i) / 130.0f;
        co_await nextFrame();
    }
}

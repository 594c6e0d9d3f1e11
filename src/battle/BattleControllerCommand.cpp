// The player's commands: a skill and target for one party monster, the one item
// of the turn, and the status window of a battler.
#include "battle/BattleCapture.h"
#include "battle/BattleController.h"
#include "battle/BattleFigure.h"
#include "battle/BattleLists.h"
#include "battle/BattleSceneFind.h"
#include "battle/BattleTutorial.h"
#include "data/MyDB.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Awaitables.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
// Where the skill cursor is parked while no line is being pointed at.
constexpr Vec3 kOutOfView{-1000.0f, 0.0f, 0.0f};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};

// Fills one line of the list window, which skills and items share. The cost colour is set both
// ways because the same line objects are reused for other entries.
void showLine(GameObject* lineObj, const ListLine& l) {
    if (!lineObj) return;
    if (Text* label = lineLabel(*lineObj)) label->text = l.label;
    if (Text* cost = childText(*lineObj, "SP")) {
        cost->text = l.cost;
        cost->color = l.red ? kRed : kWhite;
    }
}
}  // namespace

// Switches the four command buttons between normal use and picking a target. While a target is
// picked only the first button stays, relabelled as the way back, which is why the waiting loops
// read kDecide as "back".
void BattleController::targetMode(bool on) {
    if (selectText) selectText->text = on ? "▶対象を選択◀" : "";
    setLabel(Button[0], on ? "戻る" : "決定");
    for (size_t k = 1; k < 4; ++k)
        if (Button[k]) Button[k]->setActive(!on);
}

// Clears the last press before showing the list, so that the wait that follows in command() needs
// a new one. Party index 0-3 is battle slot 4-7, hence the + 4 for the SP that the list is checked
// against.
void BattleController::fillSkillList() {
    skillButtonNum = -1;
    const auto& ally = AllyData->AllyDataList[static_cast<size_t>(partyNum)];
    const ListPage page = skillLines(ally.Skill, *SkillData, BatDB->States[static_cast<size_t>(partyNum + 4)][kSP]);
    for (size_t i = 0; i < page.size(); ++i) showLine(skillButton[i], page[i]);
}

// Lets the player choose a skill and, where needed, a target for the party monster in slot 4-7.
// The choice is stored as {target slot, skill ID} in BatDB->behavior; {-1, -1} means no command.
// Input goes back to the panels through controll when the routine ends, on each way out.
Routine BattleController::command(int slot) {
    // A fallen monster or a slot without an entry in the ally list takes no command; control
    // returns at once without opening the window.
    if (BatDB->death[static_cast<size_t>(slot)] || static_cast<size_t>(slot - 4) >= AllyData->AllyDataList.size()) {
        playSE(kSoundBack);
        controll = true;
        skillControll = false;
        co_return;
    }
    if (skillWindow) skillWindow->setActive(true);
    itemControll = false;
    controll = false;
    skillControll = true;
    if (cursorAlly && monster[static_cast<size_t>(slot)])
        cursorAlly->setPosition(monster[static_cast<size_t>(slot)]->position() + Vec3{0, 1.8f, 0});
    skillStart = 0;
    partyNum = slot - 4;
    // The page buttons stay hidden here and skillStart stays 0, so the wait below accepts only the
    // ten lines and cancel.
    if (skillButton[kLeft]) skillButton[kLeft]->setActive(false);
    if (skillButton[kRight]) skillButton[kRight]->setActive(false);
    playSE(kSoundDecide);
    const auto& skills = AllyData->AllyDataList[static_cast<size_t>(partyNum)].Skill;
    skillCount = ::skillCount(skills);
    // A reference into BatDB: each assignment to it below changes the stored command directly.
    auto& behavior = BatDB->behavior[static_cast<size_t>(slot)];
    const int party = slot - 4;

    for (;;) {
        fillSkillList();
        if (tutorial && tutorialNum == 0) co_await TutorialMessage(2, 0);
        co_await until([this] { return skillButtonNum >= 0 && skillButtonNum <= kCancel; });
        // In the tutorial a refused line shows its message and starts the loop over, which also
        // clears the press.
        if (const int message = tutorial ? tutorialListRefusal(tutorialNum, skillButtonNum) : -1; message >= 0) {
            co_await TutorialMessage(message, 0);
            continue;
        }
        // Cancelling also withdraws a command given earlier, together with its arrows.
        if (skillButtonNum == kCancel) {
            playSE(kSoundBack);
            destroyArrows(party);
            behavior = {-1, -1};
            skillControll = false;
            if (cursorAlly) cursorAlly->setLocalPosition({0, 0, 0});
            if (skillWindow) skillWindow->setActive(false);
            co_await frames(10);
            controll = true;
            co_return;
        }
        const size_t at = static_cast<size_t>(skillButtonNum + skillStart);
        // An empty line or an ID outside the skill table is ignored and the list waits for another
        // press.
        const int s = at < skills.size() ? skills[at] : -1;
        if (s < 0 || static_cast<size_t>(s) >= SkillData->SkillDataList.size()) continue;
        playSE(kSoundDecide);
        const int type = SkillData->SkillDataList[static_cast<size_t>(s)].Type;
        bool back = false;
        // These types take a whole side: type 2 the party in slots 4-7, types 1 and 4 the enemies
        // in 0-3. An arrow goes to each attackable battler, and the user's own slot is stored as
        // the target since none was picked.
        if (type == 1 || type == 4 || type == 2) {
            destroyArrows(party);
            const int first = type == 2 ? 4 : 0;
            for (int j = first; j < first + 4; ++j)
                if (Attackable(j)) lines[static_cast<size_t>(party)][static_cast<size_t>(j - first)] = Arrow(slot, j);
            behavior = {slot, s};
        } else if (type == 3) {
            destroyArrows(party);
            lines[static_cast<size_t>(party)][0] = Arrow(slot, slot);
            // Types 0 and 5 need one target, so the list gives way to the panels. Nothing is
            // stored until a panel is pressed, so going back keeps the earlier command and its
            // arrows.
            behavior = {slot, s};
        } else if (type == 0 || type == 5) {
            targetMode(true);
            controll = true;
            if (skillWindow) skillWindow->setActive(false);
            co_await frames(10);
            // Drops a press made during the ten frames, which would otherwise be taken as the
            // target.
            buttonNum = -1;
            if (tutorial && tutorialNum == 0) co_await TutorialMessage(3, 0);
            for (;;) {
                co_await until([this] { return buttonNum != -1; });
                // The press is copied and cleared before use, so each one is handled once. Numbers
                // 9 to 11 match neither branch below and the loop waits on.
                const int X = buttonNum;
                buttonNum = -1;
                if (const int message = tutorial ? tutorialTargetRefusal(tutorialNum, X) : -1; message >= 0) {
                    co_await TutorialMessage(message, 0);
                    continue;
                }
                if (X >= 0 && X <= 7) {
                    playSE(kSoundDecide);
                    destroyArrows(party);
                    lines[static_cast<size_t>(party)][0] = Arrow(slot, X);
                    behavior = {X, s};
                    break;
                }
                if (X == kDecide) {
                    back = true;
                    break;
                }
            }
            // Puts the list window back in charge; the outer loop then fills it again and waits
            // for another skill.
            if (back) {
                targetMode(false);
                playSE(kSoundBack);
                if (skillWindow) skillWindow->setActive(true);
                skillControll = true;
                controll = false;
                buttonNum = -1;
                skillButtonNum = -1;
                if (skillCursor) skillCursor->setLocalPosition(kOutOfView);
                if (detail) detail->text.clear();
                continue;
            }
            controll = false;
            targetMode(false);
            buttonNum = -1;
        }
        break;
    }
    // The common way out for an accepted skill: cursors away, window closed, and the panels usable
    // again ten frames later.
    if (skillCursor) skillCursor->setLocalPosition(kOutOfView);
    if (detail) detail->text.clear();
    skillControll = false;
    if (cursorAlly) cursorAlly->setLocalPosition({0, 0, 0});
    if (skillWindow) skillWindow->setActive(false);
    co_await frames(10);
    controll = true;
    if (tutorial && tutorialNum == 0) co_await TutorialMessage(4, 1);
}

void BattleController::fillItemList() {
    const ListPage page = itemLines(itemID, skillStart, *ItemData);
    for (size_t i = 0; i < page.size(); ++i) showLine(skillButton[i], page[i]);
}

// Lets the player choose the one item of the turn, stored in BatDB->itemID with its target in
// BatDB->itemTarget. It borrows the skill window and its buttons, with itemControll marking that
// they show items.
Routine BattleController::item() {
    if (skillWindow) skillWindow->setActive(true);
    itemControll = true;
    controll = false;
    skillControll = true;
    skillStart = 0;
    playSE(kSoundDecide);
    itemID = battleItems(*ItemData);
    // Holds the last index, not the number of items: 12 items give 11. An empty list gives -1.
    skillCount = static_cast<int>(itemID.size()) - 1;
    const bool paged = itemID.size() > static_cast<size_t>(kListLines);
    if (skillButton[kLeft]) skillButton[kLeft]->setActive(paged);
    if (skillButton[kRight]) skillButton[kRight]->setActive(paged);

    for (;;) {
        fillItemList();
        // Cleared on each pass, since fillItemList leaves the old press in place and the wait
        // would end at once.
        skillButtonNum = -1;
        co_await until([this] { return skillButtonNum >= 0; });
        const int pressed = skillButtonNum;
        if (pressed == kLeft || pressed == kRight) {
            if (!paged) continue;
            playSE(kSoundPage);
            // Paging only moves skillStart; the next pass redraws the lines from there.
            skillStart = pressed == kLeft ? pageLeft(skillStart, skillCount) : pageRight(skillStart, skillCount);
            continue;
        }
        if (pressed == kCancel) {
            // Positions 0-7 of itemMakerPos belong to the battler slots, so 8 takes the marker off
            // all of them. Cancelling also clears an item chosen earlier.
            if (itemMaker) itemMaker->setLocalPosition(itemMakerPos[8]);
            playSE(kSoundBack);
            BatDB->itemTarget = -1;
            BatDB->itemID = -1;
            skillControll = false;
            itemControll = false;
            if (cursorAlly) cursorAlly->setLocalPosition({0, 0, 0});
            if (skillWindow) skillWindow->setActive(false);
            co_await frames(10);
            controll = true;
            co_return;
        }
        // The line pressed counts from the top of the page; a line past the end of the list is
        // ignored.
        const size_t at = static_cast<size_t>(pressed + skillStart);
        if (at >= itemID.size()) continue;
        const int chosen = itemID[at];
        if (isCaptureItem(chosen) && captureRefused(*AllyData, myDB.party)) {
            // A caught monster would have nowhere to go: keep the item for later.
            playSE(kSoundBack);
            co_await textShow("", "モンスターボックスがいっぱいなので\n" + ItemData->ItemDataList[static_cast<size_t>(chosen)].Name +
                                      "は使えません。");
            continue;
        }
        playSE(kSoundDecide);
        const int type = ItemData->ItemDataList[static_cast<size_t>(chosen)].Type;
        // Types 0 and 5 need a target. Both item fields are written only after a panel is pressed,
        // so going back from here leaves an earlier choice as it was.
        if (type == 0 || type == 5) {
            targetMode(true);
            controll = true;
            if (skillWindow) skillWindow->setActive(false);
            co_await frames(10);
            buttonNum = -1;
            co_await until([this] { return buttonNum >= 0 && buttonNum <= kDecide; });
            const int X = buttonNum;
            buttonNum = -1;
            if (X == kDecide) {
                targetMode(false);
                playSE(kSoundBack);
                if (skillWindow) skillWindow->setActive(true);
                controll = false;
                skillButtonNum = -1;
                if (skillCursor) skillCursor->setLocalPosition(kOutOfView);
                if (detail) detail->text.clear();
                continue;
            }
            playSE(kSoundDecide);
            BatDB->itemTarget = X;
            if (itemMaker) itemMaker->setLocalPosition(itemMakerPos[static_cast<size_t>(X)]);
            BatDB->itemID = chosen;
            targetMode(false);
            controll = false;
        } else if (type == 1 || type == 2 || type == 4) {
            BatDB->itemTarget = -1;
            BatDB->itemID = chosen;
        }
        break;
    }
    if (skillCursor) skillCursor->setLocalPosition(kOutOfView);
    if (detail) detail->text.clear();
    skillControll = false;
    itemControll = false;
    if (skillWindow) skillWindow->setActive(false);
    co_await frames(10);
    controll = true;
}

// Fills the status window for slot a. The party's details are open to the player, while an enemy's
// are passed as visible only if its kAnalysed entry is at least 1.
void BattleController::showStatus(int a) {
    playSE(kSoundDecide);
    if (!battleStatesWin) return;
    const bool visible = a >= 4 || BatDB->monsterBuff[static_cast<size_t>(a)][kAnalysed] >= 1;
    const StatusText shown = statusText(*BatDB, a, visible);
    if (Text* t = childText(*battleStatesWin, "Name")) t->text = BatDB->CharaName[static_cast<size_t>(a)];
    if (Text* t = childText(*battleStatesWin, "Chara")) t->text = shown.chara;
    if (Text* t = childText(*battleStatesWin, "Turn")) t->text = shown.turn;
    if (GameObject* imageObj = battleStatesWin->findChild("Image")) {
        if (auto* image = imageObj->getComponent<Image>()) {
            image->sprite = figureSprite(monster[static_cast<size_t>(a)]);
            // Without a sprite the image is made transparent, so that no blank box or former
            // picture stays in the window.
            image->color.a = image->sprite ? 1.0f : 0.0f;
            if (image->sprite) image->preserveAspect = true;
        }
    }
    // Clears the press, so StatesCheck waits for a new one instead of showing the same battler
    // again.
    buttonNum = -1;
}

// Keeps the status window open while the player moves between battlers, until the back button is
// pressed or forcetimerFlag ends it from outside.
Routine BattleController::StatesCheck(int target) {
    targetMode(true);
    if (battleStatesWin) battleStatesWin->setActive(true);
    controll = true;
    showStatus(target);
    for (;;) {
        co_await until([this] { return buttonNum != -1 || forcetimerFlag; });
        if (forcetimerFlag) {
            // The flag is taken down here so that it closes this window once and not the next one
            // as well.
            forcetimerFlag = false;
            break;
        }
        const int X = buttonNum;
        buttonNum = -1;
        if (X >= 0 && X <= 7) {
            // Slots without a figure are passed over, and the window keeps showing the last
            // battler.
            if (monster[static_cast<size_t>(X)]) showStatus(X);
        } else if (X == kDecide) {
            playSE(kSoundBack);
            break;
        }
    }
    targetMode(false);
    if (battleStatesWin) battleStatesWin->setActive(false);
    controll = true;
}

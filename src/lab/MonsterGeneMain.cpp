// The lab's main loop, its tutorial and the two lists (catalysts, skills).
#include <algorithm>
#include <string>

#include "data/SysDB.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/SceneManager.h"
#include "field/GameController.h"
#include "lab/BoxRules.h"
#include "lab/GeneRules.h"
#include "lab/MonsterGene.h"
#include "lab/ScreenParts.h"
#include "ui/MessageAdvance.h"

using namespace ScreenParts;

namespace {
// Text colours of the skill list: a picked skill, and a pick count that may not be decided on.
constexpr Color kChosen{0.6f, 1.0f, 0.6f, 1.0f};
constexpr Color kRed{1.0f, 0.4f, 0.4f, 1.0f};
}  // namespace

// messageFlag stays up for as long as the window waits. The extra frame at the end keeps the
// dismissing press apart from what follows, since main can show a refusal and a prompt back to
// back.
Routine MonsterGene::messageShow(std::string name, std::string text) {
    show(mWin, true);
    messageFlag = true;
    setChildText(mWin, "Text", text);
    setChildText(mWin, "Name", name);
    co_await waitMessageAdvance(world().input());
    show(mWin, false);
    messageFlag = false;
    co_await nextFrame();
}

// Opens no window and sets no flag; callers show their own and raise messageFlag around it.
Routine MonsterGene::waitPress() { co_await waitMessageAdvance(world().input()); }

namespace {
// The doctor's prompt at each tutorial step (none at step 3).
constexpr const char* kPrompts[] = {
    "これが合成画面だ。\nとりあえず「水」と「二酸化炭素」をやる、\n画面下の右の枠から「水」を選んでみろ。",
    "今選んだ「水」を、\n左側の素材の枠に入れてみろ。",
    "次は、一番下の\n「二酸化炭素」を選んでみろ。",
    nullptr,
    "今選んだ「二酸化炭素」を、\n左側の素材の枠に入れてみろ。",
    "さあ、最後に「結果」にある\n新しいモンスターを選んで合成だ。"};
}  // namespace

// Steps 2 and 5 consist of a message alone, so they advance once it is dismissed: filling the
// first material slot moves 1 to 2, the prompt shows, and step 3 begins. Steps without a prompt
// return at once.
Routine MonsterGene::tutorialPrompt() {
    if (TutorialNum < 0 || TutorialNum > 5 || !kPrompts[TutorialNum]) co_return;
    co_await messageShow(kDoctor, kPrompts[TutorialNum]);
    if (TutorialNum == 2 || TutorialNum == 5) ++TutorialNum;
}

// Whether the tutorial lets button b through at its current step.
bool MonsterGene::tutorialAccepts(int b) {
    // Turns an index in the lab's view into a button on the current page: on page 0, index 2 is
    // button 6. It depends on pageNow, so it is worked out again for each press.
    const int cellOf1 = empty1 - BoxRules::kCellsPerPage * pageNow + kFirstBoxCell;
    const int cellOf2 = empty2 - BoxRules::kCellsPerPage * pageNow + kFirstBoxCell;
    switch (TutorialNum) {
        case 0: return b == kUp || b == kDown || b == cellOf1;
        case 1: return b < 4;
        case 3: return b == kUp || b == kDown || b == cellOf2;
        // prev is the slot that took the first material; pressing it again would swap that
        // material back out.
        case 4: return b < 4 && b != prev;
        case 6: return b == kFirstResult;
        default: return b != kBack;
    }
}

// Handles one press per frame, and only in mode 0. Mode 1 is the catalyst list, 2 the confirmation
// and animation, 3 the skill list; each of those reads its own button field.
Routine MonsterGene::main() {
    co_await frames(10);
    SysDB.eventFlag = true;
    SysDB.menueFlag = true;
    if (tutorial) co_await tutorialPrompt();
    while (!left_) {
        if (mode == 0 && buttonNum != -1) {
            const int b = std::exchange(buttonNum, -1);
            // Steps 0 to 6 are filtered, which also keeps the index into the seven refusals in
            // range.
            if (tutorial && TutorialNum < 7 && !tutorialAccepts(b)) {
                // Steps 1 and 4 refuse with their own prompt, which then follows again.
                static constexpr const char* kRefusals[] = {
                    "画面下の右の枠から\n一番下にある「水」を選んでみろ。", kPrompts[1], nullptr,
                    "画面下の右の枠から\n一番下にある「二酸化炭素」を選んでみろ。", kPrompts[4], nullptr,
                    "「結果」にある新しいモンスターを\n選んで合成開始だ。"};
                if (const char* r = kRefusals[TutorialNum]) co_await messageShow(kDoctor, r);
                co_await tutorialPrompt();
                continue;
            }
            // The checks below use the step from before the press, so that one press cannot pass
            // two steps, such as 0 to 1 and straight on to 2.
            const int stepBefore = TutorialNum;
            if (b == kUp) {
                playSE(kSoundPage);
                // pageMax is the last page's index, not a count: with pageMax 3, up from page 0
                // goes to 3 and down from 3 goes to 0.
                pageNow = pageNow == 0 ? pageMax : pageNow - 1;
                boxUpdate(pageNow);
            } else if (b == kDown) {
                playSE(kSoundPage);
                pageNow = pageNow == pageMax ? 0 : pageNow + 1;
                boxUpdate(pageNow);
            } else if (b == kItem) {
                playSE(kSoundConfirm);
                // itemSelect is started, not awaited, so main goes on looping; mode 1 keeps it off
                // the buttons until itemSelect sets 0 again.
                mode = 1;
                show(itemWin, true);
                startRoutine(itemSelect());
            } else if (b == kBack) {
                leave();
            } else if (b <= kLastCell) {
                pressCell(b);
                // A press that picked nothing up leaves selectMon at -1, and the step stays.
                if (tutorial && (stepBefore == 0 || stepBefore == 3) && selectMon >= 0) ++TutorialNum;
                if (tutorial && (stepBefore == 1 || stepBefore == 4)) {
                    if (stepBefore == 1) prev = b;
                    ++TutorialNum;
                }
                if (tutorial && TutorialNum != stepBefore) co_await tutorialPrompt();
            } else if (b >= kFirstResult && b < kFirstResult + 4) {
                // Awaited, so main stands still during the refusal or the skill choice; the
                // confirmation then runs on its own under mode 2.
                co_await startSynthesis(b - kFirstResult);
            }
        }
        if (!left_) co_await nextFrame();
    }
}

// Works in two presses: the first picks a monster up, the second swaps it with the pressed cell,
// which may be empty. Whole entries are swapped, so preNumber travels along and still tells
// geneFinish where the monster is in the owned list, which is not touched here.
void MonsterGene::pressCell(int b) {
    AllyData* pressed = cellEntry(b);
    if (selectMon < 0) {
        if (!pressed || pressed->ID < 0) return;
        playSE(kSoundPick);
        setTint(buttons.Button[static_cast<size_t>(b)], kPressed);
        // Box cells are stored with their page added in, so the selection stays right if the page
        // is turned before the second press. Below 4 it is a material slot.
        selectMon = b < 4 ? b : b + BoxRules::kCellsPerPage * pageNow;
        states(selectMon);
        return;
    }
    playSE(kSoundPick);
    AllyData* picked = nullptr;
    if (selectMon < 4) {
        picked = &monster[static_cast<size_t>(selectMon)];
    } else {
        // Undoes the button offset: button 6 picked on page 0 is allyDB[2]. An index past the end
        // leaves picked null, and the press then only drops the selection.
        const int i = selectMon - kFirstBoxCell;
        if (static_cast<size_t>(i) < allyDB.size()) picked = &allyDB[static_cast<size_t>(i)];
    }
    if (picked && pressed) std::swap(*picked, *pressed);
    selectMon = -1;
    partyUpdate();
    boxUpdate(pageNow);
}

// Refused until the tutorial reaches step 7. Otherwise it lowers the two flags main raised, makes
// the map scene active before unloading this one, and sets left_ to end main's loop.
void MonsterGene::leave() {
    if (tutorial && TutorialNum < 7) return;
    if (gameCon) gameCon->SE(3);
    SysDB.eventFlag = false;
    SysDB.menueFlag = false;
    if (Scene* map = world().scenes().getSceneByName(SysDB.sceneName)) world().scenes().setActiveScene(map);
    world().scenes().unloadSceneAsync(gameObject().scene());
    left_ = true;
}

// r counts the results from 0. An empty result slot is ignored without a sound, and a refusal
// leaves mode at 0, so the player can rearrange at once.
Routine MonsterGene::startSynthesis(int r) {
    if (monster[static_cast<size_t>(4 + r)].ID < 1) co_return;
    const auto used = materials();
    if (GeneRules::tooLow(used)) {
        playSE(kSoundRefuse);
        show(falseWin, true);
        messageFlag = true;
        co_await waitPress();
        messageFlag = false;
        show(falseWin, false);
        co_return;
    }
    playSE(kSoundConfirm);
    const std::vector<int> candidates = skillDB ? GeneRules::inheritable(used, *skillDB) : std::vector<int>{};
    if (!candidates.empty()) {
        inheritFlow_ = true;
        co_await skillSelect(candidates);
    } else {
        // The same two leading entries skillSelect writes, with no skills after them.
        resultList = {0, 1};
    }
    setChildText(checkWin, "Text", reaction_.empty() ? "この組み合わせで合成しますか？"
                                                     : "「" + reaction_ + "」\nこの組み合わせで合成しますか？");
    show(checkWin, true);
    mode = 2;
    // Not awaited: main goes on looping, held off by mode 2 until geneStart is cancelled or
    // geneFinish ends.
    skipGene = startRoutine(geneStart(r));
}

Routine MonsterGene::itemSelect() {
    item.fill(nullptr);
    int rows = 0;
    if (itemDB)
        for (auto& it : itemDB->ItemDataList)
            if (it.Type == -3 && it.Possess > 0 && rows < 10) item[static_cast<size_t>(rows++)] = &it;
    for (int i = 0; i < 10; ++i) {
        GameObject* row = buttons.Button[static_cast<size_t>(kFirstItemRow + i)];
        const ItemData* it = item[static_cast<size_t>(i)];
        setText(child(row, "Text"), it ? it->Name : "");
        setText(child(row, "SP"), it ? "x" + std::to_string(it->Possess) : "");
        // Each catalyst beside its flask, the picture the swirl will show.
        const int code = it ? GeneRules::catalystCode(it->Name) : -1;
        Sprite* flask = code > 0 && static_cast<size_t>(code) < itemSprite.size() ? itemSprite[static_cast<size_t>(code)] : nullptr;
        setImage(child(row, "Icon"), flask);
        show(child(row, "Icon"), flask != nullptr);
        show(row, it != nullptr);
    }
    // Drops an earlier press before waiting. The button then gives the entry directly: button 34
    // is item[2].
    itemButtonNum = -1;
    while (itemButtonNum == -1) co_await nextFrame();
    std::string labelText = "-------";
    if (itemButtonNum == kNoItem) {
        playSE(kSoundCancel);
        itemNum = -1;
    } else if (const ItemData* chosen = item[static_cast<size_t>(itemButtonNum - kFirstItemRow)]) {
        playSE(kSoundConfirm);
        labelText = chosen->Name;
        if (const int code = GeneRules::catalystCode(chosen->Name); code >= 0) itemNum = code;
    }
    show(itemWin, false);
    mode = 0;
    setChildText(buttons.Button[kItem], "Text", labelText);
    resultUpdate();
}

// Ends only through the decide button with an allowed number of picks; there is no way to cancel.
// skillPicked_ runs parallel to skillList_, so picks survive page turns.
Routine MonsterGene::skillSelect(std::vector<int> list) {
    mode = 3;
    show(skillWin, true);
    skillList_ = std::move(list);
    skillPicked_.assign(skillList_.size(), false);
    skillPage_ = 0;
    // Rounds up: 10 skills need one page, 23 need three.
    const int pages = (static_cast<int>(skillList_.size()) + 9) / 10;
    show(buttons.Button[kSkillPrev], skillList_.size() > 10);
    show(buttons.Button[kSkillNext], skillList_.size() > 10);
    auto picked = [this] { return static_cast<int>(std::count(skillPicked_.begin(), skillPicked_.end(), true)); };
    auto redraw = [&] {
        for (int r = 0; r < 10; ++r) {
            // Row 3 on page 2 is entry 23. Rows past the end of the list are blanked, so nothing
            // stays from the page before.
            const int i = r + 10 * skillPage_;
            GameObject* row = buttons.Button[static_cast<size_t>(kFirstSkillRow + r)];
            const bool has = i < static_cast<int>(skillList_.size());
            const SkillData* s = has && skillDB && static_cast<size_t>(skillList_[static_cast<size_t>(i)]) <
                                                       skillDB->SkillDataList.size()
                                     ? &skillDB->SkillDataList[static_cast<size_t>(skillList_[static_cast<size_t>(i)])]
                                     : nullptr;
            const Color c = has && skillPicked_[static_cast<size_t>(i)] ? kChosen : kWhite;
            setText(child(row, "Text"), s ? s->Name : "");
            setText(child(row, "SP"), s ? std::to_string(s->SP) : "");
            setTextColor(child(row, "Text"), c);
            setTextColor(child(row, "SP"), c);
        }
        GameObject* count = child(skillWin, "Count");
        setText(count, std::to_string(picked()) + "/8");
        // Picking itself is not capped; the count turns red by the same test that guards the
        // decide button.
        setTextColor(count, GeneRules::decisionAllowed(picked()) ? kWhite : kRed);
    };
    redraw();
    while (true) {
        const int b = std::exchange(skillButtonNum, -1);
        if (b >= kFirstSkillRow && b < kFirstSkillRow + 10) {
            // Button 47 on page 1 is entry 12; a press on a blank row falls outside the list and
            // is ignored.
            const size_t i = static_cast<size_t>(b - kFirstSkillRow + 10 * skillPage_);
            if (i < skillList_.size()) {
                skillPicked_[i] = !skillPicked_[i];
                playSE(skillPicked_[i] ? kSoundConfirm : kSoundCancel);
                redraw();
            }
        } else if ((b == kSkillPrev || b == kSkillNext) && skillList_.size() > 10) {
            playSE(kSoundPage);
            // Adding pages first keeps the remainder from going negative: with three pages, back
            // from page 0 is (0 + 3 - 1) % 3 = 2.
            skillPage_ = (skillPage_ + pages + (b == kSkillNext ? 1 : -1)) % pages;
            redraw();
        } else if (b == kSkillDecide) {
            if (GeneRules::decisionAllowed(picked())) {
                playSE(kSoundConfirm);
                // Written afresh, so picks from a cancelled attempt are dropped. Skills follow in
                // list order, not in the order they were picked.
                resultList = {0, 1};
                for (size_t i = 0; i < skillList_.size(); ++i)
                    if (skillPicked_[i]) resultList.push_back(skillList_[i]);
                mode = 2;
                show(skillWin, false);
                co_return;
            }
            playSE(kSoundCancel);
        }
        co_await nextFrame();
    }
}

/*
 * Runs the skill list of one party member and the trait window opened from it, and applies a
 * chosen skill to a target. skill() is a long-lived routine that consumes skillButtonNum and
 * charaButtonNum, while `mode` decides whether it listens. After a field skill is picked it hands
 * over to the monster window but keeps running. skillUsing() later sets skillReset, and the idle
 * part of skill() answers by redrawing the rows.
 */
#include <utility>

#include "data/MyDB.h"
#include "data/SysDB.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/Awaitables.h"
#include "engine/ui/Text.h"
#include "menu/MenueController.h"
#include "menu/MenueScene.h"

namespace {
constexpr Color kGreyed{0.5f, 0.5f, 0.6f, 1.0f};
constexpr Color kShort{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kRefused{1.0f, 0.4f, 0.4f, 1.0f};
constexpr int kTutorialFlag = 41;
}  // namespace

void MenueController::drawSkillRows(const ::AllyData& a) {
    // A press still waiting is dropped together with the redraw request, because the rows it
    // referred to are about to change.
    skillReset = false;
    skillButtonNum = -1;
    for (int i = 0; i < 10; ++i) {
        GameObject* row = Button[static_cast<size_t>(kRowFirst + i)];
        Text* name = textOf(row);
        Text* sp = textOf(findUnder(row, "SP"));
        const int p = skillStart + i;
        // Slots past the end count as -1, like an empty slot, and such a row is blanked. With
        // skillStart 10 and 12 slots, rows 0 and 1 show slots 10 and 11 and the other eight are
        // cleared.
        const int s = p < static_cast<int>(a.Skill.size()) ? a.Skill[static_cast<size_t>(p)] : -1;
        const bool known = SkillData && s >= 0 && s < static_cast<int>(SkillData->SkillDataList.size());
        if (!known) {
            if (name) name->text = "";
            if (sp) sp->text = "";
            continue;
        }
        const ::SkillData& k = SkillData->SkillDataList[static_cast<size_t>(s)];
        if (name) {
            name->text = k.Name;
            name->color = k.Map ? Color::white() : kGreyed;
        }
        if (sp) {
            sp->text = k.SP == 0 ? "---" : std::to_string(k.SP);
            // A skill without Map stays grey even when points are short; red marks a Map skill
            // that costs more than NowSP.
            sp->color = !k.Map ? kGreyed : a.NowSP >= k.SP ? Color::white() : kShort;
        }
    }
}

// Rebuilds the window's contents from the ally, its species and the row, so it can be called again
// after strengthening. ID 0 or an unknown species leaves the window unchanged.
void MenueController::showTraitWindow(const ::AllyData& a, int row) {
    const MonsterData* s = StatesData && a.ID > 0 && a.ID < static_cast<int>(StatesData->MonsterDataList.size())
                               ? &StatesData->MonsterDataList[static_cast<size_t>(a.ID)]
                               : nullptr;
    if (!s || !CharaData) return;
    const TraitWindow w = traitWindow(a, *s, *CharaData, row);
    setWrapped(chPre, w.pre);
    setWrapped(chNew, w.next);
    if (chCost) chCost->text = w.cost;
    if (chButton) chButton->color = w.canStrengthen ? Color::white() : kRefused;
}

// Holds the ally pointer across frames, so that record must stay in place until the routine
// returns.
Routine MenueController::skill(int partyNum) {
    ::AllyData* a = allyInSlot(partyNum);
    if (!a) co_return;
    // Starting at -1 makes this the index of the last skill when the slots are filled without
    // gaps: three skills give 2, none gives -1.
    int skillCount = -1;
    for (int s : a->Skill)
        if (s != -1) ++skillCount;
    party = partyNum;
    skillStart = 0;
    drawSkillRows(*a);
    const int skillNumCount = static_cast<int>(a->Skill.size());
    // A page has ten rows, so the page buttons appear from the eleventh slot on. Empty slots count
    // here, unlike in skillCount.
    setShown(Button[kListPrev], skillNumCount >= 11);
    setShown(Button[kListNext], skillNumCount >= 11);

    const MonsterData* species = StatesData && a->ID < static_cast<int>(StatesData->MonsterDataList.size())
                                     ? &StatesData->MonsterDataList[static_cast<size_t>(a->ID)]
                                     : nullptr;
    const bool hasTrait = species && !species->Character.empty();
    bool shown = flagData && flagData->Event.size() > kTutorialFlag && flagData->Event[kTutorialFlag] != 0;
    // The size is tested again because `shown` is also false when the flag list is missing or too
    // short, and the flag is written below.
    if (a->CharaPt > 4 && hasTrait && !shown && flagData && flagData->Event.size() > kTutorialFlag) {
        setShown(tutoWin, true);
        co_await seconds(0.5);
        flagData->Event[kTutorialFlag] = 1;
        playSE(kSoundTrait);
        const Input& input = world().input();
        auto anything = [&input] { return input.keyDown(Key::Z) || input.pointerHeld(); };
        // Wait for release, then a press, then release again: a key still held from opening the
        // screen does not dismiss the tutorial.
        co_await whileTrue(anything);
        co_await until(anything);
        co_await whileTrue(anything);
        setShown(tutoWin, false);
        // Discards a list button recorded while the tutorial was up, so the closing press does not
        // also pick a row.
        skillButtonNum = -1;
    }

    while (true) {
        // Also idles here while the monster window has the input; a redraw requested by
        // skillUsing() is picked up on such a frame.
        if (mode != kModeList || skillButtonNum == -1) {
            if (skillReset) drawSkillRows(*a);
            co_await nextFrame();
            continue;
        }
        // Reading and clearing in one step makes a press count once.
        const int b = std::exchange(skillButtonNum, -1);
        if (b == kListPrev || b == kListNext) {
            if (skillNumCount >= 11) {
                playSE(kSoundPage);
                skillStart = b == kListPrev ? listPageBack(skillStart, skillCount) : listPageForward(skillStart, skillCount);
            }
            drawSkillRows(*a);
        } else if (b == kListBack) {
            playSE(kSoundBack);
            setShown(skillWin, false);
            setShown(statesWin, false);
            showPartyLines();
            // The monster window was put away under the list; the choice of monster is live again.
            setShown(monsterWin, true);
            mode = kModeMonster;
            co_return;
        } else if (b >= kCharaFirst && b <= kCharaLast) {
            const Text* t = charaText[static_cast<size_t>(b - kCharaFirst)];
            if (t && !t->text.empty()) {
                playSE(kSoundConfirm);
                setShown(charaWin, true);
                mode = kModeChara;
                const int row = b - kCharaFirst;
                showTraitWindow(*a, row);
                // Clears a choice left from an earlier visit before the inner loop listens. List
                // presses are not handled until that loop breaks.
                charaButtonNum = -1;
                while (true) {
                    if (mode == kModeChara && charaButtonNum != -1) {
                        const int c = std::exchange(charaButtonNum, -1);
                        if (c == kCharaUp) {
                            // Without a species record nothing is strengthened and the refusal
                            // sound plays.
                            if (species && strengthenTrait(*a, *species, row)) {
                                playSE(kSoundTrait);
                                statesReload(myDB.party[static_cast<size_t>(partyNum)]);
                            } else {
                                playSE(kSoundBack);
                            }
                            showTraitWindow(*a, row);
                        } else {
                            playSE(kSoundBack);
                            setShown(charaWin, false);
                            mode = kModeList;
                            break;
                        }
                    }
                    co_await nextFrame();
                }
            }
        } else if (b >= kRowFirst && b <= kRowLast) {
            const int p = skillStart + b - kRowFirst;
            // Row to slot: with skillStart 10, the third row gives p = 12. Beyond the last skill
            // the result is -1 and the press does nothing.
            const int s = p <= skillCount && p < static_cast<int>(a->Skill.size()) ? a->Skill[static_cast<size_t>(p)] : -1;
            if (s >= 0 && SkillData && s < static_cast<int>(SkillData->SkillDataList.size())) {
                const ::SkillData& k = SkillData->SkillDataList[static_cast<size_t>(s)];
                // Refused when the skill has no Map use, the points are short or the caster has no
                // HP left; the list stays open.
                if (!k.Map || a->NowSP < k.SP || a->NowHP < 1) {
                    playSE(kSoundBack);
                } else {
                    // Leaving list mode puts this loop to sleep while a target is chosen. skillUse
                    // and skillNumber carry the choice to the monster window, and no points are
                    // deducted in this branch.
                    mode = kModeMonster;
                    playSE(kSoundConfirm);
                    skillUse = true;
                    setShown(skillWin, false);
                    setShown(statesWin, false);
                    showPartyLines();
                    setShown(monsterWin, true);
                    skillNumber = s;
                    openMonsterWindow();
                }
            }
        }
        co_await nextFrame();
    }
}

Routine MenueController::skillUsing(int monsterNum, int targetNum, int skillNum) {
    if (!SkillData) co_return;
    const FieldUse use = useFieldSkill(slots(), monsterNum, targetNum, skillNum, *SkillData);
    if (use.sound >= 0) playSE(use.sound);
    if (!use.applied && use.sound == kSoundBack) {
        ::AllyData* c = allyInSlot(monsterNum);
        const bool shortOfPoints = c && skillNum >= 0 && skillNum < static_cast<int>(SkillData->SkillDataList.size()) &&
                                   c->NowSP < SkillData->SkillDataList[static_cast<size_t>(skillNum)].SP;
        // Short of points: leaves before the refresh below. Other refusals still go through it.
        if (shortOfPoints) co_return;
    }
    for (int k = 0; k < 4; ++k) HPSPcontroll(k);
    skillReset = true;
    co_await nextFrame();
}

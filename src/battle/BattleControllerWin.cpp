// Victory and defeat: the spoils, experience shared by level gap, level-ups with
// their window, new skills, and forgetting skills down to ten.
#include <algorithm>

#include "battle/BattleController.h"
#include "battle/BattleGrowth.h"
#include "battle/BattleLists.h"
#include "battle/BattleSceneFind.h"
#include "data/MyDB.h"
#include "data/SysDB.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/Awaitables.h"
#include "engine/ui/Text.h"

namespace {
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kMarked{1, 0.7f, 0.7f, 1};
constexpr Color kEnough{1, 0.7f, 1, 1};

// Bounds-checked lookup that gives nullptr for a negative or too large index. The pointer leads
// into the vector itself, so it must not be kept across a change of the vector's size.
template <class T>
T* at(std::vector<T>& v, int i) {
    return (i >= 0 && static_cast<size_t>(i) < v.size()) ? &v[static_cast<size_t>(i)] : nullptr;
}
}  // namespace

void BattleController::playMusicOnce(int number) {
    // A number out of range or an empty entry leaves the current clip playing.
    if (!audioSource || number < 0 || static_cast<size_t>(number) >= BGM.size() || !BGM[static_cast<size_t>(number)]) return;
    audioSource->clip = BGM[static_cast<size_t>(number)];
    audioSource->loop = false;
    audioSource->play();
}

// Waits for a press and then for its release. Without the second wait, one held press would run
// through several windows in a row; a key already down on entry satisfies the first wait at once.
Routine BattleController::pressAndRelease() {
    const Input& in = world().input();
    co_await until([&in] { return in.pointerHeld() || in.key(Key::Z); });
    co_await until([&in] { return !in.pointerHeld() && !in.key(Key::Z); });
}

void BattleController::setWinText(const char* name, const std::string& text) {
    if (Text* t = winWindow ? childText(*winWindow, name) : nullptr) t->text = text;
}

Routine BattleController::Win() {
    co_await fadeMusicOut(20);
    if (!(SysDB.netFlag && leftRoom)) playMusicOnce(kMusicVictory);
    co_await frames(60);
    if (winWindow) winWindow->setActive(true);
    // The columns are emptied first because they are filled only when somebody gains a level.
    for (const char* column : {"StatesName", "StatesArrow", "StatesValue1", "StatesValue2", "StatesUp"}) setWinText(column, "");
    if (SysDB.netFlag) {
        // An online victory pays nothing.
        setWinText("winDetail", netWinText());
        setWinText("itemDetail", "");
        co_await pressAndRelease();
        result = 1;
        startRoutine(battleFinish());
        co_return;
    }

    std::vector<const ::EnemyData*> enemies;
    // Group places without a valid enemy become nullptr, which collectSpoils() skips.
    for (int i = 0; i < 4; ++i) enemies.push_back(at(EnemyData->EnemyDataList, groupEnemy(*BatDB, SysDB.Enemy, i)));
    // The dropped items are already added to the stock inside this call; money and experience
    // still have to be paid out below.
    const Spoils spoils = collectSpoils(enemies, *ItemData, rng);
    setWinText("itemDetail", lootText(spoils));
    myDB.money += spoils.money;
    playSE(kSoundReward);
    setWinText("winDetail", spoilsText(spoils));
    co_await pressAndRelease();

    auto& list = AllyData->AllyDataList;
    // The highest level is found before anyone gains experience, so a level-up in the loop below
    // cannot change the share of a later member. Members without HP count here too, although they
    // receive nothing.
    int top = 1;
    for (int r = 0; r < 4; ++r)
        if (myDB.party[static_cast<size_t>(r)] >= 0 && static_cast<size_t>(r) < list.size())
            top = std::max(top, list[static_cast<size_t>(r)].Level);
    for (int r = 0; r < 4; ++r) {
        const int slot = r + 4;
        // party[r] is tested only for being occupied; the ally record is the one at index r, and
        // the battle slot is r + 4.
        if (myDB.party[static_cast<size_t>(r)] < 0 || static_cast<size_t>(r) >= list.size()) continue;
        if (!monster[static_cast<size_t>(slot)] || !Attackable(slot) || BatDB->States[static_cast<size_t>(slot)][kHP] <= 0) continue;
        ::AllyData& a = list[static_cast<size_t>(r)];
        // Kept because levelUp() overwrites Level, while the window and skillsLearned() need the
        // range from old to new.
        const int oldLevel = a.Level;
        // This updates the experience figures and returns the number of levels gained; Level
        // itself stays unchanged until levelUp().
        const int up = gainExperience(a, expShare(spoils.exp, top, a.Level));
        const MonsterData* species = at(StatesData->MonsterDataList, a.ID);
        if (up <= 0 || !species) continue;

        playSE(kSoundReward);
        setWinText("itemDetail", "");
        setWinText("winDetail", species->Name + "\nのレベルが上がった");
        const Growth g = levelUp(a, *species, up, rng);
        // levelUp() raises the ally record, while the battle keeps its own HP and SP, so the same
        // gains are added here before statesCor() runs.
        BatDB->States[static_cast<size_t>(slot)][kHP] += g.gain[0];
        BatDB->States[static_cast<size_t>(slot)][kSP] += g.gain[1];
        statesCor(slot);
        const LevelUpText shown = levelUpText(oldLevel, a.Level, g);
        setWinText("StatesName", shown.name);
        setWinText("StatesArrow", shown.arrow);
        setWinText("StatesValue1", shown.value1);
        setWinText("StatesValue2", shown.value2);
        setWinText("StatesUp", shown.up);
        co_await pressAndRelease();

        // The new skills come as a separate list, so appending to a.Skill inside the loop does not
        // disturb the iteration.
        for (const int s : skillsLearned(*species, a.Skill, oldLevel, a.Level)) {
            const ::SkillData* learned = at(SkillData->SkillDataList, s);
            playSE(kSoundLearn);
            setWinText("winDetail", species->Name + "　は\n" + (learned ? learned->Name : std::string()) + "　を覚えた！");
            a.Skill.push_back(s);
            // SkillUse grows with Skill so that both lists keep the same indices.
            a.SkillUse.push_back(0);
            co_await pressAndRelease();
        }
        // Ten skills may stay. With 11, nine can be forgotten and forgetCounter() starts at 9 - 0
        // - 8 = 1, so at least one has to go.
        if (a.Skill.size() >= 11) {
            partyNum = r;
            co_await skillSelect(r);
        }
    }
    result = 1;
    startRoutine(battleFinish());
}

Routine BattleController::Lose() {
    co_await fadeMusicOut(20);
    playMusicOnce(kMusicDefeat);
    co_await frames(20);
    co_await textShow("", "全滅した。");
    if (SysDB.netFlag) battleResult = "敗北";
    // Set before battleFinish() starts, so that routine can already see the defeat.
    loseFlag = true;
    startRoutine(battleFinish());
}

// Draws one page of the skills that may be forgotten. marked starts at the third skill, so
// marked[m] belongs to skills[m + 2] and must not be longer than the list without its first two.
// Lines past the end become blank and white, and two empty lists blank the whole page.
void BattleController::fillForgetList(const std::vector<int>& skills, const std::vector<bool>& marked, int page) {
    for (int i = 0; i < kListLines; ++i) {
        GameObject* lineObj = skillButton[static_cast<size_t>(i)];
        if (!lineObj) continue;
        const size_t m = static_cast<size_t>(page * kListLines + i);
        Text* label = lineLabel(*lineObj);
        Text* cost = childText(*lineObj, "SP");
        const ::SkillData* s = m < marked.size() ? at(SkillData->SkillDataList, skills[m + 2]) : nullptr;
        const Color c = m < marked.size() && marked[m] ? kMarked : kWhite;
        if (label) {
            label->text = s ? s->Name : std::string();
            label->color = c;
        }
        if (cost) {
            cost->text = s ? (s->SP == 0 ? "---" : std::to_string(s->SP)) : std::string();
            cost->color = c;
        }
    }
}

Routine BattleController::skillSelect(int num) {
    ::AllyData* a = at(AllyData->AllyDataList, num);
    if (!a) co_return;
    const int c = forgettable(a->Skill);
    // Rounded up, and at least 1 so that the modulo used for paging never divides by zero. One
    // skill more than kListLines gives two pages.
    const int pages = std::max(1, (c + kListLines - 1) / kListLines);
    int page = 0;
    std::vector<bool> marked(static_cast<size_t>(c), false);
    Text* counter = skillSelectWindow ? childText(*skillSelectWindow, "Text") : nullptr;
    Text* decide = skillButton[kCancel] ? lineLabel(*skillButton[kCancel]) : nullptr;
    // The cancel button serves as the confirm button here; its label is remembered and put back at
    // the end.
    const std::string cancelLabel = decide ? decide->text : std::string();
    if (decide) decide->text = "決定";
    if (skillSelectWindow) skillSelectWindow->setActive(true);
    if (skillWindow) skillWindow->setActive(true);
    if (skillButton[kLeft]) skillButton[kLeft]->setActive(c > kListLines);
    if (skillButton[kRight]) skillButton[kRight]->setActive(c > kListLines);
    itemControll = false;
    skillControll = true;
    controll = false;
    partyNum = num;

    for (;;) {
        // The detail line under the pointer reads the list from here.
        skillStart = 2 + page * kListLines;
        fillForgetList(a->Skill, marked, page);
        // The number of skills still to be marked. It turns negative when more than necessary are
        // marked, which is allowed; the text then shows 0 in another colour.
        const int n = forgetCounter(a->Skill, static_cast<int>(std::count(marked.begin(), marked.end(), true)));
        if (counter) {
            counter->text = "残り" + std::to_string(std::max(n, 0)) + "個";
            counter->color = n < 0 ? kEnough : kWhite;
        }
        // Reset before the wait, otherwise the previous press would be taken again at once.
        skillButtonNum = -1;
        co_await until([this] { return skillButtonNum >= 0; });
        const int pressed = skillButtonNum;
        if (pressed < kListLines) {
            const size_t m = static_cast<size_t>(page * kListLines + pressed);
            // A press on a blank line past the last skill changes nothing.
            if (m >= marked.size()) continue;
            marked[m] = !marked[m];
            playSE(marked[m] ? kSoundDecide : kSoundBack);
        } else if (pressed == kLeft || pressed == kRight) {
            if (c <= kListLines) continue;
            playSE(kSoundPage);
            // Adding pages keeps the sum from going negative: with three pages, left from page 0
            // gives (3 - 1 + 0) % 3 = 2.
            page = (pages + (pressed == kLeft ? -1 : 1) + page) % pages;
        } else if (pressed == kCancel) {
            // Confirming is refused while too few are marked, so the loop ends with ten skills or
            // fewer left.
            if (n > 0) {
                playSE(kSoundBack);
                continue;
            }
            playSE(kSoundDecide);
            break;
        }
    }
    if (skillSelectWindow) skillSelectWindow->setActive(false);
    if (skillWindow) skillWindow->setActive(false);
    skillControll = false;
    co_await frames(20);
    // The marks index the old list, so the skills are replaced only after the choice is final.
    // SkillUse is then rebuilt with zeros at the new length.
    a->Skill = keptSkills(a->Skill, marked);
    a->SkillUse.assign(a->Skill.size(), 0);
    if (decide) decide->text = cancelLabel;
    fillForgetList({}, {}, 0);
}

// Owned-monster records: a new monster's starting stats, experience threshold
// and skills, and the collection checks built on them.
#include <array>
#include <cstddef>

#include "data/MyDB.h"
#include "data/SkillLearning.h"
#include "data/SysDB.h"
#include "field/ExperienceTable.h"
#include "field/GameController.h"

namespace {
constexpr const auto& kSkillLevels = kSkillLearnLevels;
}  // namespace

// Takes the first free record, one whose ID is -1, at or after `start`; a negative start counts as
// 0. When no record is free, nothing is added and the caller is not told.
void GameController::addMonster(int ID, int level, int start) {
    if (!allyData) return;
    auto& list = allyData->AllyDataList;
    for (int i = start < 0 ? 0 : start; i < static_cast<int>(list.size()); ++i) {
        if (list[static_cast<size_t>(i)].ID != -1) continue;
        resetAlly(i, -1);
        setAlly(i, ID, level);
        // Records 0 to 3 double as party places: a monster put in record 2 also sets party[2] to
        // 2.
        if (i <= 3) myDB.party[static_cast<size_t>(i)] = i;
        return;
    }
}

void GameController::setAlly(int index, int num, int lev) {
    if (!allyData || index < 0 || index >= static_cast<int>(allyData->AllyDataList.size())) return;
    AllyData& a = allyData->AllyDataList[static_cast<size_t>(index)];
    a.ID = num;
    // Freeing a record changes just its ID and name; the old stats stay until resetAlly() or a new
    // monster overwrites them.
    if (num == -1) {
        a.Name = "Nothing";
        return;
    }
    // Stays null for a number outside the species table. The record then gets an empty name and
    // the two basic skills, but its level-based stats are filled as usual.
    const MonsterData* species = nullptr;
    if (monster && num >= 0 && static_cast<size_t>(num) < monster->MonsterDataList.size())
        species = &monster->MonsterDataList[static_cast<size_t>(num)];
    a.Name = species ? species->Name : std::string();
    if (monster) monster->Resister(num, true, true);

    a.Exp = 0;
    a.NextExp = ExperienceTable::instance().at(lev);
    a.Equip = -1;
    a.CharaPt = lev;
    a.Level = lev;
    // One roll serves both maximum and current value, so a new monster starts at full health. At
    // level 10 HP is 110 plus a roll between -5 and 5, SP is 90 plus one between -2 and 2, and the
    // five other stats are 70.
    a.HP = a.NowHP = 6 * lev + 50 + SysDB.randomInt(-5, 5);
    a.SP = a.NowSP = 5 * lev + 40 + SysDB.randomInt(-2, 2);
    a.Attack = a.Defence = a.Magic = a.MagicDef = a.Speed = 4 * lev + 30;
    a.Grow.assign(8, 0);

    // Skill and SkillUse run in parallel, so an entry added to one needs its partner in the other.
    a.Skill = {0, 1};
    a.SkillUse = {0, 1};
    if (species) {
        const size_t learnable = species->Skill.size() < kSkillLevels.size() ? species->Skill.size() : kSkillLevels.size();
        // Stops at the first level not yet reached, so the level table has to be in ascending
        // order.
        for (size_t k = 0; k < learnable && lev >= kSkillLevels[k]; ++k) {
            a.Skill.push_back(species->Skill[k]);
            a.SkillUse.push_back(1);
        }
    }
    a.Character.assign(species ? species->Character.size() : 0, 1);
}

// For num = -1 setAlly() returns early, so the lines below do the actual wiping of the record.
void GameController::resetAlly(int index, int num) {
    setAlly(index, num, 1);
    if (!allyData || index < 0 || index >= static_cast<int>(allyData->AllyDataList.size())) return;
    AllyData& a = allyData->AllyDataList[static_cast<size_t>(index)];
    a.Equip = -1;
    a.CharaPt = 200;
    a.HP = a.SP = a.Level = a.Attack = a.Defence = a.Magic = a.MagicDef = a.Speed = 1;
    // Keeps growth values already there and adds zeros just for missing ones; setAlly() is what
    // zeroes all eight.
    a.Grow.resize(8);
    a.Skill = {0, 1};
    a.SkillUse = {0, 0};
    a.Character.clear();
}

bool GameController::getMon(int ID) const {
    if (!allyData) return false;
    for (size_t s = 0; s < 4; ++s) {
        // The party entry serves as an "occupied" mark; the monster itself is read from the record
        // with the same index.
        if (myDB.party[s] < 0 || s >= allyData->AllyDataList.size()) continue;
        if (allyData->AllyDataList[s].ID == ID) return true;
    }
    return false;
}

bool GameController::NhJudge() const {
    if (!monster) return false;
    const auto n = monster->GetFlag.size();
    if (n == 0) return false;
    size_t g = 0;
    for (bool got : monster->GetFlag) g += got ? 1 : 0;
    // The division rounds down: 89 of 99 is 89 percent and fails, 90 of 100 passes.
    return g * 100 / n >= 90;
}

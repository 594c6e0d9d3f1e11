/*
 * Gives each species its monster-file position at start, after optionally filling the ally list
 * with a random party. The party needs gameCon to be set before start runs; without it the step is
 * skipped even when debugMode is on. Entries are made through gameCon's functions first, and
 * rerollSkills then replaces their skills, so that order must stay.
 */
#include "data/DebugMode.h"

#include <cstddef>
#include <vector>

#include "data/MyDB.h"
#include "data/SysDB.h"
#include "engine/scene/ComponentRegistry.h"

namespace {
constexpr int allyEntries = 400;
constexpr int debugLevel = 45;
constexpr int starterSpecies = 8;

[[maybe_unused]] const auto registration = ComponentType<DebugMode>("DebugMode")
                                              .field("ally", &DebugMode::ally)
                                              .field("monster", &DebugMode::monster)
                                              .field("skillDB", &DebugMode::skillDB)
                                              .field("debugMode", &DebugMode::debugMode);
}  // namespace

void DebugMode::start() {
    if (debugMode && gameCon) buildDebugParty();

    MonsterStates& m = *monster;
    for (size_t i = 0; i < m.MonsterFile.size(); ++i) {
        // Inverts the list: MonsterFile[2] = 8 gives species 8 the FileNum 2. A species listed
        // twice keeps its last position, and IDs outside the species table are skipped.
        const int s = m.MonsterFile[i];
        if (s < 0 || static_cast<size_t>(s) >= m.MonsterDataList.size()) continue;
        // The starter is always met and obtained.
        if (s == starterSpecies) {
            // The flag lists can be shorter than MonsterFile, so each is checked on its own.
            if (i < m.GetFlag.size()) m.GetFlag[i] = true;
            if (i < m.FileFlag.size()) m.FileFlag[i] = true;
        }
        m.MonsterDataList[static_cast<size_t>(s)].FileNum = static_cast<int>(i);
    }
}

void DebugMode::buildDebugParty() {
    myDB.party = {0, 1, 2, 3};
    myDB.money = 9999999;

    // Entry 0 is left out. The count is both the end of the filled ally entries and the upper
    // bound for the random species draws.
    num = 0;
    const auto& species = monster->MonsterDataList;
    for (size_t s = 1; s < species.size(); ++s)
        if (!species[s].Name.empty()) ++num;

    // All entries are reset before any is filled, so those from num on stay reset.
    for (int i = 0; i < allyEntries; ++i) gameCon->resetAlly(i, -1);
    for (int i = 0; i < 4; ++i) gameCon->setAlly(i, 1, debugLevel);
    for (int i = 4; i < num; ++i) gameCon->setAlly(i, SysDB.randomInt(1, num), debugLevel);

    for (int i = 0; i < 4; ++i) rerollSkills(i, SysDB.randomInt(6, 10));
    for (int i = 4; i < num; ++i) rerollSkills(i, SysDB.randomInt(2, 10));
}

void DebugMode::rerollSkills(int index, int size) {
    const auto count = static_cast<size_t>(size);
    const int lastSkill = static_cast<int>(skillDB->SkillDataList.size()) - 1;
    auto& list = ally->AllyDataList;
    AllyData* a = static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
    // The draws happen whether or not the entry exists, so a seed gives the same
    // party whatever the list's length.
    std::vector<int> skills(count);
    // Skills 0 and 1 are fixed, so size must be at least 2; the callers ask for 6 or 2 as the
    // lowest draw.
    skills[0] = 0;
    skills[1] = 1;
    for (size_t j = 2; j < count; ++j) skills[j] = SysDB.randomInt(2, lastSkill);
    if (!a) return;
    a->SkillUse.resize(count);
    // resize keeps the first two use values that were already there; only those of the random
    // skills are set back to 0.
    for (size_t j = 2; j < count; ++j) a->SkillUse[j] = 0;
    a->Skill = std::move(skills);
}

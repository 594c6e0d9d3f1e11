/*
 * Checks the species table and the monster file that lists species by position. checkSpeciesRules
 * looks at the table's size and two fixed names, then at each species, then at the file itself and
 * at whether the species a player can meet or make are listed in it. A species ID is an index into
 * MonsterDataList, with entry 0 unused, while a file position is an index into MonsterFile; the
 * two must not be mixed up.
 */
#include <algorithm>
#include <set>

#include "data/lint/ContentFacts.h"
#include "data/lint/ContentRuleSet.h"

namespace {
constexpr std::string_view file = "MonsterStates.json";

void checkFile(const MonsterStates& m, LintReport& report) {
    report.atLeast(file, "MonsterFile", m.MonsterFile.size(), content::highestSpeciesId,
                   "the register command marks positions up to 159");
    // Pointers let the three flag arrays share one loop without being copied.
    const std::pair<std::string_view, const std::vector<bool>*> flags[] = {
        {"FileFlag", &m.FileFlag}, {"GetFlag", &m.GetFlag}, {"RegistFlag", &m.RegistFlag}};
    for (const auto& [name, array] : flags) {
        if (array->size() != m.MonsterFile.size())
            report.add(file, name,
                       "has " + std::to_string(array->size()) + " entries but MonsterFile has " +
                           std::to_string(m.MonsterFile.size()) + "; they must be the same length");
        if (std::find(array->begin(), array->end(), true) != array->end())
            report.add(file, name, "must start all false: the flags are game state");
    }
    for (int id : content::fixedFilePositions) {
        // Position and ID differ by one: species 8 at a fixed position belongs in MonsterFile[7].
        // Positions past the end are passed over here.
        const auto position = static_cast<size_t>(id - 1);
        if (position < m.MonsterFile.size() && m.MonsterFile[position] != id)
            report.add(file, at("MonsterFile", position),
                       "must be " + std::to_string(id) + ", got " + std::to_string(m.MonsterFile[position]) +
                           " (the game marks species " + std::to_string(id) + " at this position)");
    }
    std::set<int> seen;
    for (size_t p = 0; p < m.MonsterFile.size(); ++p) {
        const int id = m.MonsterFile[p];
        // The range is tested before the duplicate, so an invalid ID is reported as such each time
        // it appears. A table of 161 entries accepts 1 to 160.
        if (id < 1 || static_cast<size_t>(id) >= m.MonsterDataList.size())
            report.add(file, at("MonsterFile", p), std::to_string(id) + " is not a species");
        else if (!seen.insert(id).second)
            report.add(file, at("MonsterFile", p), "species " + std::to_string(id) + " is listed twice");
    }
}

// Species a battle or the lab can hand to the player must be in the file: its
// position is where they are marked met and obtained.
void checkReachableInFile(const GameDatabases& db, LintReport& report) {
    const auto& file_ = db.monsterStates.MonsterFile;
    const std::set<int> inFile(file_.begin(), file_.end());
    // A set, so a species shared by several enemies or recipes is reported once. Unlike the
    // obtainable rules, this takes in all enemy records and recipe results, whether or not the
    // player can get that far.
    std::set<int> reachable;
    for (const auto& e : db.enemyDatas.EnemyDataList)
        if (e.ID > 0) reachable.insert(e.ID);
    for (const auto& g : db.geneDatas.GeneDataList)
        for (int r : {g.Result1, g.Result2, g.Result3, g.Result4})
            if (r > 0) reachable.insert(r);
    reachable.insert(content::starterSpecies);
    reachable.insert(content::waterSpecies);
    for (int id : reachable)
        if (static_cast<size_t>(id) < db.monsterStates.MonsterDataList.size() && !inFile.contains(id))
            report.add(file, at("MonsterDataList", static_cast<size_t>(id)),
                       "can be met or obtained but is not in MonsterFile");
}

void checkLists(const MonsterData& s, size_t i, LintReport& report) {
    report.atMost(file, at("MonsterDataList", i, "Skill"), s.Skill.size(), content::maxLearnedSkills,
                  "one per learning level");
    std::set<int> seen;
    for (size_t k = 0; k < s.Skill.size(); ++k) {
        const int id = s.Skill[k];
        // The inner index is built into the field name, giving names such as
        // MonsterDataList[5].Skill[0].
        const std::string where = at("MonsterDataList", i, "Skill[" + std::to_string(k) + "]");
        // Skills 0 and 1 are refused because every monster already has them. The lower bound is
        // tested first, so a negative ID does not reach the cast.
        if (id < 2 || static_cast<size_t>(id) >= content::skillCount)
            report.add(file, where,
                       std::to_string(id) + " is not a learnable skill (2 to 101; every monster has 0 and 1)");
        else if (!seen.insert(id).second)
            report.add(file, where, "skill " + std::to_string(id) + " is learned twice");
    }
    report.atMost(file, at("MonsterDataList", i, "Character"), s.Character.size(), 8, "the menu has 8 trait rows");
    std::set<int> traits;
    for (size_t k = 0; k < s.Character.size(); ++k) {
        const int id = s.Character[k];
        const std::string where = at("MonsterDataList", i, "Character[" + std::to_string(k) + "]");
        // Unlike skills, trait IDs start at 0, so 0 is a valid entry and not a blank.
        if (id < 0 || static_cast<size_t>(id) >= content::traitCount)
            report.add(file, where,
                       std::to_string(id) + " is not a trait ID 0 to 42 (the monster file and the box look every "
                                            "entry up)");
        else if (!traits.insert(id).second)
            report.add(file, where, "trait " + std::to_string(id) + " is listed twice");
    }
}

void checkSpecies(const MonsterData& s, size_t i, LintReport& report) {
    if (s.Name.empty()) {
        report.add(file, at("MonsterDataList", i, "Name"),
                   "is empty; species 1 onward need names without gaps (the debug set-up walks them)");
        // Without a name the other checks would only add noise, so an unnamed entry gives a single
        // line.
        return;
    }
    if (s.FileName.empty())
        report.add(file, at("MonsterDataList", i, "FileName"), "is empty; the battle needs a figure");
    if (s.Icon.empty()) report.add(file, at("MonsterDataList", i, "Icon"), "is empty; party and box cells need it");
    if (s.FileNum != 0)
        report.add(file, at("MonsterDataList", i, "FileNum"), "is computed by the game; leave it out");
    const std::pair<std::string_view, int> caps[] = {
        {"HPMax", s.HPMax},         {"SPMax", s.SPMax},       {"AttackMax", s.AttackMax}, {"DefenceMax", s.DefenceMax},
        {"MagicMax", s.MagicMax}, {"MagicDefMax", s.MagicDefMax}, {"SpeedMax", s.SpeedMax}};
    // Gathers the bad caps into one line for the species: with HPMax and SpeedMax at 0 the message
    // starts "HPMax, SpeedMax must be above 0".
    std::string zero;
    for (const auto& [name, cap] : caps)
        if (cap <= 0) zero += (zero.empty() ? "" : ", ") + std::string(name);
    if (!zero.empty())
        report.add(file, at("MonsterDataList", i), zero + " must be above 0: stats are clamped to the caps");
    checkLists(s, i, report);
}
}  // namespace

void checkSpeciesRules(const GameDatabases& db, LintReport& report) {
    const MonsterStates& m = db.monsterStates;
    const auto& list = m.MonsterDataList;
    report.atLeast(file, "MonsterDataList", list.size(), content::highestSpeciesId + 1,
                   "species IDs up to 160 are used; entry 0 is the placeholder");
    const std::pair<int, std::string_view> names[] = {{content::waterSpecies, "水"},
                                                      {content::starterSpecies, "二酸化炭素"}};
    for (const auto& [id, name] : names) {
        const auto index = static_cast<size_t>(id);
        // A table too short to hold the ID has already been reported by the size rule above.
        if (index < list.size() && list[index].Name != name)
            report.add(file, at("MonsterDataList", index, "Name"),
                       "must be " + inQuotes(name) + ", got " + inQuotes(list[index].Name));
    }
    // Starts at 1 because the placeholder at index 0 is not held to these rules.
    for (size_t i = 1; i < list.size(); ++i) checkSpecies(list[i], i, report);
    checkFile(m, report);
    checkReachableInFile(db, report);
}

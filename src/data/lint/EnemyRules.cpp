/*
 * Checks the enemy table against the species, skill and item tables. The IDs that zones and groups
 * can place are collected first, because a blank entry is acceptable only while no battle uses it.
 * Each remaining entry then goes through checkEnemy, which settles the species before it checks
 * skills, traits and drops. Zone IDs beyond the end of the table are reported last, since the loop
 * over existing entries cannot reach them.
 */
#include <algorithm>
#include <set>

#include "data/lint/ContentFacts.h"
#include "data/lint/ContentRuleSet.h"
#include "data/lint/GroupSlot.h"

namespace {
constexpr std::string_view file = "EnemyDatas.json";

// The first -1 ends the trait list: {3, 9, -1, -1} counts as 2. Without a -1 the full length
// counts.
size_t traitCountOf(const MonsterData& species) {
    const auto end = std::find(species.Character.begin(), species.Character.end(), -1);
    return static_cast<size_t>(end - species.Character.begin());
}

// Enemy IDs that battles can place: the encounter zones and every group.
std::set<int> placedEnemies(const GameDatabases& db) {
    // A set, because zones and groups share many enemies; 17 alone appears in zones 0, 1 and 2.
    std::set<int> ids;
    for (const auto& zone : content::encounterZones()) ids.insert(zone.enemies.begin(), zone.enemies.end());
    for (const auto& group : db.battleDB.EnemyGroup)
        for (float slot : group)
            if (enemyInSlot(slot) >= 0) ids.insert(enemyInSlot(slot));
    return ids;
}

void checkSkills(const EnemyData& e, size_t i, LintReport& report) {
    const std::string where = at("EnemyDataList", i, "Skill");
    // The length is tested first, so a list of one skill is reported without reading Skill[1].
    if (e.Skill.size() < 2 || e.Skill[0] != 0 || e.Skill[1] != 1)
        report.add(file, where, "must start with 0, 1: a captured monster keeps skills 0 and 1 first");
    if (e.Skill.size() > content::maxEnemySkills)
        report.add(file, where, "has " + std::to_string(e.Skill.size()) + " skills; the battle shows at most 10");
    // Only valid IDs enter the set. For {0, 1, 5, 5} the second 5 is reported at Skill[3], while a
    // repeated invalid ID is reported as invalid each time, not as a duplicate.
    std::set<int> seen;
    for (size_t k = 0; k < e.Skill.size(); ++k) {
        const int s = e.Skill[k];
        if (s < 0 || static_cast<size_t>(s) >= content::skillCount)
            report.add(file, where + "[" + std::to_string(k) + "]",
                       std::to_string(s) + " is not a skill ID 0 to 101 (a negative one ends the list)");
        else if (!seen.insert(s).second)
            report.add(file, where + "[" + std::to_string(k) + "]", "skill " + std::to_string(s) + " is listed twice");
    }
}

void checkDrops(const EnemyData& e, size_t i, size_t items, LintReport& report) {
    // A length mismatch does not end the check; each list is then walked by its own length.
    if (e.Item.size() != e.Rate.size())
        report.add(file, at("EnemyDataList", i),
                   "Item has " + std::to_string(e.Item.size()) + " entries but Rate has " +
                       std::to_string(e.Rate.size()) + "; they pair up");
    // Negative item entries are accepted; only IDs at or past the item count are reported.
    for (size_t k = 0; k < e.Item.size(); ++k)
        if (e.Item[k] >= 0 && static_cast<size_t>(e.Item[k]) >= items)
            report.add(file, at("EnemyDataList", i, "Item[" + std::to_string(k) + "]"),
                       std::to_string(e.Item[k]) + " is not an item ID");
    for (size_t k = 0; k < e.Rate.size(); ++k)
        if (e.Rate[k] < 0 || e.Rate[k] > 100)
            report.add(file, at("EnemyDataList", i, "Rate[" + std::to_string(k) + "]"), "must be a percentage 0 to 100");
}

void checkEnemy(const GameDatabases& db, const EnemyData& e, size_t i, LintReport& report) {
    const auto& species = db.monsterStates.MonsterDataList;
    // The range tests must come before the name lookup, which indexes the species list with this
    // ID.
    if (e.ID < 1 || static_cast<size_t>(e.ID) >= species.size() || species[static_cast<size_t>(e.ID)].Name.empty()) {
        report.add(file, at("EnemyDataList", i, "ID"),
                   std::to_string(e.ID) + " is not a species; the battle places this enemy");
        // The name and trait checks below need the species entry, so nothing more is checked for
        // this enemy.
        return;
    }
    const MonsterData& m = species[static_cast<size_t>(e.ID)];
    // The name may differ from the species only when GetDiff is below -99: at -100 a different
    // name passes, at -99 it is reported.
    if (e.Name.empty()) report.add(file, at("EnemyDataList", i, "Name"), "is empty; the battle shows it");
    else if (e.GetDiff >= content::uncapturableBelow && e.Name != m.Name)
        report.add(file, at("EnemyDataList", i, "Name"),
                   inQuotes(e.Name) + " differs from species " + std::to_string(e.ID) + " " + inQuotes(m.Name) +
                       "; a captured monster keeps the enemy's name");
    if (e.Level < 1 || e.Level > 99) report.add(file, at("EnemyDataList", i, "Level"), "must be 1 to 99");
    if (e.Money < 0) report.add(file, at("EnemyDataList", i, "Money"), "is negative");
    if (e.Exp < 0) report.add(file, at("EnemyDataList", i, "Exp"), "is negative");
    checkSkills(e, i, report);
    const size_t traits = traitCountOf(m);
    // Fewer levels than traits is accepted; only surplus levels are reported.
    if (e.Character.size() > traits)
        report.add(file, at("EnemyDataList", i, "Character"),
                   "has " + std::to_string(e.Character.size()) + " trait levels but species " + std::to_string(e.ID) +
                       " has " + std::to_string(traits) + " traits");
    for (size_t k = 0; k < e.Character.size(); ++k)
        if (e.Character[k] < 0 || e.Character[k] > content::maxTraitLevel)
            report.add(file, at("EnemyDataList", i, "Character[" + std::to_string(k) + "]"),
                       "trait level must be 0 to 5");
    checkDrops(e, i, db.itemDatas.ItemDataList.size(), report);
}
}  // namespace

void checkEnemyRules(const GameDatabases& db, LintReport& report) {
    const auto& enemies = db.enemyDatas.EnemyDataList;
    report.atLeast(file, "EnemyDataList", enemies.size(), content::minEnemies, "online duels use enemy IDs 70 to 73");
    // Built once before the loop, since it walks all zones and groups.
    const std::set<int> placed = placedEnemies(db);
    for (size_t i = 0; i < enemies.size(); ++i) {
        const bool online = std::find(content::onlineEnemies.begin(), content::onlineEnemies.end(),
                                      static_cast<int>(i)) != content::onlineEnemies.end();
        // Either a name or a nonzero species makes an entry authored. A blank entry that a battle
        // places is still checked, and its ID 0 is then reported as no species.
        const bool authored = !enemies[i].Name.empty() || enemies[i].ID != 0;
        // Online duels overwrite 70-73; unused entries may stay blank.
        if (online || (!authored && !placed.contains(static_cast<int>(i)))) continue;
        checkEnemy(db, enemies[i], i, report);
    }
    // Group slots beyond the table are reported by checkBattleRules, so only the zones are tested
    // here.
    for (const auto& zone : content::encounterZones())
        for (int id : zone.enemies)
            if (static_cast<size_t>(id) >= enemies.size())
                report.add(file, "EnemyDataList",
                           "has no enemy " + std::to_string(id) + " for encounter zone " + std::to_string(zone.zone));
}

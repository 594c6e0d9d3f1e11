/*
 * Checks the battle table's enemy groups and buff names, adding a report line per broken rule.
 * Slots are decoded with enemyInSlot, and the resulting ID indexes the enemy list. Ordinary groups
 * only need enemies that exist and have a species, while the online group must match a fixed
 * line-up and group 0 must contain the tutorial enemy. A table of the wrong size does not stop the
 * later checks, which test sizes before indexing groups, enemies or buff names.
 */
#include <algorithm>

#include "data/lint/ContentFacts.h"
#include "data/lint/ContentRuleSet.h"
#include "data/lint/GroupSlot.h"

namespace {
constexpr std::string_view file = "BattleDB.json";

std::string groupName(size_t g) { return at("EnemyGroup", g); }

void checkGroups(const GameDatabases& db, LintReport& report) {
    const auto& groups = db.battleDB.EnemyGroup;
    const auto& enemies = db.enemyDatas.EnemyDataList;
    report.atLeast(file, "EnemyGroup", groups.size(), content::minGroups, "random encounters write group 14");
    report.atMost(file, "EnemyGroup", groups.size(), BattleDB::groups, "group numbers are below 100");
    for (size_t g = 0; g < groups.size(); ++g) {
        // Group 14 is filled by random encounters, and group 1 gets a stricter check of its own
        // below.
        if (static_cast<int>(g) == content::encounterGroup || static_cast<int>(g) == content::onlineGroup) continue;
        for (size_t slot = 0; slot < 4; ++slot) {
            const int id = enemyInSlot(groups[g][slot]);
            // Negative means an empty slot, which is allowed; 0 is a real enemy ID.
            if (id < 0) continue;
            // Two different numbers are involved: id is the position in the enemy list, while that
            // entry's own ID is its species.
            if (static_cast<size_t>(id) >= enemies.size())
                report.add(file, groupName(g), "slot " + std::to_string(slot) + " names enemy " + std::to_string(id) +
                                                   ", which EnemyDatas.json does not have");
            else if (enemies[static_cast<size_t>(id)].ID < 1)
                report.add(file, groupName(g), "slot " + std::to_string(slot) + " names enemy " + std::to_string(id) +
                                                   ", which has no species");
        }
    }
    if (groups.size() > static_cast<size_t>(content::onlineGroup)) {
        const auto& online = groups[static_cast<size_t>(content::onlineGroup)];
        // Order counts: slot 0 must hold 70 and slot 3 must hold 73. Swapping two enemies gives
        // two lines, and an empty slot decodes to -1 and is reported as well.
        for (size_t slot = 0; slot < 4; ++slot)
            if (enemyInSlot(online[slot]) != content::onlineEnemies[slot])
                report.add(file, groupName(1),
                           "is the online duel's group; slot " + std::to_string(slot) + " must be " +
                               std::to_string(content::onlineEnemies[slot]));
    }
    if (!groups.empty()) {
        // The tutorial enemy may stand in any slot, since it is found by name. The range test
        // comes before the lookup because group 0 may name an enemy beyond the list.
        const bool hasTutorialEnemy = std::any_of(groups[0].begin(), groups[0].end(), [&](float slot) {
            const int id = enemyInSlot(slot);
            return id >= 0 && static_cast<size_t>(id) < enemies.size() &&
                   enemies[static_cast<size_t>(id)].Name == content::tutorialEnemyName;
        });
        if (!hasTutorialEnemy)
            report.add(file, groupName(0), "is the tutorial battle and must hold the enemy \"タングステン\"");
    }
}

void checkBuffNames(const BattleDB& b, LintReport& report) {
    report.exactly(file, "buffName", b.buffName.size(), BattleDB::buffKinds, "one name per buff and status kind");
    for (size_t k = 0; k < b.buffName.size(); ++k)
        if (b.buffName[k].empty()) report.add(file, at("buffName", k), "is empty; the status window shows it");
    // The size test keeps a short list from being read past its end; its length has already been
    // checked above.
    if (b.buffName.size() > 38 && b.buffName[38] != "ATP")
        report.add(file, at("buffName", 38),
                   "must be \"ATP\" (the status window reads it as the next-attack boost), got " +
                       inQuotes(b.buffName[38]));
}
}  // namespace

void checkBattleRules(const GameDatabases& db, LintReport& report) {
    checkGroups(db, report);
    checkBuffNames(db.battleDB, report);
}

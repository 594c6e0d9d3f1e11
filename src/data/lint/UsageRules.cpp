/*
 * Looks for content that loads but fails the player: skills and traits that nothing uses, and
 * route zones whose enemies get weaker than those before. The usage check gathers ids into sets
 * and then looks up each table index; the zone check walks the zones once, comparing each average
 * level with the last one measured.
 */
#include <algorithm>
#include <iomanip>
#include <set>
#include <sstream>

#include "data/lint/ContentFacts.h"
#include "data/lint/ContentRuleSet.h"

namespace {
std::string oneDecimal(double v) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(1) << v;
    return out.str();
}
}  // namespace

// A skill no monster can ever know, or a trait no species carries, is content
// the player never sees; and the zones should get harder along the world.
void checkUsageRules(const GameDatabases& db, LintReport& report) {
    std::set<int> learned;
    std::set<int> carried;
    for (const auto& s : db.monsterStates.MonsterDataList) {
        learned.insert(s.Skill.begin(), s.Skill.end());
        carried.insert(s.Character.begin(), s.Character.end());
    }
    // Enemies add to the skills but not to the traits, so a trait found only on an enemy still
    // counts as carried by no species.
    for (const auto& e : db.enemyDatas.EnemyDataList) learned.insert(e.Skill.begin(), e.Skill.end());
    // The smaller of the two sizes keeps the loop inside a short table and leaves entries beyond
    // the expected count alone.
    const size_t skills = std::min(db.skillDatas.SkillDataList.size(), content::skillCount);
    // Ids 0 and 1 are exempt.
    for (size_t id = 2; id < skills; ++id)
        if (!learned.contains(static_cast<int>(id)))
            report.add("SkillDatas.json", at("SkillDataList", id),
                       inQuotes(db.skillDatas.SkillDataList[id].Name) +
                           " is learned by no species and known by no enemy");
    const size_t traits = std::min(db.charaDatas.CharaDataList.size(), content::traitCount);
    for (size_t id = 0; id < traits; ++id)
        if (!carried.contains(static_cast<int>(id)))
            report.add("CharaDatas.json", at("CharaDataList", id),
                       inQuotes(db.charaDatas.CharaDataList[id].Name) + " is carried by no species");
}

void checkZoneLevelRules(const GameDatabases& db, LintReport& report) {
    const auto& enemies = db.enemyDatas.EnemyDataList;
    // Zones 0-16 follow the route; 17 opens after the ending and 18 is a side area.
    constexpr int lastRouteZone = 16;
    double previous = 0;
    int previousZone = -1;
    for (const auto& zone : content::encounterZones()) {
        // Stopping here instead of skipping relies on the zones being listed in ascending order.
        if (zone.zone > lastRouteZone) break;
        double sum = 0;
        int count = 0;
        // A negative id becomes a huge size_t and fails the bounds test, so it is left out like an
        // id past the end.
        for (int id : zone.enemies)
            if (static_cast<size_t>(id) < enemies.size() && enemies[static_cast<size_t>(id)].ID > 0) {
                sum += enemies[static_cast<size_t>(id)].Level;
                ++count;
            }
        // A zone without usable enemies is passed over, and the next one is measured against the
        // last zone that had some.
        if (count == 0) continue;
        const double mean = sum / count;
        if (previousZone >= 0 && mean < previous)
            report.add("EnemyDatas.json", "encounter zone " + std::to_string(zone.zone),
                       "enemies average level " + oneDecimal(mean) +
                           ", below zone " + std::to_string(previousZone) + "'s " +
                           oneDecimal(previous) +
                           "; zones must rise in level along the world");
        // The baseline follows the latest zone even after a drop: means 5, 8, 6, 7 give one
        // report, for the 6, because 7 is then compared with 6.
        previous = mean;
        previousZone = zone.zone;
    }
}

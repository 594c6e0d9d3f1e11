/*
 * Reports species listed in the monster file that the player cannot come to own. obtainableSpecies
 * grows a set from the starting species and capturable zone enemies through the recipes until
 * nothing new appears. checkObtainableRules reports listed species outside that set, and whyNot
 * words the cause from the same set.
 */
#include <algorithm>
#include <set>

#include "data/lint/ContentFacts.h"
#include "data/lint/ContentRuleSet.h"
#include "data/lint/RecipeMaterials.h"

namespace {
constexpr std::string_view file = "MonsterStates.json";

bool makes(const GeneData& g, int species) {
    return g.Result1 == species || g.Result2 == species || g.Result3 == species || g.Result4 == species;
}

// Species the player can come to own: the starter, water from the lab
// tutorial, capturable enemies of the encounter zones, and whatever recipes
// make from those, step by step.
std::set<int> obtainableSpecies(const GameDatabases& db) {
    std::set<int> owned{content::starterSpecies, content::waterSpecies};
    const auto& enemies = db.enemyDatas.EnemyDataList;
    for (const auto& zone : content::encounterZones())
        for (int id : zone.enemies)
            if (static_cast<size_t>(id) < enemies.size()) {
                const EnemyData& e = enemies[static_cast<size_t>(id)];
                // An enemy whose GetDiff equals the threshold still counts as capturable.
                if (e.ID > 0 && e.GetDiff >= content::uncapturableBelow) owned.insert(e.ID);
            }
    // Repeats whole passes because a recipe may need a result from further down the list. With 1
    // and 8 owned, recipe 0 needing 20 and recipe 1 making 20 from 1 and 8, the first pass adds 20
    // and the second satisfies recipe 0. It ends because the set only grows and the results are
    // finite. Catalysts play no part here.
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& g : db.geneDatas.GeneDataList) {
            const auto materials = recipeMaterials(g);
            if (materials.empty() ||
                !std::all_of(materials.begin(), materials.end(), [&](int m) { return owned.contains(m); }))
                continue;
            for (int r : {g.Result1, g.Result2, g.Result3, g.Result4})
                if (r > 0 && owned.insert(r).second) grew = true;
        }
    }
    return owned;
}

// Expects the finished set from obtainableSpecies and explains only the first recipe that makes
// the species, even if others do too.
std::string whyNot(const GameDatabases& db, int species, const std::set<int>& owned) {
    const auto& recipes = db.geneDatas.GeneDataList;
    for (size_t i = 0; i < recipes.size(); ++i) {
        if (!makes(recipes[i], species)) continue;
        std::string missing;
        for (int m : recipeMaterials(recipes[i]))
            if (!owned.contains(m)) missing += (missing.empty() ? "" : ", ") + std::to_string(m);
        return "recipe " + std::to_string(i) + " makes it but needs species " + missing +
               ", which cannot be obtained either";
    }
    return "no encounter zone has a capturable enemy of it and no recipe makes it";
}
}  // namespace

void checkObtainableRules(const GameDatabases& db, LintReport& report) {
    const auto& species = db.monsterStates.MonsterDataList;
    const std::set<int> owned = obtainableSpecies(db);
    for (int id : db.monsterStates.MonsterFile) {
        // IDs outside the table are skipped, as checkFile in the species rules reports them; the
        // bound also keeps the name lookup below inside the table.
        if (id < 1 || static_cast<size_t>(id) >= species.size() || owned.contains(id)) continue;
        report.add(file, at("MonsterDataList", static_cast<size_t>(id)),
                   inQuotes(species[static_cast<size_t>(id)].Name) + " cannot be obtained: " + whyNot(db, id, owned));
    }
}

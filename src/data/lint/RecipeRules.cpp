/*
 * Checks the synthesis recipes one by one, then as an ordered list. Each recipe needs known
 * species, at least one material and result, and a valid catalyst code. Because an earlier recipe
 * wins over a later one with the same inputs, the list is also searched for recipes that can never
 * match and for the one the tutorial depends on. Both searches compare inputs through
 * recipeMaterials and recipeCatalyst, so slot order does not count.
 */
#include <algorithm>

#include "data/lint/ContentFacts.h"
#include "data/lint/ContentRuleSet.h"
#include "data/lint/RecipeMaterials.h"

namespace {
constexpr std::string_view file = "GeneDatas.json";

// The ID is the index into MonsterDataList. Testing for above 0 first keeps a negative ID out of
// the cast, and an entry without a name does not count as a species.
bool isSpecies(const GameDatabases& db, int id) {
    const auto& list = db.monsterStates.MonsterDataList;
    return id > 0 && static_cast<size_t>(id) < list.size() && !list[static_cast<size_t>(id)].Name.empty();
}

void checkSpeciesField(const GameDatabases& db, size_t i, std::string_view field, int id, LintReport& report) {
    // A slot of 0 or below is empty, not wrong; recipes with all slots empty are caught by the
    // caller.
    if (id > 0 && !isSpecies(db, id))
        report.add(file, at("GeneDataList", i, field), std::to_string(id) + " is not a species");
}
}  // namespace

void checkRecipeRules(const GameDatabases& db, LintReport& report) {
    const auto& recipes = db.geneDatas.GeneDataList;
    for (size_t i = 0; i < recipes.size(); ++i) {
        const GeneData& g = recipes[i];
        checkSpeciesField(db, i, "Monster1", g.Monster1, report);
        checkSpeciesField(db, i, "Monster2", g.Monster2, report);
        checkSpeciesField(db, i, "Monster3", g.Monster3, report);
        checkSpeciesField(db, i, "Monster4", g.Monster4, report);
        checkSpeciesField(db, i, "Result1", g.Result1, report);
        checkSpeciesField(db, i, "Result2", g.Result2, report);
        checkSpeciesField(db, i, "Result3", g.Result3, report);
        checkSpeciesField(db, i, "Result4", g.Result4, report);
        if (recipeMaterials(g).empty()) report.add(file, at("GeneDataList", i), "has no materials");
        if (g.Result1 <= 0 && g.Result2 <= 0 && g.Result3 <= 0 && g.Result4 <= 0)
            report.add(file, at("GeneDataList", i), "has no results");
        if (g.Item >= 1 && std::none_of(content::catalysts.begin(), content::catalysts.end(),
                                        [&](const content::Catalyst& c) { return c.code == g.Item; }))
            report.add(file, at("GeneDataList", i, "Item"),
                       std::to_string(g.Item) + " is not a catalyst code (1, 3 to 11; below 1 for none); "
                                                "recipes carry the code, not the item index");
        // Compares with earlier recipes only, so the later one of a pair gets the report, once,
        // naming the lowest index that hides it. Monster slots 8, 1, 0, 0 and 1, 1, 8, 0 both
        // become the set {1, 8}, and Item 0 and -1 both become no catalyst, so those two recipes
        // clash.
        for (size_t j = 0; j < i; ++j)
            if (recipeMaterials(recipes[j]) == recipeMaterials(g) && recipeCatalyst(recipes[j]) == recipeCatalyst(g)) {
                report.add(file, at("GeneDataList", i),
                           "never matches: recipe " + std::to_string(j) +
                               " has the same materials and catalyst and is tried first");
                break;
            }
    }
    // The synthesis tutorial puts species 1 and 8 in without a catalyst and
    // accepts only result slot 0.
    const std::set<int> tutorial{content::waterSpecies, content::starterSpecies};
    // Takes the first match in list order, since a later recipe with the same inputs would not be
    // reached.
    const auto first = std::find_if(recipes.begin(), recipes.end(), [&](const GeneData& g) {
        return recipeMaterials(g) == tutorial && recipeCatalyst(g) == 0;
    });
    // The end case must come first: the branch below reads through the iterator.
    if (first == recipes.end())
        report.add(file, "GeneDataList",
                   "no recipe makes a new species from species 1 and 8 without a catalyst "
                   "(the synthesis tutorial needs one)");
    else if (first->Result1 <= 0)
        report.add(file, at("GeneDataList", static_cast<size_t>(first - recipes.begin()), "Result1"),
                   "must be a species: the synthesis tutorial only accepts result slot 0");
}

#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/AllyDatas.h"
#include "data/GeneDatas.h"
#include "data/MonsterStates.h"
#include "data/SkillDatas.h"

// The synthesis rules apart from the lab's scene: catalyst codes, recipe
// matching, the result's growth and stats, and the skills it may inherit.
namespace GeneRules {

constexpr int kMaterials = 4;
constexpr int kMinLevel = 5;
constexpr int kMaxInherited = 8;

// The catalyst code of an item name, or -1 for a name that is no catalyst.
int catalystCode(const std::string& itemName);
// The item-table index a code stands for (0 for none).
int catalystItemIndex(int code);
// Whether a synthesis uses up one unit of the catalyst at that item index.
bool catalystConsumed(int itemIndex);

// Set equality of the materials' species (ID > 0) with the recipe's, and the
// recipe's catalyst with the chosen code (itemNum <= 0: none chosen).
bool recipeMatches(const GeneData& recipe, const std::array<int, kMaterials>& materialIds, int itemNum);
// The first matching recipe, or nullptr.
const GeneData* findRecipe(const GeneDatas& genes, const std::array<int, kMaterials>& materialIds, int itemNum);

// The result species offered in the four result slots: the recipe's results,
// or without a recipe the materials themselves when at least two inputs
// (materials plus a chosen catalyst) are given; 0 marks an empty slot.
std::array<int, 4> results(const GeneDatas& genes, const std::array<int, kMaterials>& materialIds, int itemNum);

// The new level-1 monster of `species` made from the materials (those with
// ID > 0): growth one above the best surplus any material had over its own
// species, stats from that growth and half the highest material level, capped
// by the species' maxima. `skills` (when given) becomes its skill list.
AllyData derive(int species, const std::vector<const AllyData*>& materials, const MonsterStates& monDB,
                const std::vector<int>* skills);

// The skills the materials may pass on: every skill past the two basic ones,
// not chemical, once each, by ascending index.
std::vector<int> inheritable(const std::vector<const AllyData*>& materials, const SkillDatas& skillDB);

// Deciding the inherited skills is refused with more than eight picked.
inline bool decisionAllowed(int picked) { return picked <= kMaxInherited; }

// Any material below the level a synthesis needs.
bool tooLow(const std::vector<const AllyData*>& materials);

}  // namespace GeneRules

/*
 * Decides what a synthesis yields. The materials' species and the chosen catalyst code are
 * compared with the recipes, results() turns the match, or the lack of one, into up to four
 * species numbers, and derive() builds the full monster for one such number. Nothing is kept
 * between calls; one fixed table links catalyst names, codes and item indexes.
 */
#include "lab/GeneRules.h"

#include <algorithm>
#include <set>
#include <utility>

namespace GeneRules {
namespace {
struct Catalyst {
    const char* name;
    int code;
    int itemIndex;
};
// Each row joins a full item name, size tags included, to its code and its index in the item
// table. Code 2 has no row, so catalystItemIndex(2) gives 0.
constexpr Catalyst kCatalysts[] = {
    {"高温の素", 1, 29},      {"電気の素", 3, 30},         {"高圧の素", 4, 31},
    {"紫外線の素", 5, 32},    {"光の素", 6, 33},           {"V<size=24>2</size>O<size=24>5</size>触媒", 7, 34},
    {"高温高圧の素", 8, 35},  {"ハーバー・ボッシュ", 9, 36}, {"Pt触媒", 10, 37},
    {"MnO<size=24>2</size>触媒", 11, 38},
};

int grow(int k, const MonsterData& m) {
    switch (k) {
        case 0: return m.HPGrow;
        case 1: return m.SPGrow;
        case 2: return m.AttackGrow;
        case 3: return m.DefenceGrow;
        case 4: return m.MagicGrow;
        case 5: return m.MagicDefGrow;
        case 6: return m.SpeedGrow;
        default: return 0;
    }
}

const MonsterData* species(const MonsterStates& monDB, int id) {
    // Species numbers index the list directly; 0 and below mean no monster, so entry 0 is never
    // handed out.
    if (id <= 0 || static_cast<size_t>(id) >= monDB.MonsterDataList.size()) return nullptr;
    return &monDB.MonsterDataList[static_cast<size_t>(id)];
}
}  // namespace

int catalystCode(const std::string& itemName) {
    for (const auto& c : kCatalysts)
        if (itemName == c.name) return c.code;
    return -1;
}

int catalystItemIndex(int code) {
    for (const auto& c : kCatalysts)
        if (code == c.code) return c.itemIndex;
    return 0;
}

// Of the items in the table, 34, 37 and 38 outlast a synthesis; 29-33, 35 and 36 are used up.
bool catalystConsumed(int itemIndex) { return itemIndex >= 1 && itemIndex <= 36 && itemIndex != 34; }

bool recipeMatches(const GeneData& recipe, const std::array<int, kMaterials>& materialIds, int itemNum) {
    // Sets drop order and repeats: materials 8, 1, 1 and an empty slot match a recipe of 1 and 8.
    std::set<int> m;
    for (int id : materialIds)
        if (id > 0) m.insert(id);
    std::set<int> r;
    for (int id : {recipe.Monster1, recipe.Monster2, recipe.Monster3, recipe.Monster4})
        if (id > 0) r.insert(id);
    // Without the empty test, a recipe naming no species would match when no material is laid out.
    if (m.empty() || m != r) return false;
    return recipe.Item < 1 ? itemNum <= 0 : itemNum == recipe.Item;
}

const GeneData* findRecipe(const GeneDatas& genes, const std::array<int, kMaterials>& materialIds, int itemNum) {
    for (const auto& g : genes.GeneDataList)
        if (recipeMatches(g, materialIds, itemNum)) return &g;
    return nullptr;
}

std::array<int, 4> results(const GeneDatas& genes, const std::array<int, kMaterials>& materialIds, int itemNum) {
    if (const GeneData* g = findRecipe(genes, materialIds, itemNum)) {
        std::array<int, 4> out{g->Result1, g->Result2, g->Result3, g->Result4};
        for (int& id : out) id = std::max(id, 0);
        return out;
    }
    // A chosen catalyst counts as an input, so species 8 alone offers nothing, while 8 with a
    // catalyst offers 8 in the slot it lies in.
    int inputs = itemNum > 0 ? 1 : 0;
    for (int id : materialIds)
        if (id > 0) ++inputs;
    if (inputs < 2) return {0, 0, 0, 0};
    std::array<int, 4> out{};
    for (size_t i = 0; i < out.size(); ++i) out[i] = std::max(materialIds[i], 0);
    return out;
}

AllyData derive(int speciesId, const std::vector<const AllyData*>& materials, const MonsterStates& monDB,
                const std::vector<int>* skills) {
    AllyData a;
    a.ID = speciesId;
    const MonsterData* s = species(monDB, speciesId);
    if (!s) return a;
    a.Name = s->Name;
    a.Level = 1;
    a.Grow.assign(7, 0);
    int highest = 0;
    for (const AllyData* m : materials) highest = std::max(highest, m->Level);
    std::array<int, 7> base{};
    for (int k = 0; k < 7; ++k) {
        // d starts at 0, so a material grown below its species costs nothing. Growth 12 against
        // its species' 9 is a surplus of 3; a new species growing 10 then gets 10 + 3 + 1 = 14. A
        // highest level of 9 adds 9 / 2 = 4 for a base of 18, so HP becomes 68 unless HPMax is
        // lower.
        int d = 0;
        for (const AllyData* m : materials) {
            const MonsterData* own = species(monDB, m->ID);
            const int g = static_cast<size_t>(k) < m->Grow.size() ? m->Grow[static_cast<size_t>(k)] : 0;
            d = std::max(d, g - (own ? grow(k, *own) : 0));
        }
        a.Grow[static_cast<size_t>(k)] = grow(k, *s) + d + 1;
        base[static_cast<size_t>(k)] = a.Grow[static_cast<size_t>(k)] + highest / 2;
    }
    a.HP = a.NowHP = std::min(base[0] + 50, s->HPMax);
    a.SP = a.NowSP = std::min(base[1] + 40, s->SPMax);
    a.Attack = std::min(base[2] + 30, s->AttackMax);
    a.Defence = std::min(base[3] + 30, s->DefenceMax);
    a.Magic = std::min(base[4] + 30, s->MagicMax);
    a.MagicDef = std::min(base[5] + 30, s->MagicDefMax);
    a.Speed = std::min(base[6] + 30, s->SpeedMax);
    a.Exp = 0;
    a.NextExp = 16;
    a.CharaPt = 1;
    a.Equip = -1;
    if (skills) {
        a.Skill = *skills;
        a.SkillUse.assign(skills->size(), 0);
    }
    a.Character.assign(s->Character.size(), 1);
    return a;
}

std::vector<int> inheritable(const std::vector<const AllyData*>& materials, const SkillDatas& skillDB) {
    std::set<int> found;
    for (const AllyData* m : materials)
        for (size_t i = 2; i < m->Skill.size(); ++i) {
            const int id = m->Skill[i];
            if (id < 2 || static_cast<size_t>(id) >= skillDB.SkillDataList.size()) continue;
            if (skillDB.SkillDataList[static_cast<size_t>(id)].Chemi) continue;
            found.insert(id);
        }
    return {found.begin(), found.end()};
}

// An empty material list is not too low either, so whether there are materials has to be checked
// separately.
bool tooLow(const std::vector<const AllyData*>& materials) {
    for (const AllyData* m : materials)
        if (m->Level < kMinLevel) return true;
    return false;
}

}  // namespace GeneRules

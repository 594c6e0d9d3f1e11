/*
 * Checks GeneRules with small hand-made tables instead of the game's data. The first half is
 * table-driven: recipe matching, the results offered for a choice of materials, and catalyst
 * names, codes and item indices. The second half builds owned monsters and runs them through
 * derive, inheritable, decisionAllowed and tooLow. The builders recipe, genes, speciesTable and
 * owned return fresh values, so no test depends on another or on run order.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "lab/GeneRules.h"

namespace {

using Ids = std::array<int, 4>;

// Sets only the first result; the other result slots keep GeneData's defaults, which the result
// cases expect to read as 0.
GeneData recipe(Ids monsters, int item, int result) {
    GeneData g;
    g.Monster1 = monsters[0];
    g.Monster2 = monsters[1];
    g.Monster3 = monsters[2];
    g.Monster4 = monsters[3];
    g.Item = item;
    g.Result1 = result;
    return g;
}

// Material slots hold species ids with 0 for an unused slot. For the catalyst both 0 and -1 stand
// for none, and the cases use both.
struct MatchCase {
    const char* what;
    Ids recipeMonsters;
    int recipeItem;
    Ids materials;
    int itemNum;
    bool matches;
};

class RecipeMatch : public ::testing::TestWithParam<MatchCase> {};

// The result passed to recipe is 9 in each case, so only materials and catalyst decide the
// outcome.
TEST_P(RecipeMatch, ComparesSpeciesAsSetsAndTheCatalystByCode) {
    const auto& c = GetParam();
    EXPECT_EQ(GeneRules::recipeMatches(recipe(c.recipeMonsters, c.recipeItem, 9), c.materials, c.itemNum), c.matches)
        << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecipeMatch,
    ::testing::Values(MatchCase{"{A,A} against {A}", {1, 0, 0, 0}, -1, {1, 1, 0, 0}, -1, true},
                      MatchCase{"{A,A} against {A,A,0,0}", {1, 1, 0, 0}, -1, {1, 1, 0, 0}, -1, true},
                      MatchCase{"{A,B} against {A}", {1, 0, 0, 0}, -1, {1, 8, 0, 0}, -1, false},
                      MatchCase{"slot order does not count", {1, 8, 0, 0}, -1, {0, 0, 8, 1}, -1, true},
                      MatchCase{"no materials never match", {0, 0, 0, 0}, -1, {0, 0, 0, 0}, -1, false},
                      MatchCase{"recipe without catalyst, one chosen", {1, 8, 0, 0}, -1, {1, 8, 0, 0}, 3, false},
                      MatchCase{"recipe without catalyst, none chosen (0)", {1, 8, 0, 0}, 0, {1, 8, 0, 0}, 0, true},
                      MatchCase{"the recipe's catalyst", {1, 0, 0, 0}, 3, {1, 0, 0, 0}, 3, true},
                      MatchCase{"another catalyst", {1, 0, 0, 0}, 3, {1, 0, 0, 0}, 4, false},
                      MatchCase{"catalyst recipe, none chosen", {1, 0, 0, 0}, 3, {1, 0, 0, 0}, -1, false}));

// The order of the list matters: entries 0 and 2 have the same materials, so {8,1} must give 9 and
// not 77. Entry 1 gets a second result to show that more than one slot is passed on.
GeneDatas genes() {
    GeneDatas g;
    g.GeneDataList = {recipe({1, 8, 0, 0}, -1, 9), recipe({1, 0, 0, 0}, 3, 2), recipe({1, 8, 0, 0}, -1, 77)};
    g.GeneDataList[1].Result2 = 3;
    return g;
}

struct ResultCase {
    const char* what;
    Ids materials;
    int itemNum;
    Ids offered;
};

class GeneResults : public ::testing::TestWithParam<ResultCase> {};

TEST_P(GeneResults, RecipeResultsOrTheMaterialsThemselves) {
    EXPECT_EQ(GeneRules::results(genes(), GetParam().materials, GetParam().itemNum), GetParam().offered)
        << GetParam().what;
}

// Without a recipe the materials are offered back in their own slots, so {5,0,6,0} keeps its gap.
// A single material needs a catalyst for that; alone it offers nothing. Material slots of -1 count
// as empty, like 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeneResults,
    ::testing::Values(ResultCase{"the first matching recipe wins", {8, 1, 0, 0}, -1, {9, 0, 0, 0}},
                      ResultCase{"a catalyst recipe", {0, 1, 0, 0}, 3, {2, 3, 0, 0}},
                      ResultCase{"two materials without recipe", {5, 0, 6, 0}, -1, {5, 0, 6, 0}},
                      ResultCase{"one material and a catalyst", {5, 0, 0, 0}, 4, {5, 0, 0, 0}},
                      ResultCase{"one material alone", {5, 0, 0, 0}, -1, {0, 0, 0, 0}},
                      ResultCase{"nothing", {-1, -1, -1, -1}, 0, {0, 0, 0, 0}}));

// A name that is no catalyst has code -1, which leads to item index 0, and index 0 is not
// consumed.
struct CatalystCase {
    std::string name;
    int code;
    int index;
    bool consumed;
};

class Catalysts : public ::testing::TestWithParam<CatalystCase> {};

// Each of the three calls gets its input from the table, not from the call before, so one wrong
// step does not hide or cause a failure in the next.
TEST_P(Catalysts, NameGivesCodeAndCodeGivesTheItemUsedUp) {
    const auto& c = GetParam();
    EXPECT_EQ(GeneRules::catalystCode(c.name), c.code);
    EXPECT_EQ(GeneRules::catalystItemIndex(c.code), c.index);
    EXPECT_EQ(GeneRules::catalystConsumed(c.index), c.consumed);
}

// The names include their size tags, because the lookup receives the whole string. Index minus
// code is not constant: code 1 gives 29, but code 3 gives 30, since code 2 is skipped.
INSTANTIATE_TEST_SUITE_P(Cases, Catalysts,
                         ::testing::Values(CatalystCase{"高温の素", 1, 29, true}, CatalystCase{"電気の素", 3, 30, true},
                                           CatalystCase{"高圧の素", 4, 31, true}, CatalystCase{"紫外線の素", 5, 32, true},
                                           CatalystCase{"光の素", 6, 33, true},
                                           CatalystCase{"V<size=24>2</size>O<size=24>5</size>触媒", 7, 34, false},
                                           CatalystCase{"高温高圧の素", 8, 35, true},
                                           CatalystCase{"ハーバー・ボッシュ", 9, 36, true}, CatalystCase{"Pt触媒", 10, 37, false},
                                           CatalystCase{"MnO<size=24>2</size>触媒", 11, 38, false},
                                           CatalystCase{"生理食塩水", -1, 0, false}));

// The consumption rule looks at the index alone: 1 belongs to no catalyst in the table above and
// still counts as consumed, while 0, -1 and the three exceptions 34, 37 and 38 do not.
TEST(Catalysts, NoCodeTwoAndTheConsumptionRuleByIndex) {
    EXPECT_EQ(GeneRules::catalystItemIndex(2), 0);
    for (int i : {0, 34, 37, 38, -1}) EXPECT_FALSE(GeneRules::catalystConsumed(i)) << i;
    for (int i : {1, 29, 33, 35, 36}) EXPECT_TRUE(GeneRules::catalystConsumed(i)) << i;
}

MonsterStates speciesTable() {
    MonsterStates m;
    // Ids are used directly as indices, so ten entries are needed to reach species 9. Entries not
    // set below keep their defaults.
    m.MonsterDataList.resize(10);
    // The seven growth values run HP, SP, Attack, Defence, Magic, MagicDef, Speed, the same order
    // as in AllyData::Grow.
    auto set = [&](int id, std::array<int, 7> g, int cap) {
        auto& s = m.MonsterDataList[static_cast<size_t>(id)];
        s.Name = "s" + std::to_string(id);
        s.HPGrow = g[0], s.SPGrow = g[1], s.AttackGrow = g[2], s.DefenceGrow = g[3];
        s.MagicGrow = g[4], s.MagicDefGrow = g[5], s.SpeedGrow = g[6];
        s.HPMax = s.SPMax = s.AttackMax = s.DefenceMax = s.MagicMax = s.MagicDefMax = s.SpeedMax = cap;
        s.Character = {3, 14};
    };
    set(1, {5, 4, 3, 3, 6, 5, 2}, 999);
    set(8, {7, 4, 3, 5, 6, 2, 1}, 999);
    set(9, {6, 5, 4, 4, 4, 4, 4}, 999);
    set(7, {6, 5, 4, 4, 4, 4, 4}, 40);  // low caps
    return m;
}

// derive and the other rules take pointers to these monsters, so tests keep them in named locals
// that outlive the call.
AllyData owned(int id, int level, std::vector<int> grow) {
    AllyData a;
    a.ID = id;
    a.Level = level;
    a.Grow = std::move(grow);
    return a;
}

// Growth is the species' own, plus the best surplus of a material over its own species, plus 1.
// Zero growth lies below the species' values and counts as no surplus, not as a loss: HP is 6 + 0
// + 1 = 7.
TEST(GeneGrowth, ZeroGrowthMaterialsGiveSpeciesGrowthPlusOne) {
    const MonsterStates m = speciesTable();
    const AllyData water = owned(1, 5, std::vector<int>(8, 0));
    const AllyData co2 = owned(8, 5, std::vector<int>(8, 0));
    const AllyData r = GeneRules::derive(9, {&water, &co2}, m, nullptr);
    EXPECT_EQ(r.Grow, (std::vector<int>{7, 6, 5, 5, 5, 5, 5}));
    EXPECT_EQ(r.Level, 1);
    EXPECT_EQ(r.NextExp, 16);
    EXPECT_EQ(r.Exp, 0);
    EXPECT_EQ(r.CharaPt, 1);
    EXPECT_EQ(r.Equip, -1);
    EXPECT_EQ(r.Name, "s9");
    // base = growth + half the highest level (5 / 2 = 2)
    EXPECT_EQ(r.HP, 7 + 2 + 50);
    EXPECT_EQ(r.NowHP, r.HP);
    EXPECT_EQ(r.SP, 6 + 2 + 40);
    EXPECT_EQ(r.Attack, 5 + 2 + 30);
    EXPECT_EQ(r.Character, (std::vector<int>{1, 1}));
}

// HP traced: the first result has 7, which is 1 above species 9's own 6, so the second gets 6 + 1
// + 1 = 8. That is 2 above, so the third gets 9.
TEST(GeneGrowth, AResultUsedAgainCarriesItsSurplusOn) {
    const MonsterStates m = speciesTable();
    const AllyData water = owned(1, 5, std::vector<int>(8, 0));
    const AllyData co2 = owned(8, 5, std::vector<int>(8, 0));
    AllyData first = GeneRules::derive(9, {&water, &co2}, m, nullptr);
    first.Level = 6;
    const AllyData second = GeneRules::derive(9, {&first, &water}, m, nullptr);
    EXPECT_EQ(second.Grow, (std::vector<int>{8, 7, 6, 6, 6, 6, 6})) << "species growth + 2";
    AllyData again = second;
    const AllyData third = GeneRules::derive(9, {&again}, m, nullptr);
    EXPECT_EQ(third.Grow, (std::vector<int>{9, 8, 7, 7, 7, 7, 7})) << "species growth + 3";
}

TEST(GeneGrowth, TheBestSurplusOfAnyMaterialCountsPerStat) {
    const MonsterStates m = speciesTable();
    const AllyData a = owned(1, 9, {5 + 4, 4, 3, 3, 6, 5, 2});  // HP 4 above water's own
    const AllyData b = owned(8, 5, {7, 4, 3 + 2, 5, 6, 2, 1});  // Attack 2 above CO2's own
    const AllyData r = GeneRules::derive(9, {&a, &b}, m, nullptr);
    EXPECT_EQ(r.Grow, (std::vector<int>{6 + 4 + 1, 6, 4 + 2 + 1, 5, 5, 5, 5}));
    // Growth 11, half the highest level rounded down (9 / 2 = 4) and 50 make 65, well under the
    // cap of 999.
    EXPECT_EQ(r.HP, 11 + 9 / 2 + 50);
}

// At level 40 the level part is 20, so HP would be 7 + 20 + 50 = 77 and Attack 5 + 20 + 30 = 55;
// both must stop at 40, and the current HP and SP with them.
TEST(GeneGrowth, StatsAreCutToTheSpeciesMaximum) {
    const MonsterStates m = speciesTable();
    const AllyData a = owned(1, 40, std::vector<int>(8, 0));
    const AllyData r = GeneRules::derive(7, {&a}, m, nullptr);
    for (int v : {r.HP, r.NowHP, r.SP, r.NowSP, r.Attack, r.Defence, r.Magic, r.MagicDef, r.Speed}) EXPECT_EQ(v, 40);
}

// The skill list is handed over by pointer; the other growth tests pass nullptr. SkillUse must get
// one zero for each skill taken.
TEST(GeneGrowth, ShortGrowListsCountAsZeroAndTheSkillListIsTaken) {
    const MonsterStates m = speciesTable();
    const AllyData a = owned(1, 5, {});
    const std::vector<int> skills{0, 1, 12};
    const AllyData r = GeneRules::derive(9, {&a}, m, &skills);
    EXPECT_EQ(r.Grow[0], 7);
    EXPECT_EQ(r.Skill, skills);
    EXPECT_EQ(r.SkillUse, (std::vector<int>{0, 0, 0}));
}

// Skills 0 and 1 are the basic two, 7 is marked chemical and 99 has no entry among the 30. That
// leaves 20 and 5 from the first monster and 5 and 3 from the second, merged to 3, 5, 20.
TEST(GeneSkills, PastTheBasicTwoNotChemicalOnceEachAscending) {
    SkillDatas s;
    s.SkillDataList.resize(30);
    s.SkillDataList[7].Chemi = true;
    AllyData a = owned(1, 5, {});
    a.Skill = {0, 1, 20, 7, 5, 1};
    AllyData b = owned(8, 5, {});
    b.Skill = {0, 1, 5, 3, 99};  // 99 is past the skill table
    EXPECT_EQ(GeneRules::inheritable({&a, &b}, s), (std::vector<int>{3, 5, 20}));
    AllyData basic = owned(8, 5, {});
    basic.Skill = {0, 1};
    EXPECT_TRUE(GeneRules::inheritable({&basic}, s).empty());
}

TEST(GeneSkills, NinePickedIsRefusedEightAllowed) {
    EXPECT_FALSE(GeneRules::decisionAllowed(9));
    EXPECT_TRUE(GeneRules::decisionAllowed(8));
    EXPECT_TRUE(GeneRules::decisionAllowed(0));
}

// Level 5 itself is enough, and one material at 4 refuses the whole set even beside one that
// passes.
TEST(GeneLevels, AnyMaterialBelowFiveRefuses) {
    const AllyData five = owned(1, 5, {});
    const AllyData four = owned(8, 4, {});
    EXPECT_FALSE(GeneRules::tooLow({&five}));
    EXPECT_TRUE(GeneRules::tooLow({&five, &four}));
}

}  // namespace

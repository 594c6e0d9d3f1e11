/*
 * Reads the content folder once for the whole suite and checks species, recipes and structures
 * against what the game code expects of them. Static pointers hold the databases, the problems met
 * while reading and the raw JSON, from which the structures are taken; the tests only read them.
 * Recipes are reduced to sets of ids, so the order of their slots and repeats do not matter. A
 * separate test then starts a new game on the same content and checks the starter against its
 * species.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataProblems.h"
#include "DataTestSupport.h"
#include "data/GameDatabases.h"
#include "data/SaveLoad.h"

// Checks on the species and recipes the game ships in content/.
namespace {
namespace fs = std::filesystem;

fs::path contentDir() { return fs::path(LUMINATA_CONTENT_DIR); }

// Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10. 水 is E6 B0
// B4: only E6 counts, so the result is 1 where size() gives 3.
size_t codePoints(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

class ShippedContent : public ::testing::Test {
protected:
    // Runs once before the suite's first test. A test that changed these objects would affect the
    // tests after it.
    static void SetUpTestSuite() {
        // Must exist before the next line, which passes it to the reader to be filled.
        problems_ = new DataProblems;
        db_ = new GameDatabases(readGameDatabases(contentDir(), *problems_));
        std::ifstream in(contentDir() / "data" / "MonsterStates.json");
        // With exceptions turned off, broken JSON gives a discarded value and no throw, so the
        // structure test first asserts that this is an object.
        raw_ = new nlohmann::json(nlohmann::json::parse(in, nullptr, false));
    }
    static void TearDownTestSuite() {
        delete problems_;
        delete db_;
        delete raw_;
    }

    static const std::vector<MonsterData>& species() { return db_->monsterStates.MonsterDataList; }
    static const std::vector<GeneData>& recipes() { return db_->geneDatas.GeneDataList; }
    static int speciesNamed(std::string_view name) {
        // Starts at 1 because index 0 is no species, which leaves 0 free to mean not found. Of two
        // equal names the first wins.
        for (size_t i = 1; i < species().size(); ++i)
            if (species()[i].Name == name) return static_cast<int>(i);
        return 0;
    }
    // Ids of 0 or below are unused slots and are dropped. Slots 8, 1, 0, 0 give {1, 8}, and so do
    // 1, 8, 8, 0.
    static std::set<int> materials(const GeneData& g) {
        std::set<int> m;
        for (int id : {g.Monster1, g.Monster2, g.Monster3, g.Monster4})
            if (id > 0) m.insert(id);
        return m;
    }
    static std::set<int> results(const GeneData& g) {
        std::set<int> r;
        for (int id : {g.Result1, g.Result2, g.Result3, g.Result4})
            if (id > 0) r.insert(id);
        return r;
    }
    // The recipe the lab would pick for these materials and catalyst code, or null.
    static const GeneData* firstMatch(const std::set<int>& mats, int catalyst) {
        for (const auto& g : recipes()) {
            // An Item below 1 means no catalyst and matches only a code of 0 or less; otherwise
            // the codes must be equal.
            const bool itemMatches = g.Item < 1 ? catalyst <= 0 : catalyst == g.Item;
            // The sets must be equal, so a recipe does not match when extra materials are given.
            // The pointer leads into the shared list and is valid until the suite is torn down.
            if (materials(g) == mats && itemMatches) return &g;
        }
        return nullptr;
    }

    static DataProblems* problems_;
    static GameDatabases* db_;
    static nlohmann::json* raw_;
};

DataProblems* ShippedContent::problems_ = nullptr;
GameDatabases* ShippedContent::db_ = nullptr;
nlohmann::json* ShippedContent::raw_ = nullptr;

TEST_F(ShippedContent, LoadsAsTheGameLoadsIt) {
    // The fixture uses readGameDatabases, which reports into a list; this covers
    // loadGameDatabases, which takes none and is used for the new game below.
    EXPECT_NO_THROW(loadGameDatabases(contentDir()));
}

TEST_F(ShippedContent, SpeciesAndRecipeFilesReadWithoutProblems) {
    // A problem line starts with its file's name, so problems in other content files do not fail
    // this test.
    for (const auto& line : problems_->lines()) {
        EXPECT_FALSE(line.starts_with("MonsterStates.json")) << line;
        EXPECT_FALSE(line.starts_with("GeneDatas.json")) << line;
    }
}

TEST_F(ShippedContent, NamedSpeciesSitWhereTheCodeLooks) {
    // 160 species plus the unused index 0. It must stop the test, since the next lines index the
    // list directly.
    ASSERT_GE(species().size(), 161u);
    EXPECT_EQ(species()[1].Name, "水");
    EXPECT_EQ(species()[8].Name, "二酸化炭素");
    EXPECT_EQ(species()[8].Character.size(), 3u) << "a new game gives the starter three trait levels";
    const auto& file = db_->monsterStates.MonsterFile;
    ASSERT_GE(file.size(), 160u);
    // Position 0 holds species 1 and position 7 species 8, so a position is always one less than
    // the id.
    for (size_t i = 0; i < file.size(); ++i) EXPECT_EQ(file[i], static_cast<int>(i) + 1) << "position " << i;
    // The flag vectors run parallel to MonsterFile and are indexed by the same position, so the
    // sizes have to agree.
    EXPECT_EQ(db_->monsterStates.FileFlag.size(), file.size());
    EXPECT_EQ(db_->monsterStates.GetFlag.size(), file.size());
    EXPECT_EQ(db_->monsterStates.RegistFlag.size(), file.size());
}

TEST_F(ShippedContent, EverySpeciesIsComplete) {
    // The monster file window shows name, formula, detail and how it is made at once.
    constexpr size_t maxName = 12, maxDetail = 64, maxHowMake = 48;
    for (size_t i = 1; i < species().size(); ++i) {
        const MonsterData& m = species()[i];
        SCOPED_TRACE("species " + std::to_string(i) + " " + m.Name);
        EXPECT_FALSE(m.Name.empty());
        // Limits count characters, not bytes: twelve kana take 36 bytes and still fit.
        EXPECT_LE(codePoints(m.Name), maxName);
        EXPECT_FALSE(m.Formula.empty());
        EXPECT_FALSE(m.Detail.empty());
        EXPECT_LE(codePoints(m.Detail), maxDetail);
        EXPECT_FALSE(m.howMake.empty());
        EXPECT_LE(codePoints(m.howMake), maxHowMake);
        for (const std::string* art : {&m.FileName, &m.FileNameMiror, &m.Icon}) {
            // Stops here because an empty name would turn into a search for a file called just
            // .svg.
            ASSERT_FALSE(art->empty());
            EXPECT_TRUE(fs::exists(contentDir() / "art" / (*art + ".svg"))) << *art;
        }
        for (int grow : {m.HPGrow, m.SPGrow, m.AttackGrow, m.DefenceGrow, m.MagicGrow, m.MagicDefGrow, m.SpeedGrow})
            EXPECT_GT(grow, 0);
        // A cap below the level-1 stat would clamp a fresh monster.
        EXPECT_GT(m.HPMax, m.HPGrow + 50);
        // A level-1 stat is the growth value plus 50 for HP, 40 for SP and 30 for the others. An
        // SP growth of 10 therefore needs a cap of at least 51.
        EXPECT_GT(m.SPMax, m.SPGrow + 40);
        for (auto [cap, grow] : {std::pair{m.AttackMax, m.AttackGrow}, {m.DefenceMax, m.DefenceGrow},
                                 {m.MagicMax, m.MagicGrow}, {m.MagicDefMax, m.MagicDefGrow}, {m.SpeedMax, m.SpeedGrow}})
            EXPECT_GT(cap, grow + 30);
        EXPECT_LE(m.HPMax, 999);
    }
}

TEST_F(ShippedContent, LearnListsAndTraitsAreUsable) {
    for (size_t i = 1; i < species().size(); ++i) {
        const MonsterData& m = species()[i];
        SCOPED_TRACE("species " + std::to_string(i) + " " + m.Name);
        EXPECT_FALSE(m.Skill.empty());
        EXPECT_LE(m.Skill.size(), 8u) << "one skill per learning level";
        // Skills 0 and 1 every monster already has.
        for (int s : m.Skill) EXPECT_TRUE(s >= 2 && s <= 101) << s;
        // A set drops repeats, so equal sizes mean that no skill is listed twice.
        EXPECT_EQ(std::set<int>(m.Skill.begin(), m.Skill.end()).size(), m.Skill.size()) << "a skill learned twice";
        EXPECT_FALSE(m.Character.empty());
        EXPECT_LE(m.Character.size(), 8u) << "the menu shows eight trait rows";
        for (int c : m.Character) EXPECT_TRUE(c >= 0 && c <= 42) << c;
        EXPECT_EQ(std::set<int>(m.Character.begin(), m.Character.end()).size(), m.Character.size());
    }
}

TEST_F(ShippedContent, EverySpeciesHasADrawableStructure) {
    const std::set<std::string> elements = {
        "H", "He", "Li", "B", "C", "N", "O", "F", "Ne", "Na", "Mg", "Al", "Si", "P", "S", "Cl", "Ar", "K",
        "Ca", "Ti", "V", "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn", "Ga", "Ge", "As", "Br", "Kr", "Sr", "Y",
        "Ag", "Sn", "I", "Xe", "Ba", "Nd", "W", "Pt", "Au", "Hg", "Pb", "Rn", "Ra", "U"};
    ASSERT_TRUE(raw_->is_object());
    const auto& list = raw_->at("MonsterDataList");
    // The loop uses one index for both lists, taking the name from the loaded one and the
    // structure from the raw one, so they must line up.
    ASSERT_EQ(list.size(), species().size());
    for (size_t i = 1; i < list.size(); ++i) {
        SCOPED_TRACE("species " + std::to_string(i) + " " + species()[i].Name);
        // Has to stop the test, because the const operator[] below may only be given a key that
        // exists.
        ASSERT_TRUE(list[i].contains("Structure"));
        const auto& atoms = list[i]["Structure"]["atoms"];
        const auto& bonds = list[i]["Structure"]["bonds"];
        ASSERT_GE(atoms.size(), 1u);
        ASSERT_LE(atoms.size(), 80u);
        std::vector<std::pair<double, double>> at;
        for (const auto& a : atoms) {
            EXPECT_TRUE(elements.count(a.at("e").get<std::string>())) << a.at("e");
            // The index in this vector is the atom number that the bonds refer to.
            at.emplace_back(a.at("x").get<double>(), a.at("y").get<double>());
        }
        // Atoms closer than this would be drawn on top of each other.
        for (size_t a = 0; a < at.size(); ++a)
            for (size_t b = a + 1; b < at.size(); ++b)
                EXPECT_GT(std::hypot(at[a].first - at[b].first, at[a].second - at[b].second), 0.5)
                    << "atoms " << a << " and " << b;
        std::set<std::pair<int, int>> seen;
        for (const auto& b : bonds) {
            // A bond is two atom numbers followed by its order, from 1 to 3.
            ASSERT_EQ(b.size(), 3u);
            const int x = b[0], y = b[1], order = b[2];
            EXPECT_TRUE(x >= 0 && y >= 0 && x < static_cast<int>(at.size()) && y < static_cast<int>(at.size()));
            EXPECT_NE(x, y);
            EXPECT_TRUE(order >= 1 && order <= 3);
            // The smaller number goes first, so 2-5 and 5-2 count as the same bond and the second
            // one fails.
            EXPECT_TRUE(seen.insert({std::min(x, y), std::max(x, y)}).second) << "bond " << x << "-" << y << " twice";
        }
    }
}

TEST_F(ShippedContent, RecipesReferToRealSpeciesAndCatalysts) {
    // The accepted codes run from 1 to 11 without 2, so a recipe with Item 2 fails.
    const std::set<int> codes = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // Holds each recipe's inputs the way firstMatch compares them. Items below 1 are all folded to
    // -1, since 0 and -1 would otherwise pass as different although both mean no catalyst.
    std::set<std::pair<std::set<int>, int>> keys;
    for (const auto& g : recipes()) {
        SCOPED_TRACE(g.Name);
        EXPECT_FALSE(materials(g).empty());
        EXPECT_FALSE(results(g).empty());
        for (int id : materials(g)) EXPECT_LT(static_cast<size_t>(id), species().size());
        for (int id : results(g)) EXPECT_LT(static_cast<size_t>(id), species().size());
        if (g.Item >= 1) EXPECT_TRUE(codes.count(g.Item)) << "catalyst code " << g.Item;
        // The lab takes the first match, so a second recipe with the same inputs is never used.
        EXPECT_TRUE(keys.insert({materials(g), g.Item < 1 ? -1 : g.Item}).second) << "shadowed recipe";
    }
}

TEST_F(ShippedContent, TutorialAndTextbookReactionsWork) {
    // The -1 asks for a recipe without catalyst. The result is dereferenced below, hence the
    // assert on null.
    const GeneData* tutorial = firstMatch({1, 8}, -1);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_GT(tutorial->Result1, 0);
    EXPECT_FALSE(results(*tutorial).count(1) || results(*tutorial).count(8)) << "the tutorial must make something new";
    EXPECT_EQ(species()[static_cast<size_t>(tutorial->Result1)].Name, "炭酸");

    struct Reaction {
        std::vector<std::string_view> from;
        int catalyst;
        std::vector<std::string_view> to;
    };
    // Each row gives the inputs, the catalyst code and the outputs that must be among the recipe's
    // results; further results are allowed.
    const Reaction textbook[] = {
        {{"窒素", "水素"}, 9, {"アンモニア"}},
        {{"二酸化硫黄", "酸素"}, 7, {"三酸化硫黄"}},
        {{"過酸化水素"}, 11, {"水", "酸素"}},
        {{"三酸化硫黄", "水"}, -1, {"硫酸"}},
        {{"アンモニア", "酸素"}, 10, {"一酸化窒素"}},
        {{"水"}, 3, {"水素", "酸素"}},
        {{"水", "二酸化炭素"}, 6, {"グルコース"}},
    };
    for (const auto& r : textbook) {
        std::set<int> mats;
        for (auto name : r.from) {
            const int id = speciesNamed(name);
            // An unknown name gives 0, and stopping here reports that name instead of a recipe
            // that cannot be found.
            ASSERT_GT(id, 0) << name;
            mats.insert(id);
        }
        const GeneData* g = firstMatch(mats, r.catalyst);
        ASSERT_NE(g, nullptr) << r.from.front() << " with catalyst " << r.catalyst;
        // An unknown output name also becomes 0, which results never contains, so it fails here.
        for (auto name : r.to) EXPECT_TRUE(results(*g).count(speciesNamed(name))) << g->Name << " should give " << name;
    }
}

// The completion flag needs 90 % of the file obtained, so that much must be reachable
// from the lab tutorial's pair and the capturable enemies through the recipes.
TEST_F(ShippedContent, NinetyPercentOfTheFileIsObtainable) {
    std::set<int> have = {1, 8};
    // An enemy counts only with a species id above 0 and a GetDiff of at least -99.
    for (const auto& e : db_->enemyDatas.EnemyDataList)
        if (e.ID > 0 && e.GetDiff >= -99) have.insert(e.ID);
    // Repeats whole passes until one adds nothing. A recipe may stand before the one that makes
    // its material, so a single pass would miss its results. The loop ends because the recipes
    // hold finitely many ids and none is ever removed.
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& g : recipes()) {
            const auto m = materials(g);
            // std::includes needs sorted ranges, which sets provide. The catalyst is not
            // considered, so a recipe counts as usable once its materials are there.
            if (std::includes(have.begin(), have.end(), m.begin(), m.end()))
                for (int r : results(g)) grew |= have.insert(r).second;
        }
    }
    size_t obtainable = 0;
    std::vector<int> missing;
    for (int id : db_->monsterStates.MonsterFile) {
        if (have.count(id)) ++obtainable;
        else missing.push_back(id);
    }
    const size_t total = db_->monsterStates.MonsterFile.size();
    std::string list;
    for (int id : missing) list += " " + std::to_string(id);
    // Multiplied out to stay in whole numbers: with 160 positions, 144 are needed, as 144 * 100
    // equals 160 * 90.
    EXPECT_GE(obtainable * 100, total * 90) << obtainable << " of " << total << "; not obtainable:" << list;
}
}  // namespace

namespace {
// A new game on the shipped data: the starter's numbers come from species 8's
// growth values alone, so a content edit to carbon dioxide shows up here.
TEST(ShippedNewGame, StarterHasTheStatsOfSpeciesEight) {
    // Loaded separately from the suite's shared copy, because GameReset writes into it.
    GameDatabases db = loadGameDatabases(contentDir());
    MemoryStore store;
    FakeScenes scenes;
    SaveLoad slot;
    slot.connect(db, store, scenes);
    slot.GameReset();

    const MonsterData& s = db.monsterStates.MonsterDataList.at(8);
    const AllyData& a = db.allyDatas.AllyDataList.at(0);
    EXPECT_EQ(a.ID, 8);
    EXPECT_EQ(a.Name, "二酸化炭素");
    EXPECT_EQ(a.Level, 1);
    EXPECT_EQ(a.HP, s.HPGrow + 50);
    EXPECT_EQ(a.NowHP, a.HP);
    EXPECT_EQ(a.SP, s.SPGrow + 40);
    EXPECT_EQ(a.NowSP, a.SP);
    EXPECT_EQ(a.Attack, s.AttackGrow + 30);
    EXPECT_EQ(a.Defence, s.DefenceGrow + 30);
    EXPECT_EQ(a.Magic, s.MagicGrow + 30);
    EXPECT_EQ(a.MagicDef, s.MagicDefGrow + 30);
    EXPECT_EQ(a.Speed, s.SpeedGrow + 30);
    EXPECT_EQ(a.NextExp, 16);
    // The order of these seven values is fixed: HP, SP, Attack, Defence, Magic, MagicDef, Speed.
    EXPECT_EQ(a.Grow, (std::vector<int>{s.HPGrow, s.SPGrow, s.AttackGrow, s.DefenceGrow, s.MagicGrow,
                                        s.MagicDefGrow, s.SpeedGrow}));
    EXPECT_EQ(db.allyDatas.AllyDataList.at(1).ID, -1);
    // Position 7 belongs to species 8, so the starter is already marked as obtained.
    EXPECT_TRUE(db.monsterStates.GetFlag.at(7));
    EXPECT_TRUE(db.jumpDatas.JumpDataList.at(0).movable);
}
}  // namespace

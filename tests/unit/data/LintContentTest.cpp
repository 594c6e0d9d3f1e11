/*
 * Runs the content lint over whole content folders and checks the number of problems it returns
 * and the lines it prints. Apart from the base set, which is linted in place, each test builds its
 * own folder under the system temp folder, so the fixtures are not changed. The folder is either
 * flat, with the JSON files directly inside, or a root with data/ beside art/, maps/ or scenes/,
 * which brings in the checks on those. The cases from cases.json go through loadCases,
 * ScratchData::patch and lint in that order.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/ContentLint.h"

// tests/fixtures/lint/base is a complete data set that passes every rule;
// cases.json lists broken variants of it, each a JSON patch per file and the
// line the lint must print for it.
namespace {
namespace fs = std::filesystem;

fs::path lintFixtures() { return fs::path(LUMINATA_TEST_FIXTURES) / "lint"; }

struct LintCase {
    std::string name;
    // An object keyed by file name; each value is a JSON Patch, an array of operations, for that
    // file. One case may therefore break several files together.
    nlohmann::json patches;
    // Looked for as a substring of the whole output, so it may leave out parts of the line.
    std::string expect;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of LintCase.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const LintCase& c, std::ostream* os) { *os << c.name; }

// Called while gtest registers the parameterised tests, before the first test runs. A missing or
// malformed cases.json, or a case lacking one of the three keys, throws there and not inside a
// single test.
std::vector<LintCase> loadCases() {
    std::ifstream in(lintFixtures() / "cases.json");
    const auto all = nlohmann::json::parse(in);
    std::vector<LintCase> cases;
    for (const auto& c : all) cases.push_back({c.at("name"), c.at("patches"), c.at("expect")});
    return cases;
}

// A scratch copy of the base data set, removed afterwards.
class ScratchData {
public:
    explicit ScratchData(const std::string& name)
        : dir_(fs::temp_directory_path() / ("luminata-lint-" + name + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()))) {
        // Clears what an interrupted run left under the same name, because copy_file throws when
        // its target exists.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (const auto& file : fs::directory_iterator(lintFixtures() / "base"))
            fs::copy_file(file.path(), dir_ / file.path().filename());
    }
    ~ScratchData() {
        // The error_code overload does not throw on a file system error; an exception leaving a
        // destructor would end the test program.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Reads the scratch copy back, applies the patch and overwrites the file. The file must
    // already be in the base set, since parsing an unopened stream throws.
    void patch(const std::string& file, const nlohmann::json& patch) {
        nlohmann::json data;
        {
            // The inner block closes the reader before the same file is opened for writing.
            std::ifstream in(dir_ / file);
            data = nlohmann::json::parse(in);
        }
        // data.patch returns a changed copy and throws when an operation does not fit the
        // document, so a stale case fails instead of linting unbroken data. The temporary stream
        // is closed at the end of the statement, so the lint sees the complete text.
        std::ofstream(dir_ / file) << data.patch(patch).dump(1);
    }
    const fs::path& dir() const { return dir_; }

private:
    fs::path dir_;
};

struct LintRun {
    int problems;
    std::string output;
};

// Keeps the printed text along with the count, so a test can delete its folder before it checks
// the result.
LintRun lint(const fs::path& dir) {
    std::ostringstream out;
    const int problems = lintContent(dir, out);
    return {problems, out.str()};
}

TEST(LintContent, TheBaseDataSetPassesEveryRule) {
    const LintRun run = lint(lintFixtures() / "base");
    EXPECT_EQ(run.problems, 0) << run.output;
    EXPECT_NE(run.output.find("no problems"), std::string::npos) << run.output;
}

TEST(LintContent, AMissingFileIsReportedAndTheRulesAreSkipped) {
    ScratchData data("missing");
    fs::remove(data.dir() / "SkillDatas.json");
    const LintRun run = lint(data.dir());
    EXPECT_GT(run.problems, 0);
    EXPECT_NE(run.output.find("SkillDatas.json: cannot read the file"), std::string::npos) << run.output;
    // With a file gone, the output must say that the rules were not run, so the lack of rule
    // problems cannot be mistaken for a pass.
    EXPECT_NE(run.output.find("content rules not checked"), std::string::npos) << run.output;
}

TEST(LintContent, ASpeciesPictureMissingFromTheArtFolderIsReported) {
    // A content folder: data/ beside art/, with every picture but one.
    const fs::path root = fs::temp_directory_path() / "luminata-lint-art";
    fs::remove_all(root);
    fs::create_directories(root / "data");
    fs::create_directories(root / "art" / "monsters");
    for (const auto& file : fs::directory_iterator(lintFixtures() / "base"))
        fs::copy_file(file.path(), root / "data" / file.path().filename());
    // Pictures are named by the id padded to three digits, so 12 becomes "012". Each id gets an
    // .svg, and each but 12 an _icon.png, which leaves exactly one problem to find.
    for (int id = 1; id <= 160; ++id) {
        char name[16];
        std::snprintf(name, sizeof name, "%03d", id);
        std::ofstream(root / "art" / "monsters" / (std::string(name) + ".svg")) << "<svg/>";
        if (id != 12) std::ofstream(root / "art" / "monsters" / (std::string(name) + "_icon.png")) << "png";
    }
    const LintRun run = lint(root);
    fs::remove_all(root);
    EXPECT_EQ(run.problems, 1) << run.output;
    EXPECT_NE(run.output.find("MonsterStates.json: MonsterDataList[12].Icon: \"monsters/012_icon\" has no picture in art/"),
              std::string::npos)
        << run.output;
}

TEST(LintContent, MapFilesAndMapRecordsMustAgree) {
    const fs::path root = fs::temp_directory_path() / "luminata-lint-maps";
    fs::remove_all(root);
    fs::create_directories(root / "data");
    fs::create_directories(root / "maps");
    for (const auto& file : fs::directory_iterator(lintFixtures() / "base"))
        fs::copy_file(file.path(), root / "data" / file.path().filename());
    // Every recorded map but Town2 exists, plus one map without a record.
    for (const char* map : {"Village1", "Field1", "Forest1", "Cave1", "Desert1", "Town3", "Snow1", "Volcano1",
                            "Town4", "Ruins1", "Tower1", "Secret"})
        std::ofstream(root / "maps" / (std::string(map) + ".tmj"))
            << R"({"type": "map", "tilewidth": 32, "tileheight": 32, "layers": []})";
    const LintRun run = lint(root);
    fs::remove_all(root);
    // Town2 counts twice, once for its save record and once for the jump record that leads to it,
    // and Secret counts once: 2 + 1 = 3.
    EXPECT_EQ(run.problems, 3) << run.output;
    for (const char* line : {"SaveDatas.json: SaveDataList[2].sceneName: \"Town2\" has no map file maps/Town2.tmj",
                             "SaveDatas.json: SaveDataList: has no record for map \"Secret\"",
                             "JumpDatas.json: JumpDataList[1].MapName: \"Town2\" has no map file"})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
}

// A content folder whose every recorded map is a small good map; `village`
// names the fixture that stands in for Village1.
fs::path mapContent(const std::string& name, const std::string& village) {
    // The name keeps the folders of different tests apart. The caller removes the folder after
    // linting.
    const fs::path root = fs::temp_directory_path() / ("luminata-lint-maps-" + name);
    fs::remove_all(root);
    fs::create_directories(root / "data");
    fs::create_directories(root / "maps");
    for (const auto& file : fs::directory_iterator(lintFixtures() / "base"))
        fs::copy_file(file.path(), root / "data" / file.path().filename());
    const fs::path maps = lintFixtures() / "maps";
    fs::copy_file(maps / "tiles.tsj", root / "maps" / "tiles.tsj");
    // These eleven maps are copies of Good.tmj, so in a broken case the map at fault is Village1,
    // the twelfth.
    for (const char* map : {"Field1", "Forest1", "Cave1", "Desert1", "Town2", "Town3", "Snow1", "Volcano1", "Town4",
                            "Ruins1", "Tower1"})
        fs::copy_file(maps / "Good.tmj", root / "maps" / (std::string(map) + ".tmj"));
    fs::copy_file(maps / (village + ".tmj"), root / "maps" / "Village1.tmj");
    return root;
}

TEST(LintContent, GoodMapsPassTheGamesLoader) {
    const fs::path root = mapContent("good", "Good");
    const LintRun run = lint(root);
    fs::remove_all(root);
    EXPECT_EQ(run.problems, 0) << run.output;
}

// What the game reports when it loads a map, the lint reports too, under the map's file.
TEST(LintContent, MapsAreLoadedByTheGamesLoaderAndItsProblemsReported) {
    // MissingTileSet is listed twice because its message has a varying path in the middle; each
    // entry checks one fixed end of it.
    const struct {
        const char* fixture;
        const char* line;
    } cases[] = {
        {"MissingTileSet", "maps/Village1.tmj: cannot read "},
        {"MissingTileSet", "missing.tsj: No such file or directory"},
        {"BrokenLayer", "maps/Village1.tmj: layer Ground: data has 3 cells, expected 4"},
        {"UnknownTile", "maps/Village1.tmj: layer Ground: 2 cells name tiles that no tile set has"},
        {"NotAComponent",
         "maps/Village1.tmj: layer Characters > object Villager (id 1): class \"NoSuchComponent\" is not a "
         "component type"},
        {"NotAMap", "maps/Village1.tmj: not a map"},
        {"TooDeep", "maps/Village1.tmj: nested deeper than 32 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        // The fixture's name also names the folder. Using one twice is fine, since mapContent
        // starts by removing the old folder.
        const fs::path root = mapContent(c.fixture, c.fixture);
        const LintRun run = lint(root);
        fs::remove_all(root);
        EXPECT_GT(run.problems, 0) << run.output;
        EXPECT_NE(run.output.find(c.line), std::string::npos) << "expected a line with:\n  " << c.line << "\ngot:\n"
                                                               << run.output;
        // The closing line of a clean run must not appear beside reported problems.
        EXPECT_EQ(run.output.find("no problems"), std::string::npos) << run.output;
    }
}

TEST(LintContent, ABrokenSceneFileIsReported) {
    const fs::path root = mapContent("scene", "Good");
    fs::create_directories(root / "scenes");
    // The position is a string where an array of two or three numbers is expected. The maps are
    // all good, and the message must name the scene file, the object and the field.
    std::ofstream(root / "scenes" / "Menue.json") << R"({"objects": [{"name": "a", "position": "here"}]})";
    const LintRun run = lint(root);
    fs::remove_all(root);
    EXPECT_NE(run.output.find("scenes/Menue.json: a: position: expected [x, y] or [x, y, z]"), std::string::npos)
        << run.output;
}

// Holds no state; it only gives TEST_P its parameter type.
class LintBrokenContent : public ::testing::TestWithParam<LintCase> {};

TEST_P(LintBrokenContent, PrintsTheProblemWithFileAndRecord) {
    const LintCase& c = GetParam();
    ScratchData data(c.name);
    // All patches go in before the single lint run, so a case can set up a mismatch between files.
    for (const auto& [file, patch] : c.patches.items()) data.patch(file, patch);
    const LintRun run = lint(data.dir());
    EXPECT_GT(run.problems, 0) << run.output;
    EXPECT_NE(run.output.find(c.expect), std::string::npos) << "expected a line with:\n  " << c.expect
                                                            << "\ngot:\n" << run.output;
}

// Case names become part of the test names, so they must be unique and hold only letters, digits
// and underscores; gtest stops the program otherwise.
INSTANTIATE_TEST_SUITE_P(Cases, LintBrokenContent, ::testing::ValuesIn(loadCases()),
                         [](const ::testing::TestParamInfo<LintCase>& info) { return info.param.name; });
}  // namespace

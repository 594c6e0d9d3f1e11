#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "DataTestSupport.h"
#include "data/DataProblems.h"
#include "data/GameDatabases.h"

namespace fs = std::filesystem;

namespace {

// The valid fixture set with one file replaced.
struct BrokenFile {
    const char* file;
    const char* text;
    const char* expected;  // part of the problem line
};

class DataFileErrors : public ::testing::TestWithParam<BrokenFile> {
protected:
    fs::path dir;
    void SetUp() override {
        // A parameterised test's name holds a "/": keep the folder one level deep so
        // TearDown removes all of it.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        dir = fs::temp_directory_path() / ("luminata-data-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const auto& entry : fs::directory_iterator(validDataFixture())) fs::copy_file(entry.path(), dir / entry.path().filename());
        std::ofstream(dir / GetParam().file, std::ios::trunc) << GetParam().text;
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_P(DataFileErrors, StopTheStartNamingTheFileRecordAndField) {
    DataProblems problems;
    readGameDatabases(dir, problems);
    ASSERT_FALSE(problems.empty());
    bool found = false;
    // The fragment may stand in any line, so further problems from the same file do not fail the
    // case.
    for (const auto& line : problems.lines()) found = found || line.find(GetParam().expected) != std::string::npos;
    EXPECT_TRUE(found) << problems.lines().front();
    EXPECT_THROW(loadGameDatabases(dir), DataError);
}

// Record numbers in the expected text start at 0: the third case breaks the second item, so it
// looks for ItemDataList[1].money.
INSTANTIATE_TEST_SUITE_P(
    Files, DataFileErrors,
    ::testing::Values(
        BrokenFile{"SkillDatas.json", "{\"SkillDataList\": [", "SkillDatas.json: not valid JSON"},
        // A number no double can hold is a parse failure, not a crash.
        BrokenFile{"ItemDatas.json", "{\"ItemDataList\": [{\"Name\": \"x\", \"money\": 1e999}]}", "ItemDatas.json"},
        BrokenFile{"ItemDatas.json", "{\"ItemDataList\": [{\"Name\": \"x\"}, {\"Name\": \"y\", \"money\": \"lots\"}]}",
                   "ItemDataList[1].money"},
        BrokenFile{"ItemDatas.json", "{\"ItemDataList\": [{\"Name\": \"x\", \"Moneys\": 5}]}", "Moneys"},
        BrokenFile{"JumpDatas.json", "[1, 2, 3]", "JumpDatas.json"}));

}  // namespace

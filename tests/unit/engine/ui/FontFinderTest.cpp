#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ui/FontFinder.h"

namespace {

struct FontFolders : ::testing::Test {
    std::filesystem::path root;
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("luminata-fonts-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "a/deep/er");
        std::filesystem::create_directories(root / "b");
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    void touch(const std::filesystem::path& p) { std::ofstream(p) << "x"; }
};

TEST_F(FontFolders, BetterNameWinsOverEarlierFolder) {
    touch(root / "a/second.ttf");
    touch(root / "b/first.ttf");
    const FontSearch s = findFontIn({root / "a", root / "b"}, {"first.ttf", "second.ttf"});
    ASSERT_TRUE(s.found);
    EXPECT_EQ(*s.found, root / "b/first.ttf");
}

TEST_F(FontFolders, SearchesSubfolders) {
    touch(root / "a/deep/er/first.ttf");
    const FontSearch s = findFontIn({root / "a"}, {"first.ttf"});
    ASSERT_TRUE(s.found);
    EXPECT_EQ(*s.found, root / "a/deep/er/first.ttf");
}

TEST_F(FontFolders, NothingFoundNamesWhatAndWhere) {
    const FontSearch s = findFontIn({root / "a", root / "missing"}, {"first.ttf", "second.ttf"});
    EXPECT_FALSE(s.found);
    EXPECT_NE(s.error.find("first.ttf"), std::string::npos);
    EXPECT_NE(s.error.find((root / "missing").string()), std::string::npos);
    EXPECT_NE(s.error.find("fonts-vlgothic"), std::string::npos) << "the error says how to fix it";
}

TEST(FontFinder, TheGameFontIsInstalledHere) {
    const FontSearch s = findJapaneseFont();
    ASSERT_TRUE(s.found) << s.error;
}

}  // namespace

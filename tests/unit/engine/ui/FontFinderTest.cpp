/*
 * Checks the search for a font file by name, then that the font found on this machine can draw the
 * game's characters. The search tests use a small folder tree of dummy files made afresh for each
 * test. The last two depend on the installed fonts and fail where no suitable one is present.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ui/FontFinder.h"
#include "engine/ui/FontLibrary.h"

namespace {

struct FontFolders : ::testing::Test {
    std::filesystem::path root;
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("luminata-fonts-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted earlier run may have left under the same name, so stale files
        // can't be found.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "a/deep/er");
        std::filesystem::create_directories(root / "b");
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    // The content is no real font, which is enough because the search goes by file name.
    void touch(const std::filesystem::path& p) { std::ofstream(p) << "x"; }
};

TEST_F(FontFolders, BetterNameWinsOverEarlierFolder) {
    touch(root / "a/second.ttf");
    touch(root / "b/first.ttf");
    // The list of names is in order of preference and outranks the order of folders, so the second
    // folder wins here.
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
    // A folder that does not exist is no obstacle to the search; it is simply listed in the error
    // with the others.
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

TEST(FontFinder, TheFoundFontDrawsEveryKindOfCharacterTheGameShows) {
    FontLibrary& fonts = FontLibrary::shared();
    // Stops here if no font was loaded, as the checks below would then fail for every character.
    ASSERT_TRUE(fonts.available()) << fonts.error();
    // Kana, kanji, the trait ranks, the star and the arrow, full-width marks.
    const std::u32string wanted = U"あルゃ゛゜二酸化炭素捕集合成特性零ⅠⅡⅢⅣⅤ★▶！？、。";
    for (char32_t c : wanted) EXPECT_TRUE(fonts.provides(c)) << "U+" << std::hex << static_cast<uint32_t>(c);
    EXPECT_FALSE(fonts.provides(U'\U0001F9EA')) << "the check can fail: no emoji in the game font";
}

}  // namespace

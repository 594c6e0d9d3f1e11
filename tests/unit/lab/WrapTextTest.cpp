#include <gtest/gtest.h>

#include <string>

#include "lab/ScreenParts.h"

namespace {

struct WrapCase {
    std::string text;
    int columns;
    std::string wrapped;
};

struct WrapText : ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapText, BreaksAtTheColumnCount) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(ScreenParts::wrapText(c.text, c.columns), c.wrapped);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrapText,
    ::testing::Values(
        WrapCase{"HPを回復する。", 10, "HPを回復する。"},             // fits: untouched
        WrapCase{"あいうえおかきく", 4, "あいうえ\nおかきく"},        // full-width: four a line
        WrapCase{"SP100回復", 4, "SP100回\n復"},                       // half-width counts half
        WrapCase{"あいうえ。かき", 4, "あいうえ。\nかき"},             // the full stop hangs on its line
        WrapCase{"あい\nうえおか", 3, "あい\nうえお\nか"},             // a line break starts the count again
        WrapCase{"<color=#555577>あいうえ</color>お", 4, "<color=#555577>あいうえ</color>\nお"},  // tags take no room
        WrapCase{"", 5, ""},
        WrapCase{"あいう", 0, "あいう"}));                              // no width: as it is

}  // namespace

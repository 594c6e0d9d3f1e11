/*
 * Checks wrapText at font size 10 against a table of strings, each case giving a text, a line
 * width and the exact wrapped result.
 */
#include <gtest/gtest.h>

#include "menu/TextWrap.h"

namespace {

struct WrapCase {
    const char* what;
    const char* text;
    float width;
    const char* want;
};

class WrapText : public ::testing::TestWithParam<WrapCase> {};

// Font size 10 throughout: full-width characters 10 units, others 5.5.
TEST_P(WrapText, BreaksWhereTheLineIsFull) {
    const WrapCase c = GetParam();
    EXPECT_EQ(wrapText(c.text, 10, c.width), c.want) << c.what;
}

// Five full-width characters fill 50 units exactly and still fit, so a break comes only when the
// next character would go over. Nine half-width letters take 49.5 and a tenth would reach 55,
// hence the break after i. With width 0 each line still takes one character.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapText,
    ::testing::Values(WrapCase{"fits", "あいう", 50, "あいう"},
                      WrapCase{"full-width", "あいうえおかきくけこさ", 50, "あいうえお\nかきくけこ\nさ"},
                      WrapCase{"closing punctuation stays on its line", "あいうえお。かき", 50, "あいうえお。\nかき"},
                      WrapCase{"tags take no room", "<color='#a0a0ff'>あいうえお</color>かき", 50,
                               "<color='#a0a0ff'>あいうえお</color>\nかき"},
                      WrapCase{"own breaks start a fresh line", "あいう\nえおかきく", 50, "あいう\nえおかきく"},
                      WrapCase{"half-width letters", "abcdefghij", 50, "abcdefghi\nj"},
                      WrapCase{"a lone '<' is a character", "<<<<<<<<<<", 50, "<<<<<<<<<\n<"},
                      WrapCase{"a cut sequence at the end is kept", "あ\xE3\x81", 50, "あ\xE3\x81"},
                      WrapCase{"no room at all still moves on", "あい", 0, "あ\nい"}));

}  // namespace

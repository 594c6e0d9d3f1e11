/*
 * Checks the parser that turns text with colour and size tags into lines of uniformly styled
 * spans. One table covers the ordinary cases, each parsed with opaque white and size 30 as the
 * starting style. Separate tests cover what the table does not compare: the size of an empty line,
 * the alpha of tagged text and the length limit. The last one checks the function that removes
 * tags.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"

namespace {

constexpr Color kBase{1, 1, 1, 1};
// Hex pairs become fractions of 255, so 0x55 is 85 / 255, about 0.333.
constexpr Color kGrey{0x55 / 255.0f, 0x55 / 255.0f, 0x77 / 255.0f, 1};
constexpr Color kBlue{0xa0 / 255.0f, 0xa0 / 255.0f, 1, 1};
constexpr Color kRed{1, 0, 0, 1};

// One span written as "text@size" plus its colour.
struct Span {
    std::string text;
    int size;
    Color color;
};

struct Case {
    const char* name;
    std::string input;
    // The outer list holds lines and the inner one the spans of a line; an empty inner list is an
    // empty line.
    std::vector<std::vector<Span>> lines;
};

// Tags nest like a stack: a closing tag brings back the style in force before its opening one, and
// styles carry over line breaks. Whatever is not a valid tag stays in the text as written and does
// not split a span, so "<size=0>x<size=abc>y" is a single span. A trailing line break yields a
// further, empty line.
std::vector<Case> cases() {
    return {
        {"plain", "水素", {{{"水素", 30, kBase}}}},
        {"line breaks, empty line kept", "a\n\nb", {{{"a", 30, kBase}}, {}, {{"b", 30, kBase}}}},
        {"colour unquoted", "<color=#555577>酸素</color>\n", {{{"酸素", 30, kGrey}}, {}}},
        {"colour single-quoted", "<color='#a0a0ff'>水</color>\nH2O", {{{"水", 30, kBlue}}, {{"H2O", 30, kBase}}}},
        {"colour double-quoted", "<color=\"#ff0000\">x</color>y", {{{"x", 30, kRed}, {"y", 30, kBase}}}},
        {"size", "a<size=50>B</size>c", {{{"a", 30, kBase}, {"B", 50, kBase}, {"c", 30, kBase}}}},
        {"nested, closed in order",
         "<color=#ff0000>r<size=40>R<color=#a0a0ff>b</color>R</size>r</color>",
         {{{"r", 30, kRed}, {"R", 40, kRed}, {"b", 40, kBlue}, {"R", 40, kRed}, {"r", 30, kRed}}}},
        {"tag spans lines", "<size=40>a\nb</size>c", {{{"a", 40, kBase}}, {{"b", 40, kBase}, {"c", 30, kBase}}}},
        {"unknown tag shown", "<b>強</b>", {{{"<b>強</b>", 30, kBase}}}},
        {"bad colour shown", "<color=#12>x", {{{"<color=#12>x", 30, kBase}}}},
        {"bad size shown", "<size=0>x<size=abc>y", {{{"<size=0>x<size=abc>y", 30, kBase}}}},
        {"closing with nothing open shown", "</color>x</size>", {{{"</color>x</size>", 30, kBase}}}},
        {"unclosed angle bracket shown", "1 < 2", {{{"1 < 2", 30, kBase}}}},
        {"bracket before a tag", "<<color=#ff0000>x", {{{"<", 30, kBase}, {"x", 30, kRed}}}},
        {"unclosed tag applies to the end", "<color=#ff0000>x\ny", {{{"x", 30, kRed}}, {{"y", 30, kRed}}}},
        {"symbols", "★Ⅴ▶", {{{"★Ⅴ▶", 30, kBase}}}},
    };
}

TEST(RichText, ParsesTheTableOfCases) {
    for (const Case& c : cases()) {
        const std::vector<RichLine> got = parseRichText(c.input, kBase, 30);
        // The counts are asserted before indexing, so a wrong number of lines or spans ends the
        // test instead of reading past the end of a list.
        ASSERT_EQ(got.size(), c.lines.size()) << c.name;
        for (size_t l = 0; l < got.size(); ++l) {
            ASSERT_EQ(got[l].spans.size(), c.lines[l].size()) << c.name << " line " << l;
            for (size_t s = 0; s < got[l].spans.size(); ++s) {
                const RichSpan& g = got[l].spans[s];
                const Span& w = c.lines[l][s];
                EXPECT_EQ(g.text, w.text) << c.name;
                EXPECT_EQ(g.size, w.size) << c.name << " span " << g.text;
                EXPECT_NEAR(g.color.r, w.color.r, 1e-3) << c.name << " span " << g.text;
                EXPECT_NEAR(g.color.g, w.color.g, 1e-3) << c.name << " span " << g.text;
                EXPECT_NEAR(g.color.b, w.color.b, 1e-3) << c.name << " span " << g.text;
            }
        }
    }
}

TEST(RichText, EmptyLineKeepsTheSizeInEffect) {
    const auto lines = parseRichText("<size=60>a\n\nb", kBase, 30);
    ASSERT_EQ(lines.size(), 3u);
    // This line has no spans to take a height from, so the line itself must carry the size.
    EXPECT_EQ(lines[1].size, 60) << "an empty line is as tall as the text around it";
}

TEST(RichText, TagColourFadesWithTheText) {
    const Color half{1, 1, 1, 0.5f};
    const auto lines = parseRichText("<color=#ff0000>x</color>y", half, 30);
    ASSERT_EQ(lines[0].spans.size(), 2u);
    // The tag names no alpha, so the red takes the 0.5 of the base colour and fades together with
    // the untagged text.
    EXPECT_FLOAT_EQ(lines[0].spans[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(lines[0].spans[1].color.a, 0.5f);
}

TEST(RichText, HugeContentIsCut) {
    const std::string huge(kMaxRichTextBytes * 4, 'a');
    const auto lines = parseRichText(huge, kBase, 30);
    ASSERT_EQ(lines.size(), 1u);
    // The limit counts bytes. Each 'a' is one byte, so the surviving span is exactly as long as
    // the limit.
    EXPECT_EQ(lines[0].spans[0].text.size(), kMaxRichTextBytes);
}

TEST(RichText, StripLeavesTheReadableText) {
    // Only recognised tags are removed: the unknown <b> stays, as it does when parsing, and so
    // does the line break.
    EXPECT_EQ(stripRichText("<color='#a0a0ff'>水</color>\nH<size=20>2</size>O <b>"), "水\nH2O <b>");
}

}  // namespace

/*
 * Feeds short scripts to lintScript() and compares what it reports. The checker knows nothing of
 * the game itself: it asks two callbacks whether an object or a scene exists, and here they look
 * into small fixed sets. Each case in the table expects either no problem or exactly one
 * containing a given text.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "script/ScriptLint.h"

namespace {

struct LintCase {
    const char* name;
    std::vector<std::string> script;
    const char* expected;  // a part of the one problem expected; "" for none
};

class ScriptLinting : public ::testing::TestWithParam<LintCase> {};

TEST_P(ScriptLinting, FindsTheProblem) {
    const std::set<std::string> objects{"Player", "Main Camera", "Sign"};
    const std::set<std::string> scenes{"Battle", "Village1"};
    // The callbacks hold the sets by reference, so the sets must live as long as names. The views
    // are turned into strings because the sets are searched by std::string.
    const ScriptNames names{[&](std::string_view n) { return objects.contains(std::string(n)); },
                            [&](std::string_view s) { return scenes.contains(std::string(s)); }};
    const auto problems = lintScript(GetParam().script, names);
    if (std::string(GetParam().expected).empty()) {
        // The message after << is built only when the check fails, so front() is never called on
        // an empty list. The same holds for problems[1] below, which is used when there are at
        // least two.
        EXPECT_TRUE(problems.empty()) << problems.front();
        return;
    }
    // Exactly one, so that a single mistake doesn't set off follow-up reports.
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "no problem found" : problems[1]);
    EXPECT_NE(problems[0].find(GetParam().expected), std::string::npos) << problems[0];
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// Blocks count from 0: with two blocks the last is 1, and GoTo:4 is past the end. In the Select
// case the answer leading to block 1 is valid, so just the jump to 7 is reported. "Scenes/Battle"
// is accepted although the set holds plain "Battle".
INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptLinting,
    ::testing::Values(
        LintCase{"Clean", {"Guide:Hello;world\nGoTo:1", "MoveTo:Player:1:5:5:0:0:2\nBattleStart:Scenes/Battle:-1:0:0:0"}, ""},
        LintCase{"Misspelt", {"GoTO:1", "A:b"}, "did you mean GoTo?"},
        LintCase{"CaseOnly", {"battlestart:Scenes/Battle:1:1:1:1"}, "did you mean BattleStart?"},
        LintCase{"TooFewFields", {"Wait"}, "Wait needs 2 fields"},
        LintCase{"TextForANumber", {"Wait:soon"}, "field 1 \"soon\" is not an integer"},
        LintCase{"JumpPastTheEnd", {"GoTo:4", "A:b"}, "past the last block 1"},
        LintCase{"SelectPastTheEnd", {"Select:A:Which?:Yes:1:No:7", "A:b"}, "jumps to block 7"},
        LintCase{"UnknownObject", {"MoveTo:Ghost:0:1:1:0:0"}, "\"Ghost\", which is not in the map"},
        LintCase{"ThisIsFine", {"MoveTo:Player:3:0:1:0:0:this"}, ""},
        LintCase{"UnknownScene", {"MapChange:Nowhere:1:1:0:0:0"}, "the scene \"Nowhere\""},
        LintCase{"SpeakerWithoutText", {"Guide"}, "needs a speaker and a text"},
        LintCase{"EmptyLine", {"A:b\n"}, "empty line"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptLinting, SpeakerNamesAreNotMistakenForCommands) {
    // A speaker line has the same "word:text" form as a command, so the guess at a misspelt
    // command must stay empty for ordinary names.
    for (const char* speaker : {"博士", "ルミナ", "Guide", "dero", "Villager1"}) EXPECT_EQ(likelyCommand(speaker), "") << speaker;
}

}  // namespace

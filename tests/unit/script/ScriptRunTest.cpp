/*
 * Runs small scripts through the fixture's NPC and checks the window, flags, items and scenes they
 * leave behind. A script is a list of blocks, each holding lines split by \n, and jump targets
 * count the blocks from 0. talk() starts a run, frames() lets it go on through waits, and readOn()
 * reads the current message away. SysDB, myDB and the content error count are global, so the error
 * checks compare with a count taken before the talk.
 */
#include <gtest/gtest.h>

#include "ScriptFixture.h"

namespace {

using ScriptRunning = ScriptField;

TEST_F(ScriptRunning, MessageThenGoToSkipsTheBlockBetween) {
    // A semicolon in a message becomes a line break, and GoTo:2 names the third block.
    talk({"Guide:Hello;world\nGoTo:2", "Guide:skipped", "Guide:the end"});
    EXPECT_TRUE(SysDB.eventFlag);
    EXPECT_TRUE(windowShown());
    EXPECT_EQ(shownName(), "Guide");
    EXPECT_EQ(shownText(), "Hello\nworld");
    readOn();
    EXPECT_EQ(shownText(), "the end");
    readOn();
    EXPECT_FALSE(running());
    EXPECT_FALSE(SysDB.eventFlag);
    EXPECT_FALSE(windowShown());
}

TEST_F(ScriptRunning, PlayerNameReplacesTheMark) {
    talk({"Guide:ようこそ、[P]さん"});
    EXPECT_EQ(shownText(), "ようこそ、ルミナさん");
}

TEST_F(ScriptRunning, NamesAreReplacedAndTheReplacementIsKept) {
    talk({"zuda:zudaの話"});
    EXPECT_EQ(shownName(), "dero");
    // The replacement is written back into the NPC's own message list, so a later talk starts from
    // the replaced text.
    EXPECT_EQ(npc->message[0], "dero:deroの話");
}

// One jump: arrange sets up flags, items or party before the talk, and expected is the text of the
// block reached. The name becomes part of the test's name, so it may hold letters, digits and
// underscores only, and no two cases may share one.
struct JumpCase {
    const char* name;
    std::vector<std::string> script;
    std::function<void(ScriptField&)> arrange;
    const char* expected;
};

class FlagJumps : public ScriptField, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(FlagJumps, LandOnTheRightBlock) {
    GetParam().arrange(*this);
    talk(GetParam().script);
    EXPECT_EQ(shownText(), GetParam().expected);
}

// Puts the jump under test in block 0 and gives blocks 1 to 6 texts that spell their own number,
// so the shown text tells where the jump landed. "next line" means that no condition matched and
// block 0 went on.
std::vector<std::string> blocks(std::string first) {
    return {std::move(first) + "\nA:next line", "A:one", "A:two", "A:three", "A:four", "A:five", "A:six"};
}

// After E come pairs of value and target block: in E:0:3:1:5 the value 0 goes to block 3 and 1 to
// block 5, while 2 matches nothing. The flag's index is not in the line; the 3 there is a block,
// though the flag also happens to be Event[3]. In the party form, 0:1:6 needs both 0 and 1 in the
// party to reach block 6. When two pairs match, as in E:0:1:0:2, the later one decides.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlagJumps,
    ::testing::Values(
        JumpCase{"EventFlagOne", blocks("FlagJump:E:0:3:1:5"), [](ScriptField& f) { f.flags.Event[3] = 1; }, "five"},
        JumpCase{"EventFlagTwo", blocks("FlagJump:E:0:3:1:5"), [](ScriptField& f) { f.flags.Event[3] = 2; },
                 "next line"},
        JumpCase{"EventFlagZero", blocks("FlagJump:E:0:3:1:5"), [](ScriptField&) {}, "three"},
        JumpCase{"ItemHeld", blocks("FlagJump:低級捕集セット:1:4"),
                 [](ScriptField& f) { f.items.ItemDataList[26].Possess = 1; }, "four"},
        JumpCase{"ItemNotHeld", blocks("FlagJump:低級捕集セット:1:4"), [](ScriptField&) {}, "next line"},
        JumpCase{"TwoInParty", blocks("FlagJump:0:1:6"), [](ScriptField&) { myDB.party = {0, 1, -1, -1}; }, "six"},
        JumpCase{"OneInParty", blocks("FlagJump:0:1:6"), [](ScriptField&) { myDB.party = {0, -1, -1, -1}; },
                 "next line"},
        JumpCase{"LastMatchWins", blocks("FlagJump:E:0:1:0:2"), [](ScriptField&) {}, "two"},
        JumpCase{"NoFlagsOnTheObject", blocks("FlagJump:T:-1:4"),
                 [](ScriptField& f) {
                     // With the flag object gone, the pair for -1 still matches, so the run lands
                     // on block 4.
                     f.world.destroy(f.exist);
                     f.frame();
                 }, "four"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptRunning, SelectJumpsToThePickedChoice) {
    talk({"Select:Guide:Which?:Yes:2:No:3", "A:skipped", "A:yes", "A:no"});
    EXPECT_EQ(shownText(), "Which?");
    GameObject* second = world.find("Select2");
    ASSERT_NE(second, nullptr);
    const Vec3 at = second->position();  // on a canvas over the screen: pixels
    // Press and release come in separate frames at the same point, which together make the click
    // on the choice.
    frame(false, true, {at.x, at.y});
    frame(false, false, {at.x, at.y});
    frames(2);
    EXPECT_EQ(shownText(), "no");
}

TEST_F(ScriptRunning, WaitThirtyPausesHalfASecond) {
    talk({"Wait:30\nGuide:after"});
    // Wait counts in frames here: 29 are not enough, and the thirtieth shows the next line.
    frames(29);
    EXPECT_NE(shownText(), "after");
    frame();
    EXPECT_EQ(shownText(), "after");
}

TEST_F(ScriptRunning, ARunEndingInBattleStartKeepsTheEventFlag) {
    talk({"BattleStart:Scenes/Battle:-1:0:0:0"});
    frames(130);
    ASSERT_NE(world.scenes().getSceneByName("Battle"), nullptr) << "the field controller loaded the battle";
    // The field controller lets go of the flag once the battle loads; whoever
    // holds it when the run ends keeps it, because a run that ends in a battle
    // leaves it alone.
    SysDB.eventFlag = true;
    SysDB.BattleResult = 1;
    // The run outlasts the battle result by about 30 frames: still there after 29, over after 31.
    frames(29);
    EXPECT_TRUE(running()) << "half a second after the result";
    frames(2);
    EXPECT_FALSE(running());
    EXPECT_TRUE(SysDB.eventFlag);
}

TEST_F(ScriptRunning, TheLinesAfterABattleHoldTheFieldUntilTheRunEnds) {
    talk({"BattleStart:Scenes/Battle:-1:0:0:0\nGuide:after the fight"});
    frames(130);
    ASSERT_NE(world.scenes().getSceneByName("Battle"), nullptr);
    ASSERT_FALSE(SysDB.eventFlag) << "the field controller let go of the flag as the battle loaded";
    SysDB.BattleResult = 1;
    frames(31);
    EXPECT_EQ(shownText(), "after the fight");
    // Held again: a Z that reads this line on must not start a new talk.
    EXPECT_TRUE(SysDB.eventFlag);
    readOn();
    EXPECT_FALSE(running());
    EXPECT_FALSE(SysDB.eventFlag);
}

TEST_F(ScriptRunning, ARunEndingInABattleItTookTheFlagBackForLetsItGo) {
    talk({"BattleStart:Scenes/Battle:-1:0:0:0"});
    frames(130);
    ASSERT_FALSE(SysDB.eventFlag);
    SysDB.BattleResult = 1;
    frames(31);
    EXPECT_FALSE(running());
    EXPECT_FALSE(SysDB.eventFlag) << "nothing would ever clear it";
}

TEST_F(ScriptRunning, BreakInBlockZeroEndsTheRun) {
    talk({"Break", "A:never"});
    EXPECT_FALSE(running());
    EXPECT_FALSE(SysDB.eventFlag);
    EXPECT_NE(shownText(), "never");
}

TEST_F(ScriptRunning, EmptyBlocksAreSkipped) {
    talk({"", "", "A:here"});
    EXPECT_EQ(shownText(), "here");
}

TEST_F(ScriptRunning, RunsSurviveAHiddenMap) {
    talk({"Wait:20\nGuide:still here"});
    // The wait has to go on counting while the NPC's object is inactive.
    npcObject->setActive(false);
    frames(20);
    EXPECT_EQ(shownText(), "still here");
}

TEST_F(ScriptRunning, TwoRunsShareTheFlagAndTheFirstToEndClearsIt) {
    GameObject* other = world.createObject("Sign2", town);
    auto& second = other->addComponent<MessageNPC>();
    frame();
    talk({"Wait:10"});
    second.message = {"Wait:40"};
    second.main();
    // One frame past the first wait: that run is over, while the second still has most of its 40
    // frames left. The flag is a plain bool with no count of its holders.
    frames(11);
    EXPECT_FALSE(SysDB.eventFlag) << "the first run to end clears the flag";
    EXPECT_EQ(second.runningCount(), 1u);
}

TEST_F(ScriptRunning, StartEventRunsByItselfWhenTheObjectStarts) {
    GameObject* o = world.createObject("Greeter", town);
    // startEvent is filled before the object's first frame, which starts it without any talk.
    o->addComponent<MessageNPC>().startEvent = {"Greeter:いらっしゃい"};
    frame();
    EXPECT_EQ(shownText(), "いらっしゃい");
}

TEST_F(ScriptRunning, ItemsAndMoneyAreGiven) {
    // An item can be given by name or by its index in the item table, as 26 is here; money goes by
    // the name お金 and lands in myDB. The closing 0 asks for no notice.
    talk({"Item:お金:250:0\nItem:きずぐすり:3:0\nItem:26:2:0\nA:done"});
    EXPECT_EQ(myDB.money, 100 + 250);
    EXPECT_EQ(items.ItemDataList[5].Possess, 3);
    EXPECT_EQ(items.ItemDataList[26].Possess, 2);
}

TEST_F(ScriptRunning, EventLineSetsTheFlagAndTheObjectVanishes) {
    talk({"Event:-1"});
    EXPECT_EQ(flags.Event[3], -1);
    // The flag is set within the talk, but the object needs further frames to go.
    frames(2);
    EXPECT_EQ(world.find("Villager"), nullptr);
}

struct BadLine {
    const char* line;
};

class MalformedLines : public ScriptField, public ::testing::WithParamInterface<BadLine> {};

// A known keyword with bad arguments is shown whole, keyword and colons included, rather than
// split into speaker and text, and the run then goes on. The last case below is all digits but too
// large for a 32-bit int.
TEST_P(MalformedLines, AreShownAsMessagesAndReported) {
    const int before = contentErrorCount();
    talk({std::string(GetParam().line) + "\nA:after"});
    EXPECT_TRUE(windowShown());
    EXPECT_EQ(shownText(), GetParam().line);
    EXPECT_GT(contentErrorCount(), before);
    readOn();
    EXPECT_EQ(shownText(), "after");
}

INSTANTIATE_TEST_SUITE_P(Lines, MalformedLines,
                         ::testing::Values(BadLine{"Wait:abc"}, BadLine{"GoTo"}, BadLine{"GoTo:-3"},
                                           BadLine{"Select:Guide:Which?"}, BadLine{"MoveTo:Player:1"},
                                           BadLine{"FlagJump:E:x:2"}, BadLine{"BattleStart:Scenes/Battle:a:b:c:d"},
                                           BadLine{"Item:お金:lots:0"}, BadLine{"Wait:99999999999999"}));

TEST_F(ScriptRunning, AJumpPastTheLastBlockEndsTheRun) {
    talk({"GoTo:9", "A:never"});
    EXPECT_FALSE(running());
}

TEST_F(ScriptRunning, AScriptThatLoopsWithoutWaitingDoesNotFreezeTheGame) {
    const int before = contentErrorCount();
    // Block 0 jumps to itself and never waits, so talk() can return only if a run's work per frame
    // is limited. The run stays alive through the later frames.
    talk({"GoTo:0"});
    frames(3);
    EXPECT_TRUE(running());
    EXPECT_EQ(contentErrorCount(), before + 1) << "reported once, not every frame";
}

TEST_F(ScriptRunning, UnknownKeywordIsAMessage) {
    // Keywords are case sensitive: GoTO is none, so the line is split like speech into speaker and
    // text.
    talk({"GoTO:2"});
    EXPECT_TRUE(windowShown());
    EXPECT_EQ(shownName(), "GoTO");
    EXPECT_EQ(shownText(), "2");
}

TEST_F(ScriptRunning, FileRegisterMarksTheGroup) {
    // Sized by hand so that index 153 exists. The line's 5 is not an index itself: it marks
    // entries 4 and 153 and leaves entry 0 alone.
    monsters.RegistFlag.assign(170, false);
    talk({"FileRegister:5"});
    EXPECT_TRUE(monsters.RegistFlag[153]);
    EXPECT_TRUE(monsters.RegistFlag[4]);
    EXPECT_FALSE(monsters.RegistFlag[0]);
}

}  // namespace

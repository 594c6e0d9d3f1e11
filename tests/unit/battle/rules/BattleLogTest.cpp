#include <gtest/gtest.h>

#include "RuleRoom.h"
#include "battle/BattleLog.h"
#include "battle/rules/HPRules.h"
#include "battle/rules/StateRules.h"

namespace {

// The rules write what they do, in order, with the draws that decided it.
TEST(BattleLog, RulesWriteTheirChangesAndDrawsInOrder) {
    RuleRoom room;
    BattleLog log;
    room.rng.log = &log;
    room.place(7);
    room.trait(7, 34, 5);
    room.script(true, {{25, 1, 100}});
    HPSPcontroll(room.battle, 0, 7, -1000);  // holds on at 1 HP by the trait's draw
    HPSPcontroll(room.battle, 1, 7, 0);      // no change: nothing to say
    HPSPcontroll(room.battle, 1, 7, -30);
    room.place(2);
    Buff(room.battle, 2, 3, 4);
    const std::vector<std::string> want = {
        "net ally 1..100 25",
        "hp 7 -1000 =1 held",
        "sp 7 -30 =70",
    };
    ASSERT_GE(log.lines().size(), want.size() + 1);
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(log.lines()[i], want[i]) << i;
    EXPECT_EQ(log.lines().back(), "state 2 3 4 set =4");
}

TEST(BattleLog, StopsAtItsBoundAndSaysSo) {
    BattleLog log;
    for (size_t i = 0; i < BattleLog::kMaxLines + 5; ++i) log.add("x");
    EXPECT_EQ(log.lines().size(), BattleLog::kMaxLines);
    EXPECT_TRUE(log.truncated());
    log.clear();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(log.truncated());
}

}  // namespace

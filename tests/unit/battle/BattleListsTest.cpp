#include <gtest/gtest.h>

#include "battle/BattleLists.h"
#include "data/ItemDatas.h"
#include "data/SkillDatas.h"

namespace {

SkillDatas skills() {
    SkillDatas d;
    for (int i = 0; i < 20; ++i) d.SkillDataList.push_back({"技" + std::to_string(i), "", i % 3 == 0 ? 0 : i, 0, 0});
    return d;
}

TEST(BattleSkillList, OffersTheFirstTenSkillsOnly) {
    const SkillDatas data = skills();
    const std::vector<int> twelve = {0, 1, 2, 4, 5, 7, 8, 10, 11, 13, 14, 16};
    const ListPage page = skillLines(twelve, data, 100);
    for (size_t i = 0; i < page.size(); ++i) EXPECT_EQ(page[i].label, "技" + std::to_string(twelve[i]));
    EXPECT_EQ(skillCount(twelve), 11);
}

struct CostCase {
    int skill;
    int sp;
    const char* cost;
    bool red;
};

class SkillCost : public ::testing::TestWithParam<CostCase> {};

TEST_P(SkillCost, ShowsDashesForFreeSkillsAndRedWhenSpFallsShort) {
    const CostCase& c = GetParam();
    const ListPage page = skillLines({c.skill}, skills(), c.sp);
    EXPECT_EQ(page[0].cost, c.cost);
    EXPECT_EQ(page[0].red, c.red);
}

INSTANTIATE_TEST_SUITE_P(Table, SkillCost,
                         ::testing::Values(CostCase{3, 0, "---", false}, CostCase{4, 4, "4", false},
                                           CostCase{4, 3, "4", true}, CostCase{5, 0, "5", true}));

TEST(BattleSkillList, EmptyAndUnknownEntriesLeaveTheLineEmpty) {
    const ListPage page = skillLines({0, -1, 999, 2}, skills(), 10);
    EXPECT_EQ(page[0].label, "技0");
    EXPECT_EQ(page[1].label, "");
    EXPECT_EQ(page[2].label, "");
    EXPECT_EQ(page[3].label, "技2");
    EXPECT_EQ(page[4].label, "");
    EXPECT_EQ(skillCount({0, -1, 3}), 1);
}

TEST(BattleItemList, ElevenItemsPageByTen) {
    ItemDatas data;
    for (int i = 0; i < 14; ++i) data.ItemDataList.push_back({"道具" + std::to_string(i), "", 1 + i, 0});
    data.ItemDataList[3].Possess = 0;   // not held
    data.ItemDataList[12].Type = -3;    // a catalyst: not for battle
    data.ItemDataList[13].Type = 3;     // listed, though choosing it does nothing
    const std::vector<int> items = battleItems(data);
    ASSERT_EQ(items.size(), 12u);
    std::vector<int> first11(items.begin(), items.begin() + 11);
    const int count = static_cast<int>(first11.size()) - 1;

    const ListPage page1 = itemLines(first11, 0, data);
    EXPECT_EQ(page1[0].label, "道具0");
    EXPECT_EQ(page1[0].cost, "x1");
    EXPECT_EQ(page1[3].label, "道具4");
    const int right = pageRight(0, count);
    EXPECT_EQ(right, 10);
    const ListPage page2 = itemLines(first11, right, data);
    EXPECT_EQ(page2[0].label, "道具11");
    EXPECT_EQ(page2[0].cost, "x12");
    EXPECT_EQ(page2[1].label, "") << "the 11th item alone on its page";
    EXPECT_EQ(pageRight(right, count), 0) << "Right again returns to the first page";
    EXPECT_EQ(pageLeft(0, count), 10) << "Left from the first page shows the second";
    EXPECT_EQ(pageLeft(10, count), 0);
}

TEST(BattleStatusWindow, HidesAnUnanalysedEnemyAndListsStatesByCounter) {
    BattleDB db;
    db.buffName.resize(40);
    for (size_t k = 0; k < 40; ++k) db.buffName[k] = "状態" + std::to_string(k);
    db.buffName[38] = "ATP";
    db.StatesCor[1] = {3, 7, 120, 80, 30, 12, 0, 0, 0, 0, 0};
    db.monsterBuff[1][12] = 1100;
    db.monsterBuff[1][3] = 2;
    db.monsterBuff[1][38] = 1;
    db.monsterBuff[1][9] = 4;

    const StatusText hidden = statusText(db, 1, false);
    EXPECT_EQ(hidden.chara,
              "Level:  ???\nHP:  ???/???\nSP:  ???/???\n\n▼状態異常▼\n状態12\n状態9\n状態3\nATP\n");
    EXPECT_EQ(hidden.turn, "常時\n残り4ターン\n残り2ターン\n次の攻撃まで\n");
    const StatusText shown = statusText(db, 1, true);
    EXPECT_EQ(shown.chara.substr(0, shown.chara.find("\n\n")), "Level:  7\nHP:  80/120\nSP:  12/30");
}

TEST(BattleStatusWindow, MoreThanTwelveStatesEndWithEtc) {
    BattleDB db;
    db.buffName.assign(40, "x");
    for (size_t k = 0; k < 13; ++k) db.monsterBuff[5][k] = 3;
    const StatusText s = statusText(db, 5, true);
    EXPECT_TRUE(s.chara.ends_with("x\netc."));
    EXPECT_EQ(std::count(s.turn.begin(), s.turn.end(), '\n'), 12);
}

}  // namespace

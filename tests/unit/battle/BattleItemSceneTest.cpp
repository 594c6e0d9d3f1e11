// The turn's item in the real battle scene: what each kind of battle item leaves
// in the battle's data once its effect has played out, and that one is used up.
#include <gtest/gtest.h>

#include <functional>

#include "BattleSceneRoom.h"

namespace {

// The item number does double duty: it picks the stock row and is handed to use() as the item
// played on the target slot. A null before means the case needs no preparation; check is called
// unconditionally and must be set.
struct ItemCase {
    const char* what;
    int item, target;
    std::function<void(SkillScene&)> before;
    std::function<void(SkillScene&)> check;
};

TEST(BattleItemScene, EachKindOfItemLeavesItsMark) {
    const ItemCase cases[] = {
        {"120 HP back", 1, 5, [](SkillScene& b) { b.setHP(5, 100); }, [](SkillScene& b) { EXPECT_EQ(b.hp(5), 220); }},
        {"healing stops at the maximum", 2, 5, [](SkillScene& b) { b.setHP(5, 300); },
         [](SkillScene& b) { EXPECT_EQ(b.hp(5), 500); }},
        {"30 SP back", 3, 6,
         [](SkillScene& b) {
             // States is written directly, so statesCor(6) has to follow to refresh the corrected
             // row, as setHP does. 50 + 30 = 80 stays under the maximum of 100, so the whole gain
             // shows.
             b.battle->BatDB->States[6][kSP] = 50;
             b.battle->statesCor(6);
         },
         [](SkillScene& b) { EXPECT_EQ(b.sp(6), 80); }},
        {"revival at half", 6, 4, [](SkillScene& b) { b.battle->HPSPcontroll(0, 4, -1000); },
         [](SkillScene& b) {
             EXPECT_EQ(b.hp(4), 250);
             EXPECT_FALSE(b.battle->BatDB->death[4]);
             EXPECT_EQ(b.nameColour(4), Color::white()) << "the name is no longer greyed out";
         }},
        {"revival in full", 7, 4, [](SkillScene& b) { b.battle->HPSPcontroll(0, 4, -1000); },
         [](SkillScene& b) { EXPECT_EQ(b.hp(4), 500); }},
        {"a revival item does nothing to the standing", 6, 5, [](SkillScene& b) { b.setHP(5, 100); },
         [](SkillScene& b) { EXPECT_EQ(b.hp(5), 100); }},
        {"citric acid puts out the basic natures, not a permanent one", 42, 5,
         [](SkillScene& b) {
             // 3 is a running counter and must go to 0, while 1100 marks a permanent nature and
             // must come through untouched.
             b.buff(5, 14) = 3;
             b.buff(5, 13) = 1100;
         },
         [](SkillScene& b) {
             EXPECT_EQ(b.buff(5, 14), 0);
             EXPECT_EQ(b.buff(5, 13), 1100);
         }},
        {"baking soda puts out the acidic natures", 43, 7,
         [](SkillScene& b) {
             b.buff(7, 12) = 2;
             b.buff(7, 11) = 2;
         },
         [](SkillScene& b) {
             EXPECT_EQ(b.buff(7, 12), 0);
             EXPECT_EQ(b.buff(7, 11), 0);
         }},
        {"minerals lift every lowered figure", 48, 5,
         [](SkillScene& b) {
             for (int k : {2, 4, 6, 8, 10, 25}) b.buff(5, k) = 3;
         },
         [](SkillScene& b) {
             for (int k : {2, 4, 6, 8, 10, 25}) EXPECT_EQ(b.buff(5, k), 0) << k;
         }},
        {"protein raises attack for five turns", 49, 6, nullptr, [](SkillScene& b) { EXPECT_EQ(b.buff(6, 1), 5); }},
        {"the analysis kit lasts ten", 54, 6, nullptr, [](SkillScene& b) { EXPECT_EQ(b.buff(6, 21), 10); }},
    };
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(c.what);
        SkillScene b;
        ASSERT_NE(b.battle, nullptr);
        // A reference into this scene's own tables, so the count read after the use is the live
        // one. Starting from 2 tells one used up (1) apart from a stock emptied or left alone.
        ItemData& stock = b.db.itemDatas.ItemDataList[static_cast<size_t>(c.item)];
        stock.Possess = 2;
        if (c.before) c.before(b);
        b.use(c.item, c.target);
        c.check(b);
        EXPECT_EQ(stock.Possess, 1) << "one is used up";
        // use() gives up waiting after 2000 frames, so a routine that never finishes shows here as
        // a flag still set.
        EXPECT_FALSE(b.battle->movingFlag);
    }
}

}  // namespace

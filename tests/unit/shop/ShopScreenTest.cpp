/*
 * Plays the shop screen by tapping named objects and reading the texts, item records and money
 * that result. Each test sets money and held items first, then calls openWith, which fills the
 * stock rows, raises the menu flags and opens the scene. A deal has to show up in the item table
 * and in myDB.money, not just on the screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../lab/ScreenFixture.h"

namespace {

struct ShopScreen : ScreenWorld {
    ItemDatas& stock() { return db.shops.at("Stock"); }
    // Fills the stock list as the shop command does: rows naming the table's records.
    void openWith(const std::vector<std::string>& names) {
        auto& list = stock().ItemDataList;
        for (auto& e : list) e = ItemData{};
        // Clears every row's link, so that a row left without a name points at no record.
        stock().tableIndex.assign(list.size(), -1);
        for (size_t r = 0; r < names.size(); ++r)
            for (size_t i = 0; i < db.itemDatas.ItemDataList.size(); ++i)
                if (db.itemDatas.ItemDataList[i].Name == names[r]) {
                    // The row is a copy taken now, which is why tests set Possess before openWith;
                    // the index beside it leads back to the real record. A name not in the table
                    // leaves its row empty.
                    list[r] = db.itemDatas.ItemDataList[i];
                    stock().tableIndex[r] = static_cast<int>(i);
                }
        stock().ShopName = "よろず屋ルミナ";
        // Raised here so that the purchase test can see leaving the shop clear it.
        SysDB.shopFlag = true;
        SysDB.menueFlag = true;
        open("Scenes/Shop");
    }
};

// The count opens at 01, so one Up1 makes two: 2 x 60 = 120 leaves 880 of 1000, and 1 held becomes
// 3. Buying from the second row also shows that the tapped row is the one used.
TEST_F(ShopScreen, APurchaseAddsToTheTablesOwnRecordAndTakesTheMoney) {
    myDB.money = 1000;
    item("リンゲル液").Possess = 1;
    openWith({"生理食塩水", "リンゲル液"});
    EXPECT_EQ(text("goods1"), "リンゲル液");
    EXPECT_EQ(text("goods1/money"), "60G");
    tap("goods1");
    ASSERT_TRUE(shown("ItemBuy"));
    EXPECT_EQ(text("Count"), "0 1");
    tap("Up1");
    EXPECT_EQ(text("Count"), "0 2");
    EXPECT_EQ(text("sumMoney"), "120G");
    tap("Buy");
    EXPECT_FALSE(shown("ItemBuy"));
    EXPECT_EQ(item("リンゲル液").Possess, 3);
    EXPECT_EQ(myDB.money, 880);
    EXPECT_EQ(text("PossessMoney/Possess"), "880G");
    tap("ShopExit");
    frames(3);
    EXPECT_FALSE(isOpen("Shop"));
    EXPECT_FALSE(SysDB.shopFlag);
    EXPECT_EQ(world.scenes().activeScene(), map);
}

TEST_F(ShopScreen, ADealBeyondTheMoneyIsRefusedAndTheWindowStays) {
    myDB.money = 100;
    openWith({"リンゲル液"});
    tap("goods0");
    tap("Up1");  // 2 x 60 > 100
    tap("Buy");
    EXPECT_TRUE(shown("ItemBuy"));
    EXPECT_EQ(item("リンゲル液").Possess, 0);
    EXPECT_EQ(myDB.money, 100);
    tap("NotBuy");
    EXPECT_FALSE(shown("ItemBuy"));
    EXPECT_EQ(myDB.money, 100);
}

TEST_F(ShopScreen, SellingTheLastUnitPaysHalfAndTheRowGoes) {
    myDB.money = 0;
    item("角砂糖").Possess = 1;
    item("はちみつ").Possess = 3;
    item("古い実験ノート").Possess = 1;  // no price: never offered
    // With no names the stock is empty, and the screen offers the player's own items instead, as
    // the 売る label confirms.
    openWith({});
    EXPECT_EQ(text("Buy/Text"), "売る");
    EXPECT_EQ(text("goods0"), "角砂糖");
    EXPECT_EQ(text("goods0/money"), "10G");
    EXPECT_EQ(text("goods1"), "はちみつ");
    EXPECT_EQ(text("goods2"), "");
    tap("goods0");
    tap("Buy");
    EXPECT_EQ(item("角砂糖").Possess, 0);
    EXPECT_EQ(myDB.money, 10);
    EXPECT_EQ(text("goods0"), "はちみつ");
    EXPECT_EQ(text("goods1"), "");
    // Three of four: the count beyond what is held is refused.
    tap("goods0");
    tap("Up1");
    tap("Up1");
    tap("Up1");
    tap("Buy");
    EXPECT_TRUE(shown("ItemBuy"));
    EXPECT_EQ(item("はちみつ").Possess, 3);
    // The refused window keeps its count of 4, so one press down gives 3, all that is held. Three
    // at 60 add 180 to the 10 from the first sale.
    tap("Down1");
    tap("Buy");
    EXPECT_EQ(item("はちみつ").Possess, 0);
    EXPECT_EQ(myDB.money, 10 + 180);
}

}  // namespace

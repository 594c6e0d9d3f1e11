/*
 * Checks the shop's arithmetic with plain values, without a scene or world: the two-digit count,
 * deal totals and limits, page turning and the list of items the player can sell. The count, deal
 * and page tests take rows of numbers from a case struct through GetParam. The selling tests build
 * an item table with item() and table(), let rebuildSellingList fill a stock from it, and then
 * follow tableIndex from a stock row back to the table's record.
 */
#include <gtest/gtest.h>

#include <vector>

#include "shop/ShopRules.h"

namespace {

using ShopRules::Count;

struct CountCase {
    std::vector<int> presses;
    int tens, ones, value;
};

class ShopCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(ShopCount, DigitsWrapWithinZeroToNine) {
    Count c;
    // Presses act in order on one fresh Count, so an empty list checks the opening value.
    for (int b : GetParam().presses) c.press(b);
    EXPECT_EQ(c.tens, GetParam().tens);
    EXPECT_EQ(c.ones, GetParam().ones);
    EXPECT_EQ(c.value(), GetParam().value);
}

// Each digit wraps alone, with no borrow or carry. From 01, two kDown1 presses give 00 and then
// 09, not 99, and kDown10 alone takes the tens from 0 to 9 and leaves the 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShopCount,
    ::testing::Values(CountCase{{}, 0, 1, 1},                                  // opens at 01
                      CountCase{{ShopRules::kDown1}, 0, 0, 0},                 // 00
                      CountCase{{ShopRules::kDown10}, 9, 1, 91},               // 90 + ones
                      CountCase{{ShopRules::kDown1, ShopRules::kDown10}, 9, 0, 90},
                      CountCase{{ShopRules::kDown1, ShopRules::kDown1}, 0, 9, 9},
                      CountCase{{ShopRules::kUp10, ShopRules::kUp10, ShopRules::kUp1}, 2, 2, 22},
                      CountCase{std::vector<int>(10, ShopRules::kUp10), 0, 1, 1},  // ten presses come round
                      CountCase{{ShopRules::kDown10, ShopRules::kUp1, ShopRules::kUp1, ShopRules::kUp1,
                                 ShopRules::kUp1, ShopRules::kUp1, ShopRules::kUp1, ShopRules::kUp1,
                                 ShopRules::kUp1},
                                9, 9, 99},
                      CountCase{{7}, 0, 1, 1}));  // not a digit button

// The name is set because an empty one marks an unused row in the stock lists below.
ItemData item(int money, int possess) {
    ItemData i;
    i.Name = "x";
    i.money = money;
    i.Possess = possess;
    return i;
}

// The total is expected for refused deals too. Selling cases hold a wallet of 0, because money
// does not limit a sale.
struct DealCase {
    int money, possess, count;
    bool selling;
    int wallet;
    int total;
    bool possible;
};

class ShopDeal : public ::testing::TestWithParam<DealCase> {};

TEST_P(ShopDeal, TotalAndLimits) {
    const auto& c = GetParam();
    const ItemData i = item(c.money, c.possess);
    EXPECT_EQ(ShopRules::total(i, c.count, c.selling), c.total);
    EXPECT_EQ(ShopRules::dealPossible(i, c.count, c.selling, c.wallet), c.possible);
}

// Buying needs held plus count below 100 and a total no greater than the wallet. Selling halves
// the unit before multiplying: three at 25 give 3 x 12 = 36, where halving 75 would give 37.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShopDeal,
    ::testing::Values(DealCase{10, 1, 99, false, 10000, 990, false},  // 1 + 99 is not below 100
                      DealCase{10, 1, 98, false, 10000, 980, true},
                      DealCase{10, 0, 99, false, 990, 990, true},     // exactly the money
                      DealCase{10, 0, 99, false, 989, 990, false},
                      DealCase{10, 5, 0, false, 0, 0, true},          // nothing costs nothing
                      DealCase{25, 5, 3, true, 0, 36, true},          // 25 -> 12 a unit, three give 36
                      DealCase{25, 3, 4, true, 0, 48, false},         // more than held
                      DealCase{25, 3, 3, true, 0, 36, true},
                      DealCase{1, 9, 9, true, 0, 0, true}));          // half of 1 is 0

TEST(ShopPrice, SellingPaysHalfTruncated) {
    EXPECT_EQ(ShopRules::unitPrice(item(25, 0), true), 12);
    EXPECT_EQ(ShopRules::unitPrice(item(25, 0), false), 25);
}

struct PageCase {
    int rows, page, step, next;
};

class ShopPages : public ::testing::TestWithParam<PageCase> {};

TEST_P(ShopPages, TurningWrapsAtBothEnds) {
    const auto& c = GetParam();
    EXPECT_EQ(ShopRules::turnPage(c.page, c.step, c.rows), c.next);
}

// Pages count from 0 and hold six rows. Twelve rows fill exactly two pages, so turning on from
// page 1 returns to 0 and not to an empty third page, while thirteen rows open page 2.
INSTANTIATE_TEST_SUITE_P(Cases, ShopPages,
                         ::testing::Values(PageCase{7, 0, 1, 1}, PageCase{7, 1, 1, 0},  // page 1 holds row 7 alone
                                           PageCase{7, 0, -1, 1}, PageCase{12, 1, 1, 0}, PageCase{13, 1, 1, 2},
                                           PageCase{13, 0, -1, 2}, PageCase{12, 0, -1, 1}));

// The order matters, since the tests name records by position: 1 has no price and 2 is not held,
// which leaves 0, 3 and 4 to sell.
ItemDatas table() {
    ItemDatas t;
    t.ItemDataList = {item(10, 2), item(0, 5), item(40, 0), item(25, 1), item(60, 7)};
    t.ItemDataList[0].Name = "a";
    t.ItemDataList[1].Name = "key";
    t.ItemDataList[3].Name = "b";
    t.ItemDataList[4].Name = "c";
    return t;
}

TEST(ShopSelling, ListsHeldPricedItemsAndPointsAtTheirRecords) {
    ItemDatas t = table();
    ItemDatas stock;
    // The rebuild fills rows that already exist, so the length is set first.
    stock.ItemDataList.resize(10);
    EXPECT_EQ(ShopRules::rebuildSellingList(stock, t), 3);
    EXPECT_EQ(ShopRules::leadingRows(stock), 3);
    EXPECT_EQ(stock.tableIndex[0], 0);
    EXPECT_EQ(stock.tableIndex[1], 3);  // the key item (no price) and the unheld one are left out
    EXPECT_EQ(stock.tableIndex[2], 4);
    EXPECT_EQ(stock.ItemDataList[3].Name, "");
    // Selling through a row changes the player's own item.
    ShopRules::record(stock, &t, 1)->Possess -= 1;
    // Row 1 leads to table record 3, which held one unit. Had record() returned a copy, this would
    // still be 1.
    EXPECT_EQ(t.ItemDataList[3].Possess, 0);
    // The last unit sold: its row goes and later rows move up.
    EXPECT_EQ(ShopRules::rebuildSellingList(stock, t), 2);
    EXPECT_EQ(stock.ItemDataList[1].Name, "c");
}

// Three items qualify, but a stock of three rows takes two, so that an empty row still ends the
// list. A stock of no rows must give 0, not -1.
TEST(ShopSelling, ListsNoMoreThanTheStockLengthMinusOne) {
    ItemDatas t = table();
    ItemDatas stock;
    stock.ItemDataList.resize(3);
    EXPECT_EQ(ShopRules::rebuildSellingList(stock, t), 2);
    EXPECT_EQ(stock.ItemDataList[2].Name, "");
    ItemDatas none;
    EXPECT_EQ(ShopRules::rebuildSellingList(none, t), 0);
}

TEST(ShopRecord, ARowWithoutATableRecordIsItsOwnAndOutOfRangeIsNone) {
    ItemDatas t = table();
    ItemDatas stock;
    stock.ItemDataList.resize(2);
    stock.tableIndex = {4, 99};
    // Addresses are compared, since equal contents would not show whose record came back. Index 99
    // lies beyond the table's five records, so row 1 falls back to itself.
    EXPECT_EQ(ShopRules::record(stock, &t, 0), &t.ItemDataList[4]);
    EXPECT_EQ(ShopRules::record(stock, &t, 1), &stock.ItemDataList[1]);  // a bad index is not followed
    EXPECT_EQ(ShopRules::record(stock, &t, 2), nullptr);
    EXPECT_EQ(ShopRules::record(stock, &t, -1), nullptr);
}

}  // namespace

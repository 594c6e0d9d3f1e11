#pragma once

#include "data/ItemDatas.h"

// The shop's arithmetic apart from its scene: rows and pages of the stock list,
// the two-digit count, prices and the limits of a deal.
namespace ShopRules {

constexpr int kRowsPerPage = 6;
// A purchase must leave fewer than this many held.
constexpr int kHeldLimit = 100;

// Button numbers of the count window's digits.
constexpr int kUp1 = 11, kUp10 = 12, kDown1 = 13, kDown10 = 14;

// The count window's two digits, each wrapping within 0-9; it opens at 01.
struct Count {
    int tens = 0;
    int ones = 1;
    int value() const { return ones + 10 * tens; }
    // One of the four digit buttons; other numbers do nothing.
    void press(int button);
};

// What one unit costs in a buying shop or pays in a selling one (half, truncated).
int unitPrice(const ItemData& item, bool selling);
int total(const ItemData& item, int count, bool selling);
// Buying: fewer than 100 held afterwards and money enough; selling: no more than held.
bool dealPossible(const ItemData& item, int count, bool selling, int money);

// The rows of a stock list: its entries before the first with an empty name.
int leadingRows(const ItemDatas& stock);

// The page after a page button (step +1 or -1): past the last row goes to 0,
// before page 0 goes to the last page.
int turnPage(int page, int step, int shopCount);

// A selling shop's list: every item of the table that is held and has a price,
// in table order, then one entry with an empty name. At most the list's length
// minus one items fit. Returns how many were listed.
int rebuildSellingList(ItemDatas& stock, const ItemDatas& table);

// The item a stock row stands for: the item table's own record when the row
// names one, else the row itself (nullptr past the end).
ItemData* record(ItemDatas& stock, ItemDatas* table, int row);

}  // namespace ShopRules

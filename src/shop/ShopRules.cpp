/*
 * Decides what a shop lists, what a deal costs and whether it may happen, holding no state of its
 * own. rebuildSellingList copies items into rows and notes their origin in tableIndex; record
 * follows that note back, so a row's copy serves for display and the table's record for changes.
 * The blank row closing a list is what leadingRows stops at.
 */
#include "shop/ShopRules.h"

namespace ShopRules {

void Count::press(int button) {
    // Adding 10 first matters because the remainder of -1 is negative in C++: 0 down gives 9, and
    // 9 up gives 0.
    auto wrap = [](int d) { return (d + 10) % 10; };
    if (button == kUp1) ones = wrap(ones + 1);
    if (button == kUp10) tens = wrap(tens + 1);
    if (button == kDown1) ones = wrap(ones - 1);
    if (button == kDown10) tens = wrap(tens - 1);
}

int unitPrice(const ItemData& item, bool selling) { return selling ? item.money / 2 : item.money; }

int total(const ItemData& item, int count, bool selling) { return count * unitPrice(item, selling); }

bool dealPossible(const ItemData& item, int count, bool selling, int money) {
    if (selling) return item.Possess >= count;
    // With 95 held, 4 more pass (99) and 5 do not (100).
    return count + item.Possess < kHeldLimit && money >= total(item, count, false);
}

int leadingRows(const ItemDatas& stock) {
    int n = 0;
    while (static_cast<size_t>(n) < stock.ItemDataList.size() && !stock.ItemDataList[static_cast<size_t>(n)].Name.empty())
        ++n;
    return n;
}

int turnPage(int page, int step, int shopCount) {
    page += step;
    // With 13 rows, page 2 turned forward gives 18 >= 13, so 0; page 0 turned back gives 12 / 6 =
    // 2.
    if (page * kRowsPerPage >= shopCount) return 0;
    if (page < 0) return (shopCount - 1) / kRowsPerPage;
    return page;
}

int rebuildSellingList(ItemDatas& stock, const ItemDatas& table) {
    auto& list = stock.ItemDataList;
    stock.tableIndex.assign(list.size(), -1);
    if (list.empty()) return 0;
    size_t n = 0;
    // Stops one short of the end to keep room for the blank row.
    for (size_t i = 0; i < table.ItemDataList.size() && n + 1 < list.size(); ++i) {
        const ItemData& item = table.ItemDataList[i];
        if (item.Possess <= 0 || item.money <= 0) continue;
        list[n] = item;
        stock.tableIndex[n] = static_cast<int>(i);
        ++n;
    }
    list[n] = ItemData{};
    return static_cast<int>(n);
}

ItemData* record(ItemDatas& stock, ItemDatas* table, int row) {
    if (row < 0 || static_cast<size_t>(row) >= stock.ItemDataList.size()) return nullptr;
    const size_t r = static_cast<size_t>(row);
    if (table && r < stock.tableIndex.size()) {
        const int t = stock.tableIndex[r];
        if (t >= 0 && static_cast<size_t>(t) < table->ItemDataList.size()) return &table->ItemDataList[static_cast<size_t>(t)];
    }
    return &stock.ItemDataList[r];
}

}  // namespace ShopRules

/*
 * Checks the item table in two passes: first the items that must sit at particular indexes, then
 * rules that hold for every entry. The first pass skips indexes a short table lacks, because
 * checkItemRules checks the table size separately. Two further items are required by name at any
 * index. The passes are independent, so one wrong entry can be reported by both.
 */
#include <algorithm>

#include "data/lint/ContentFacts.h"
#include "data/lint/ContentRuleSet.h"

namespace {
constexpr std::string_view file = "ItemDatas.json";

// Battle items with an effect: recovery, revival, capture, cures and boosts.
bool hasBattleEffect(size_t id) { return id <= 7 || (id >= 26 && id <= 28) || (id >= 42 && id <= 54); }

// What one index must hold: id is the position in the item table, type and map are the required
// values, and role only words the message.
struct FixedItem {
    size_t id;
    int type;
    bool map;
    std::string_view role;
};
// Add a row when code starts to depend on an item's index; both Type and Map are then enforced.
constexpr FixedItem fixedItems[] = {
    {0, 0, true, "HP recovery"},      {1, 0, true, "HP recovery"},    {2, 0, true, "HP recovery"},
    {3, 0, true, "SP recovery"},      {4, 0, true, "SP recovery"},    {5, 0, true, "SP recovery"},
    {6, 5, true, "revival"},          {7, 5, true, "revival"},        {9, -1, true, "monster repel"},
    {10, -1, true, "monster lure"},   {21, -2, true, "the attack equipment"},
    {26, 0, false, "capture"},        {27, 0, false, "capture"},      {28, 0, false, "capture"},
};

void checkFixedIndexes(const std::vector<ItemData>& items, LintReport& report) {
    for (const FixedItem& f : fixedItems) {
        if (f.id >= items.size()) continue;
        const ItemData& item = items[f.id];
        if (item.Type != f.type)
            report.add(file, at("ItemDataList", f.id, "Type"),
                       "must be " + std::to_string(f.type) + " for " + std::string(f.role) + ", got " +
                           std::to_string(item.Type));
        if (item.Map != f.map)
            report.add(file, at("ItemDataList", f.id, "Map"),
                       std::string("must be ") + (f.map ? "true" : "false") + " for " + std::string(f.role));
    }
    // This range is also part of hasBattleEffect, so Type 0 here passes the battle check in
    // checkEveryItem too.
    for (size_t id = 42; id <= 54 && id < items.size(); ++id)
        if (items[id].Type != 0)
            report.add(file, at("ItemDataList", id, "Type"),
                       "must be 0: the item works in battle on a target, got " + std::to_string(items[id].Type));
    // Position, name and type must all agree: item 30 must be named "電気の素", the catalyst with code
    // 3, and have Type -3.
    for (const auto& c : content::catalysts) {
        const auto id = static_cast<size_t>(c.item);
        if (id >= items.size()) continue;
        if (items[id].Name != c.name)
            report.add(file, at("ItemDataList", id, "Name"),
                       "must be " + inQuotes(c.name) + " (catalyst code " + std::to_string(c.code) + "), got " +
                           inQuotes(items[id].Name));
        if (items[id].Type != content::catalystType)
            report.add(file, at("ItemDataList", id, "Type"), "must be -3: the item is a catalyst");
    }
    // Any negative type will do here; checkEveryItem sets the lower limit of -3.
    if (items.size() > 39 && items[39].Type >= 0)
        report.add(file, at("ItemDataList", 39, "Type"),
                   "must be negative: the story item would be listed and spent in battle");
}

void checkEveryItem(const std::vector<ItemData>& items, LintReport& report) {
    for (size_t i = 0; i < items.size(); ++i) {
        const ItemData& item = items[i];
        if (item.Name.empty())
            report.add(file, at("ItemDataList", i, "Name"), "is empty; scripts and shops find items by name");
        if (item.Name.find(':') != std::string::npos)
            report.add(file, at("ItemDataList", i, "Name"), "contains \":\", which splits script fields");
        // Only a name equal to the whole word is refused; a longer name containing it passes.
        if (item.Name == content::moneyWord)
            report.add(file, at("ItemDataList", i, "Name"),
                       "must not be \"お金\": scripts and chests read that word as money");
        // The branches exclude each other, so an item gets at most one line here. Types -3 to -1
        // pass, 1 to 4 are refused, and 0 or 5 also need a battle effect: item 8 with Type 0 is
        // reported because hasBattleEffect covers 0 to 7, 26 to 28 and 42 to 54.
        if (item.Type < -3 || item.Type > 5)
            report.add(file, at("ItemDataList", i, "Type"), "must be -3 to 5, got " + std::to_string(item.Type));
        else if (item.Type >= 1 && item.Type <= 4)
            report.add(file, at("ItemDataList", i, "Type"),
                       std::to_string(item.Type) + " cannot be used in battle (only 0 and 5 pick a target)");
        else if (item.Type >= 0 && !hasBattleEffect(i))
            report.add(file, at("ItemDataList", i, "Type"),
                       "must be negative: the item has no battle effect but would be listed and spent in battle");
        if (item.money < 0) report.add(file, at("ItemDataList", i, "money"), "is negative");
        if (item.Possess != 0)
            report.add(file, at("ItemDataList", i, "Possess"), "must be 0: held counts are game state");
        // The match is by name, not index, so this also catches a Type -3 item added outside
        // positions 29 to 38.
        if (item.Type == content::catalystType &&
            std::none_of(content::catalysts.begin(), content::catalysts.end(),
                         [&](const content::Catalyst& c) { return c.name == item.Name; }))
            report.add(file, at("ItemDataList", i),
                       inQuotes(item.Name) + " is a catalyst (Type -3) that no recipe code stands for");
        // Only earlier items are compared, and the search stops at the first match. If items 3, 5
        // and 9 share a name, 5 and 9 each get one line and both point to item 3. Empty names are
        // left out, having their own message above.
        for (size_t j = 0; j < i; ++j)
            if (!item.Name.empty() && items[j].Name == item.Name) {
                report.add(file, at("ItemDataList", i, "Name"),
                           inQuotes(item.Name) + " repeats item " + std::to_string(j) +
                               "; scripts and shops would only ever find the first");
                break;
            }
    }
}

// The whole name must match exactly, including any markup tags in it.
bool hasItemNamed(const std::vector<ItemData>& items, std::string_view name) {
    return std::any_of(items.begin(), items.end(), [&](const ItemData& i) { return i.Name == name; });
}
}  // namespace

void checkItemRules(const GameDatabases& db, LintReport& report) {
    const auto& items = db.itemDatas.ItemDataList;
    // The last fixed index is 54, so the table needs at least 55 entries.
    report.atLeast(file, "ItemDataList", items.size(), content::minItems, "item IDs up to 54 are fixed");
    report.atMost(file, "ItemDataList", items.size(), content::maxItems, "the field item list holds 200");
    checkFixedIndexes(items, report);
    checkEveryItem(items, report);
    // These two items are looked up by name, so they may move to another index but not be renamed.
    if (!hasItemNamed(items, content::naviItem))
        report.add(file, "ItemDataList", "has no item named \"ナビゲーション\"; the tutorial texts need it");
    if (!hasItemNamed(items, content::captureItem))
        report.add(file, "ItemDataList", "has no item named \"低級捕集セット\"; the capture gift checks need it");
}

#pragma once

#include <string>
#include <vector>

struct ItemData {
    std::string Name;
    std::string Detail;
    int Possess = 0;
    int Type = 0;
    bool Map = false;
    int money = 0;
};

// The item table uses only the list; a shop's stock also has its title.
struct ItemDatas {
    std::string ShopName;
    std::vector<ItemData> ItemDataList;
    // A shop's stock only, not data: the item-table index each row stands for
    // (-1 none), so a deal changes the table's own record and not the row's copy.
    std::vector<int> tableIndex;
};

#include "battle/BattleLists.h"

#include <algorithm>

#include "data/ItemDatas.h"
#include "data/SkillDatas.h"

ListPage skillLines(const std::vector<int>& skills, const SkillDatas& data, int sp) {
    ListPage page;
    for (size_t i = 0; i < page.size() && i < skills.size(); ++i) {
        const int s = skills[i];
        if (s == -1 || s < 0 || static_cast<size_t>(s) >= data.SkillDataList.size()) continue;
        const SkillData& skill = data.SkillDataList[static_cast<size_t>(s)];
        page[i].label = skill.Name;
        page[i].cost = skill.SP == 0 ? "---" : std::to_string(skill.SP);
        page[i].red = sp < skill.SP;
    }
    return page;
}

int skillCount(const std::vector<int>& skills) {
    return static_cast<int>(std::count_if(skills.begin(), skills.end(), [](int s) { return s != -1; })) - 1;
}

std::vector<int> battleItems(const ItemDatas& data) {
    std::vector<int> items;
    for (size_t i = 0; i < data.ItemDataList.size(); ++i) {
        const ItemData& item = data.ItemDataList[i];
        if (item.Possess > 0 && item.Type >= 0) items.push_back(static_cast<int>(i));
    }
    return items;
}

ListPage itemLines(const std::vector<int>& items, int start, const ItemDatas& data) {
    ListPage page;
    for (int i = 0; i < kListLines; ++i) {
        const int at = start + i;
        if (at < 0 || static_cast<size_t>(at) >= items.size()) continue;
        const ItemData& item = data.ItemDataList[static_cast<size_t>(items[static_cast<size_t>(at)])];
        page[static_cast<size_t>(i)].label = item.Name;
        page[static_cast<size_t>(i)].cost = "x" + std::to_string(item.Possess);
    }
    return page;
}

int pageLeft(int start, int skillCount) {
    const int left = start - kListLines;
    return left < 0 ? skillCount / kListLines * kListLines : left;
}

int pageRight(int start, int skillCount) {
    const int right = start + kListLines;
    return right > skillCount ? 0 : right;
}

StatusText statusText(const BattleDB& db, int a, bool visible) {
    StatusText out;
    const auto& c = db.StatesCor[static_cast<size_t>(a)];
    if (visible) {
        out.chara = "Level:  " + std::to_string(c[1]) + "\nHP:  " + std::to_string(c[3]) + "/" + std::to_string(c[2]) +
                    "\nSP:  " + std::to_string(c[5]) + "/" + std::to_string(c[4]);
    } else {
        out.chara = "Level:  ???\nHP:  ???/???\nSP:  ???/???";
    }
    out.chara += "\n\n▼状態異常▼\n";

    struct Active {
        int counter;
        std::string name;
    };
    std::vector<Active> active;
    for (size_t k = 0; k < BattleDB::buffKinds; ++k) {
        const int counter = db.monsterBuff[static_cast<size_t>(a)][k];
        if (counter <= 0) continue;
        active.push_back({counter, k < db.buffName.size() ? db.buffName[k] : std::string()});
    }
    // Largest counter first; equal counters keep their state order.
    std::stable_sort(active.begin(), active.end(), [](const Active& x, const Active& y) { return x.counter > y.counter; });
    for (size_t i = 0; i < active.size() && i < kStatusStates; ++i) {
        out.chara += active[i].name + "\n";
        if (active[i].name == "ATP")
            out.turn += "次の攻撃まで\n";
        else if (active[i].counter < 1000)
            out.turn += "残り" + std::to_string(active[i].counter) + "ターン\n";
        else
            out.turn += "常時\n";
    }
    if (active.size() > kStatusStates) out.chara += "etc.";
    return out;
}

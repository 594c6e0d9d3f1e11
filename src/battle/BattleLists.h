#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/BattleDB.h"

struct ItemDatas;
struct SkillDatas;

// What the command lists and the status window show, worked out without a scene.

inline constexpr int kListLines = 10;

// One line of the skill or item list: its label and the cost (or count) beside it.
struct ListLine {
    std::string label;
    std::string cost;
    bool red = false;  // a skill that costs more SP than the monster has
};
using ListPage = std::array<ListLine, kListLines>;

// A monster's skill list: its first ten skills (the list never pages), "---" for a
// free skill, the cost in red when the monster's SP falls short.
ListPage skillLines(const std::vector<int>& skills, const SkillDatas& data, int sp);
// The number of entries that are not -1, minus 1.
int skillCount(const std::vector<int>& skills);

// The battle items in ID order: every item held whose Type is 0 or more.
std::vector<int> battleItems(const ItemDatas& data);
// One page of the item list from list position `start`: name and "x" + count.
ListPage itemLines(const std::vector<int>& items, int start, const ItemDatas& data);
// Page starts after "Left" and "Right", for a list of count entries (count - 1 = skillCount).
int pageLeft(int start, int skillCount);
int pageRight(int start, int skillCount);

// The status window's two columns for slot a.
struct StatusText {
    std::string chara;
    std::string turn;
};
inline constexpr int kStatusStates = 12;
StatusText statusText(const BattleDB& db, int a, bool visible);

#pragma once

#include <string>
#include <vector>

// One owned monster. ID 0 or less marks an empty entry.
struct AllyData {
    std::string Name;
    int ID = 0;
    int Level = 0;
    int HP = 0;
    int NowHP = 0;
    int SP = 0;
    int NowSP = 0;
    int Attack = 0;
    int Defence = 0;
    int Magic = 0;
    int MagicDef = 0;
    int Speed = 0;
    int Exp = 0;
    int NextExp = 0;
    int Equip = 0;
    int CharaPt = 0;
    std::vector<int> Skill;
    std::vector<int> SkillUse;
    std::vector<int> Character;
    std::vector<int> Grow = std::vector<int>(7, 0);
    // Scratch for the synthesis screen: the entry's own list index.
    int preNumber = 0;
};

// The owned monsters: entries 0-3 are the party slots, the rest the box.
struct AllyDatas {
    std::vector<AllyData> AllyDataList;
};

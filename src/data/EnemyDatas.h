#pragma once

#include <string>
#include <vector>

// One enemy. The stats are offsets added to the species' base at Level.
struct EnemyData {
    std::string Name;
    int ID = 0;
    int Level = 0;
    int HP = 0;
    int SP = 0;
    int Attack = 0;
    int Defence = 0;
    int Magic = 0;
    int MagicDef = 0;
    int Speed = 0;
    int Money = 0;
    int Exp = 0;
    int Equip = 0;
    std::vector<int> Skill;
    std::vector<int> Character;
    std::vector<int> Item;
    std::vector<int> Rate;
    int GetDiff = 0;
};

struct EnemyDatas {
    std::vector<EnemyData> EnemyDataList;
};

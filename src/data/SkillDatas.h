#pragma once

#include <string>
#include <vector>

struct SkillData {
    std::string Name;
    std::string Detail;
    int SP = 0;
    int Type = 0;
    int Priority = 0;
    int Genre = 0;
    bool Map = false;
    bool Chemi = false;
    // Bits: 1 fire, 2 water, 4 electricity, 8 oxidation, 16 reduction, 32 second oxidation.
    int Attribute = 0;
};

struct SkillDatas {
    std::vector<SkillData> SkillDataList;
};

#pragma once

#include <string>
#include <vector>

// One species. The seven *Grow values give the base stats at level L
// (L x grow + 50 for HP, + 40 for SP, + 30 for the rest).
struct MonsterData {
    std::string Name;
    std::string Formula;
    std::string FileName;
    std::string FileNameMiror;
    std::string Icon;
    std::string Detail;
    std::string howMake;
    int HPGrow = 0;
    int SPGrow = 0;
    int AttackGrow = 0;
    int DefenceGrow = 0;
    int MagicGrow = 0;
    int MagicDefGrow = 0;
    int SpeedGrow = 0;
    int HPMax = 0;
    int SPMax = 0;
    int AttackMax = 0;
    int DefenceMax = 0;
    int MagicMax = 0;
    int MagicDefMax = 0;
    int SpeedMax = 0;
    int Flame = 0;
    int Water = 0;
    int Electrical = 0;
    int Oxidation = 0;
    int Reduction = 0;
    int OxidationP = 0;
    // Position in MonsterFile; computed when a field scene starts, never authored.
    int FileNum = 0;
    std::vector<int> Skill;
    std::vector<int> Character;
};

// The species database and the monster file. A species ID is an index into
// MonsterDataList; 0 or less means no monster.
struct MonsterStates {
    std::vector<MonsterData> MonsterDataList;
    std::vector<int> MonsterFile;
    std::vector<bool> FileFlag;
    std::vector<bool> GetFlag;
    std::vector<bool> RegistFlag;

    // Marks a species as met and/or obtained. Flags are only ever raised here.
    void Resister(int ID, bool File, bool Get);
};

#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "data/AllyDatas.h"
#include "data/BattleDB.h"
#include "data/CharaDatas.h"
#include "data/DataProblems.h"
#include "data/EnemyDatas.h"
#include "data/FlagDatas.h"
#include "data/GeneDatas.h"
#include "data/ItemDatas.h"
#include "data/JumpDatas.h"
#include "data/MonsterStates.h"
#include "data/SaveDatas.h"
#include "data/SkillDatas.h"
#include "data/TutoDatas.h"

// One instance of every database, loaded once at start. The app owns it and
// hands out references, so it must stay where it is once components hold them.
struct GameDatabases {
    MonsterStates monsterStates;
    AllyDatas allyDatas;
    SkillDatas skillDatas;
    ItemDatas itemDatas;
    EnemyDatas enemyDatas;
    GeneDatas geneDatas;
    JumpDatas jumpDatas;
    CharaDatas charaDatas;
    SaveDatas saveDatas;
    FlagDatas flagDatas;
    TutoDatas tutoDatas;
    BattleDB battleDB;
    // Shop stock lists, by the <name> of their file Shop_<name>.json.
    std::map<std::string, ItemDatas, std::less<>> shops;
};

// The folder holding the data files: <dir>/data when it exists (a content
// folder), otherwise <dir> itself.
std::filesystem::path dataFolderIn(const std::filesystem::path& dir);

// Reads every data file, adding each problem found; the databases of files in
// error keep what could be read.
GameDatabases readGameDatabases(const std::filesystem::path& dir, DataProblems& problems);

// The game's start-up load: throws DataError listing every problem.
GameDatabases loadGameDatabases(const std::filesystem::path& dir);

class Services;
// Makes every database reachable from scene files by its type name
// ("AllyDatas"), shops by "Shop_<name>" like their files.
void registerGameDatabases(Services& services, GameDatabases& db);

#pragma once

#include <nlohmann/json.hpp>

#include "data/AllyDatas.h"
#include "data/FlagDatas.h"
#include "data/BattleDB.h"
#include "data/ItemDatas.h"
#include "data/MonsterStates.h"

// State dumps for the headless runner; tests compare them, so every field is
// written by its own name.

// Every SysDB field.
nlohmann::json dumpSysDB();
// {"playerName", "money", "party"}.
nlohmann::json dumpMyDB();
// The occupied entries: [{"index": 0, "ID": 8, "Name": ..., every other field}, ...].
nlohmann::json dumpAllies(const AllyDatas& allies);
// Held items only, item ID (as a string) -> Possess: {"26": 3}.
nlohmann::json dumpItems(const ItemDatas& items);
// {"Event": [...], "Treasure": [...], "Tutorial": [...]}.
nlohmann::json dumpFlags(const FlagDatas& flags);
// The monster file by the positions whose flag is set:
// {"FileFlag": [7], "GetFlag": [7], "RegistFlag": [4, 5, ...]}.
nlohmann::json dumpMonsterFile(const MonsterStates& states);
// The battle's working state by battle slot (0-3 enemies, 4-7 the party), so
// two peers of a duel can be compared: {"turn", "HP": [8], "SP": [8], "death": [8]}.
nlohmann::json dumpBattle(const BattleDB& db);

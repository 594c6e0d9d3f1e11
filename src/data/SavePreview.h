#pragma once

#include <string>

#include "data/MonsterStates.h"
#include "data/SaveDatas.h"
#include "engine/store/KeyValueStore.h"

// The texts of a save window ("OtherData", "MonsterLevel", "MonsterName"),
// read straight from the store so the title can show them before any load.
struct SavePreview {
    std::string otherData;
    std::string monsterLevel;
    std::string monsterName;
};

SavePreview makeSavePreview(const KeyValueStore& store, const SaveDatas& maps, const MonsterStates& species);

// "Level." and the level right-aligned to three places: "Level.  7", "Level.100".
std::string previewLevel(int level);

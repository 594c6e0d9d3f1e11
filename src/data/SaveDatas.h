#pragma once

#include <string>
#include <vector>

// One map scene; its index is the map number.
struct SaveData {
    std::string sceneName;
    std::string spotName;
    // Objects of the map whose positions are saved with the game.
    std::vector<std::string> ObjectName;
};

struct SaveDatas {
    std::vector<SaveData> SaveDataList;
};

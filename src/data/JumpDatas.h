#pragma once

#include <string>
#include <vector>

#include "engine/core/Vec.h"

// One fast-travel destination.
struct JumpData {
    std::string Name;
    // Map scene name without "Scenes/".
    std::string MapName;
    Vec3 position;
    bool movable = false;
};

struct JumpDatas {
    std::vector<JumpData> JumpDataList;
};

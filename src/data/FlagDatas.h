#pragma once

#include <vector>

// Story progress. In every array, -1 removes the scene objects tied to that index.
struct FlagDatas {
    std::vector<int> Event;
    std::vector<int> Treasure;
    std::vector<int> Tutorial;
};

#pragma once

#include <string>
#include <vector>

// One synthesis recipe. Species IDs of 0 or less leave a place empty.
struct GeneData {
    std::string Name;
    int Monster1 = 0;
    int Monster2 = 0;
    int Monster3 = 0;
    int Monster4 = 0;
    // Catalyst; below 1 means none.
    int Item = -1;
    int Result1 = 0;
    int Result2 = 0;
    int Result3 = 0;
    int Result4 = 0;
};

struct GeneDatas {
    std::vector<GeneData> GeneDataList;
};

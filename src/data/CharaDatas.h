#pragma once

#include <cstddef>
#include <string>
#include <vector>

// One trait. Detail[L - 1] describes the trait at level L (1-5).
struct CharaData {
    static constexpr size_t detailLevels = 5;

    std::string Name;
    std::vector<std::string> Detail = std::vector<std::string>(detailLevels);
};

struct CharaDatas {
    std::vector<CharaData> CharaDataList;
};

#pragma once

#include <string_view>

#include "data/SaveDatas.h"

// Index of the first map whose sceneName is `name`, or -1.
inline int mapNumber(const SaveDatas& maps, std::string_view name) {
    for (size_t i = 0; i < maps.SaveDataList.size(); ++i)
        if (maps.SaveDataList[i].sceneName == name) return static_cast<int>(i);
    return -1;
}

#include "data/SysDB.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Random.h"

SysDBState SysDB;

int SysDBState::randomInt(int min, int max) const {
    // max + 1 cannot overflow; at INT_MAX the top value is simply never drawn.
    const auto end = std::min<int64_t>(int64_t{max} + 1, std::numeric_limits<int>::max());
    return Random::global().rangeInt(min, static_cast<int>(end));
}

bool SysDBState::dice(int rate) const { return rate >= randomInt(0, 100); }

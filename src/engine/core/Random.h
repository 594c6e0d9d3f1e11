#pragma once

#include <cstdint>

// The one seedable generator behind every random call of the game. Its own
// algorithm (not <random>'s distributions) so a seed gives the same numbers on
// every standard library.
class Random {
public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }

    void reseed(uint64_t seed);

    // Integer in [min, max); returns min when the range is empty.
    int rangeInt(int min, int max);
    // Float in [0, 1], both ends included.
    float value01();
    // Float in [min, max].
    float rangeFloat(float min, float max);

    uint32_t nextU32();

    // The process-wide generator the game reaches through SysDB and the engine.
    static Random& global();

private:
    uint32_t state_[4] = {};
};

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/Input.h"

// Writes what a player did, frame by frame, as an input script that replays it.
class InputRecorder {
public:
    void record(int64_t frame, const InputState& state);
    // Closes holds still open at `frame` and returns the script, in frame order.
    std::string finish(int64_t frame, uint64_t seed);

private:
    struct Line {
        int64_t frame;
        std::string text;
    };
    std::vector<Line> lines_;
    InputState last_;
    std::array<int64_t, kKeyCount> pressedAt_{};
};

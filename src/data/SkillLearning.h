#pragma once

#include <array>

// A species' k-th skill is learned from the k-th of these levels on; a species
// lists at most this many skills to learn.
inline constexpr std::array<int, 8> kSkillLearnLevels{3, 6, 10, 17, 24, 32, 40, 50};

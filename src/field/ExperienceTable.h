#pragma once

#include <array>

// Experience needed for the next level, by level. Computed once in single
// precision, because saved games and battles were balanced on those exact values.
// Entry 99 is never filled and stays 0.
class ExperienceTable {
public:
    static constexpr int kSize = 100;

    static const ExperienceTable& instance();

    // The value at `level`; 0 outside 0..99.
    int at(int level) const;

private:
    ExperienceTable();
    std::array<int, kSize> values_{};
};

/*
 * Builds the table once, on the first call of instance(), each entry growing from the one before.
 */
#include "field/ExperienceTable.h"

#include <cmath>

ExperienceTable::ExperienceTable() {
    values_[0] = 22;
    for (int n = 0; n <= 97; ++n) {
        const float step = 1.625f / (static_cast<float>(n + 1) * 1.25f + 1.3f) + 1.0f;
        // Rounding down feeds into the next entry: 22 * 1.637 gives 36, then 36 * 1.428 gives 51.
        values_[n + 1] = static_cast<int>(std::floor(step * static_cast<float>(values_[n])));
    }
}

const ExperienceTable& ExperienceTable::instance() {
    static const ExperienceTable table;
    return table;
}

int ExperienceTable::at(int level) const {
    if (level < 0 || level >= kSize) return 0;
    return values_[level];
}

#pragma once

#include <set>

#include "data/GeneDatas.h"

// The lab compares a recipe's materials as a set of species IDs above 0, and
// a catalyst below 1 as none.
inline std::set<int> recipeMaterials(const GeneData& g) {
    std::set<int> out;
    for (int m : {g.Monster1, g.Monster2, g.Monster3, g.Monster4})
        if (m > 0) out.insert(m);
    return out;
}

inline int recipeCatalyst(const GeneData& g) { return g.Item < 1 ? 0 : g.Item; }

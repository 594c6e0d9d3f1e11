/*
 * Decides who can be hit on a side and moves a single-target action onto that list. target sorts
 * the standing slots into three lists and returns the first that is not empty; retarget draws from
 * it only when the chosen slot is not allowed.
 */
#include "battle/rules/TargetRules.h"

#include <algorithm>

namespace {
constexpr int kNoticed = 33, kStinks = 34;
}

std::vector<int> target(const RuleBattle& b, bool ally) {
    const int first = ally ? 4 : 0;
    std::vector<int> noticed, plain, all;
    for (int s = first; s < first + 4; ++s) {
        if (!b.attackable(s)) continue;
        all.push_back(s);
        if (bf(b.db(), s, kNoticed) > 0 && bf(b.db(), s, kStinks) <= 0) noticed.push_back(s);
        if (bf(b.db(), s, kStinks) < 1) plain.push_back(s);
    }
    if (!noticed.empty()) return noticed;
    if (!plain.empty()) return plain;
    return all;
}

int retarget(RuleBattle& b, int p, int t) {
    // Actions on the user's own side keep their target and use no draw.
    if (!battleSlot(t) || !battleSlot(p) || (t < 4) == (p < 4)) return t;
    const std::vector<int> list = target(b, t >= 4);
    if (list.empty() || std::find(list.begin(), list.end(), t) != list.end()) return t;
    const int last = static_cast<int>(list.size()) - 1;
    // A shared-stream draw can land one past its range (or anywhere, from a bad peer).
    const int i = std::clamp(b.rng.RandomInt(0, last, p > 3), 0, last);
    return list[static_cast<size_t>(i)];
}

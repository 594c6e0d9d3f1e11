/*
 * Keeps the monster list and the party marks in step while monsters are moved about, working on
 * nothing but the arguments handed in.
 */
#include "lab/BoxRules.h"

#include <utility>

namespace BoxRules {

int highestOwned(const std::vector<AllyData>& list) {
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
        if (list[static_cast<size_t>(i)].ID > 0) return i;
    return -1;
}

int pageMax(const std::vector<AllyData>& list) {
    // A highest index of 23 gives 19 / 20 + 1 = 1, one page beyond the last filled one; a list
    // without monsters gives -5 / 20 + 1 = 1.
    const int m = highestOwned(list) - kPartySlots;
    return m < 200 ? m / kCellsPerPage + 1 : 10;
}

void swapEntries(std::vector<AllyData>& list, std::array<int, 4>& party, int picked, int pressed) {
    const int n = static_cast<int>(list.size());
    if (picked < 0 || pressed < 0 || picked >= n || pressed >= n) return;
    // s and p are references into the list, so the marks have to be set before the swap exchanges
    // what they show.
    const auto& s = list[static_cast<size_t>(picked)];
    const auto& p = list[static_cast<size_t>(pressed)];
    if (pressed < kPartySlots) party[static_cast<size_t>(pressed)] = s.ID == -1 ? -1 : pressed;
    if (picked < kPartySlots) party[static_cast<size_t>(picked)] = p.ID == -1 ? -1 : picked;
    std::swap(list[static_cast<size_t>(picked)], list[static_cast<size_t>(pressed)]);
}

AllyData emptyEntry() {
    AllyData e;
    e.Name = "";
    e.ID = -1;
    return e;
}

void compact(std::vector<AllyData>& list) {
    size_t gap = kPartySlots;
    while (gap < list.size() && list[gap].ID >= 1) ++gap;
    if (gap >= list.size()) return;
    size_t next = gap;
    for (size_t i = gap; i < list.size(); ++i)
        if (list[i].ID > 0) {
            if (i != next) list[next] = std::move(list[i]);
            ++next;
        }
    // This also resets the entries whose contents were just moved forward.
    for (size_t i = next; i < list.size(); ++i) list[i] = emptyEntry();
}

bool partyEmpty(const std::array<int, 4>& party) {
    for (int p : party)
        if (p != -1) return false;
    return true;
}

}  // namespace BoxRules

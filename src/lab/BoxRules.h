#pragma once

#include <array>
#include <vector>

#include "data/AllyDatas.h"

// The box's rules on the owned-monster list, apart from any scene: entries 0-3
// are the party slots, the rest the box.
namespace BoxRules {

constexpr int kPartySlots = 4;
constexpr int kCellsPerPage = 20;

// The highest list index holding a monster (ID > 0), or -1 when there is none.
int highestOwned(const std::vector<AllyData>& list);

// The last page the box may show: pages 0..result. Ten at most, so the view
// never runs past list index 223.
int pageMax(const std::vector<AllyData>& list);

// Swaps list entries `picked` and `pressed`, first marking the party slots
// among them as filled or empty by what moves in.
void swapEntries(std::vector<AllyData>& list, std::array<int, 4>& party, int picked, int pressed);

// Closes the gaps of the box (from index 4 on) so its monsters sit together in
// their order; the places after them become empty entries. Party slots stay.
void compact(std::vector<AllyData>& list);

// True when no party slot holds a monster (leaving is refused then).
bool partyEmpty(const std::array<int, 4>& party);

// A fresh empty entry, as the box leaves behind.
AllyData emptyEntry();

}  // namespace BoxRules

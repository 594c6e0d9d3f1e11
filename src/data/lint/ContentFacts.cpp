/*
 * Supplies the enemy IDs of the random-encounter zones as compile-time tables. Each zone entry is
 * a view onto one of the arrays, and callers get a view of the zone list, so nothing is copied.
 */
#include "data/lint/ContentFacts.h"

namespace content {
namespace {
// These arrays have static storage, so the spans pointing at them stay valid for the whole run.
constexpr std::array z0{17, 18, 19};
constexpr std::array z1{17, 18, 19, 20};
constexpr std::array z2{17, 18, 19, 20, 21};
constexpr std::array z3{22, 23, 24, 64};
constexpr std::array z4{22, 23, 24, 25, 26, 64};
constexpr std::array z5{27, 28, 29, 63};
constexpr std::array z6{27, 28, 29, 30, 31, 63};
constexpr std::array z7{32, 33, 34, 62};
constexpr std::array z8{32, 33, 34, 35};
constexpr std::array z9{32, 33, 34, 36, 62};
constexpr std::array z10{37, 38, 39, 65};
constexpr std::array z11{37, 38, 39, 40, 41};
constexpr std::array z12{42, 43, 44};
constexpr std::array z13{42, 43, 44, 45, 46};
constexpr std::array z14{47, 48, 49, 50};
constexpr std::array z15{51, 52, 53};
constexpr std::array z16{51, 52, 53, 54, 55};
constexpr std::array z17{58};
constexpr std::array z18{61};

// Each number equals its row's position, 0 to 18. A new zone needs a larger array size as well as
// a row.
constexpr std::array<EncounterZone, 19> zones{{
    {0, z0},   {1, z1},   {2, z2},   {3, z3},   {4, z4},   {5, z5},   {6, z6},
    {7, z7},   {8, z8},   {9, z9},   {10, z10}, {11, z11}, {12, z12}, {13, z13},
    {14, z14}, {15, z15}, {16, z16}, {17, z17}, {18, z18},
}};
}  // namespace

std::span<const EncounterZone> encounterZones() { return zones; }
}  // namespace content

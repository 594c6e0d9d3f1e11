/*
 * Maps a layout number and a position to a zone, a zone to its tables, and tables to a drawn enemy
 * group. The layout functions test their borders in order, so an earlier test takes a point that a
 * later one would also accept. Zone numbers are indexes into kZones, so moving a row there changes
 * what the layouts mean. The draw takes its tables as arguments, knows nothing of zones, and uses
 * the generator in SysDB.
 */
#include "field/EncountZones.h"

#include <algorithm>
#include <vector>

#include "data/SysDB.h"

namespace {
// Enemy IDs and their draw weights per zone.
constexpr int kE0[] = {17, 18, 19};
constexpr int kW0[] = {1, 1, 1};
constexpr int kE1[] = {17, 18, 19, 20};
constexpr int kW1[] = {1, 1, 1, 1};
constexpr int kE2[] = {17, 18, 19, 20, 21};
constexpr int kW2[] = {1, 1, 1, 1, 1};
constexpr int kE3[] = {22, 23, 24, 64};
constexpr int kW3[] = {1, 1, 1, 1};
constexpr int kE4[] = {22, 23, 24, 25, 26, 64};
// The chance is the weight over the sum: enemy 26 comes up 1 time in 26 per member, each of the
// others 5 in 26.
constexpr int kW4[] = {5, 5, 5, 5, 1, 5};
constexpr int kE5[] = {27, 28, 29, 63};
constexpr int kW5[] = {1, 1, 1, 1};
constexpr int kE6[] = {27, 28, 29, 30, 31, 63};
constexpr int kW6[] = {5, 5, 5, 5, 1, 5};
constexpr int kE7[] = {32, 33, 34, 62};
constexpr int kW7[] = {5, 5, 5, 5};
constexpr int kE8[] = {32, 33, 34, 35};
constexpr int kW8[] = {5, 5, 5, 3};
constexpr int kE9[] = {32, 33, 34, 36, 62};
constexpr int kW9[] = {5, 5, 5, 3, 5};
constexpr int kE10[] = {37, 38, 39, 65};
constexpr int kW10[] = {5, 5, 5, 5};
constexpr int kE11[] = {37, 38, 39, 40, 41};
constexpr int kW11[] = {5, 5, 5, 5, 1};
constexpr int kE12[] = {42, 43, 44};
constexpr int kW12[] = {5, 5, 5};
constexpr int kE13[] = {42, 43, 44, 45, 46};
constexpr int kW13[] = {5, 5, 5, 5, 1};
constexpr int kE14[] = {47, 48, 49, 50};
constexpr int kW14[] = {5, 5, 5, 5};
constexpr int kE15[] = {51, 52, 53};
constexpr int kW15[] = {5, 5, 5};
constexpr int kE16[] = {51, 52, 53, 54, 55};
constexpr int kW16[] = {5, 5, 5, 5, 1};
constexpr int kE17[] = {58};
constexpr int kW17[] = {1};
constexpr int kE18[] = {61};
constexpr int kW18[] = {1};

// Zone 8 is fought on background 10; zone 17 waits for story flag 26.
const EncounterZone kZones[kEncounterZoneCount] = {
    {kE0, kW0, {1, 0, 0, 0}},   {kE1, kW1, {2, 8, 5, 0}},   {kE2, kW2, {2, 8, 5, 0}},
    {kE3, kW3, {0, 4, 4, 1}},   {kE4, kW4, {0, 3, 4, 1}},   {kE5, kW5, {0, 3, 4, 1}},
    {kE6, kW6, {0, 3, 4, 1}},   {kE7, kW7, {0, 2, 4, 2}},   {kE8, kW8, {0, 2, 4, 2}, 10},
    {kE9, kW9, {0, 1, 4, 3}},   {kE10, kW10, {0, 1, 4, 4}}, {kE11, kW11, {0, 1, 4, 4}},
    {kE12, kW12, {0, 1, 4, 4}}, {kE13, kW13, {0, 1, 4, 4}}, {kE14, kW14, {0, 1, 4, 4}},
    {kE15, kW15, {0, 1, 4, 4}}, {kE16, kW16, {0, 1, 4, 4}}, {kE17, kW17, {1, 1, 0, 0}, -1, 26},
    {kE18, kW18, {0, 1, 1, 0}},
};

// The slanted border splits the north: at x = 20 it lies at y = 56.278, so y = 60 is zone 0 and y
// = 50 is zone 1. At y = 20 a point with x = -50 fails the second test and falls through to zone
// 2.
int layout0(float x, float y) {
    if (y > 25.0f) return (x < 33.0f && y > 0.3639f * x + 49.0f) ? 0 : 1;
    if (x > -40.0f && y > 8.0f) return 1;
    if (y > -31.0f) return 2;
    return -1;
}

// The corner must be tested first: (-60, -50) lies below the slanted line and would otherwise be
// zone 4.
int layout1(float x, float y) {
    if (x < -50.0f && y < -42.0f) return 17;
    return y > 0.2309f * x - 4.5f ? 3 : 4;
}

// Between x = -98 and x = -64 zone 6 ends at y = -20, while further west it has no southern limit:
// (-80, -30) has no battles, (-100, -30) is zone 6.
int layout2(float x, float y) {
    if (x < -47.0f && y > 36.0f) return 5;
    if (x < -64.0f && y < 34.0f && (x < -98.0f || y > -20.0f)) return 6;
    return -1;
}

int layout3(float x, float y) {
    if (x > -70.0f) return 7;
    return y < 40.0f ? 8 : 9;
}

int layout4(float, float y) {
    if (y < 53.0f) return 10;
    if (y < 100.0f) return 11;
    return -1;
}

// The border between the zones steps at x = -69: at y = 90, x = -60 is still zone 12 but x = -80
// is already zone 13.
int layout5(float x, float y) {
    if (y <= 41.0f) return -1;
    return ((x >= -69.0f && y < 103.0f) || (x < -69.0f && y < 83.0f)) ? 12 : 13;
}

int layout6(float x, float y) { return (x < -29.0f && y < -29.0f) ? 18 : 14; }

// y = 88 itself belongs to zone 16, so no gap opens between the two zones.
int layout7(float, float y) {
    if (y > 6.0f && y < 88.0f) return 15;
    if (y >= 88.0f) return 16;
    return -1;
}
}  // namespace

// The pointer leads into the constant table, so callers may keep it and must not free it.
const EncounterZone* encounterZone(int zone) {
    if (zone < 0 || zone >= kEncounterZoneCount) return nullptr;
    return &kZones[zone];
}

int encounterZoneAt(int mapNum, Vec2 p) {
    switch (mapNum) {
        case 0: return layout0(p.x, p.y);
        case 1: return layout1(p.x, p.y);
        case 2: return layout2(p.x, p.y);
        case 3: return layout3(p.x, p.y);
        case 4: return layout4(p.x, p.y);
        case 5: return layout5(p.x, p.y);
        case 6: return layout6(p.x, p.y);
        case 7: return layout7(p.x, p.y);
        default: return -1;
    }
}

std::optional<std::array<float, 4>> drawEncounterGroup(std::span<const int> ene, std::span<const int> enePar,
                                                       const std::array<int, 4>& numPar) {
    // A table that begins with -1 counts as empty.
    if (ene.empty() || ene.front() == -1) return std::nullopt;
    // The shorter table sets the limit, so an enemy without a weight is never drawn.
    const size_t kinds = std::min(ene.size(), enePar.size());

    std::array<int, 4> sizeSums{};
    int sizeTotal = 0;
    // Running sums, with negative weights counted as 0: {0, 3, 4, 1} becomes 0, 3, 7, 8 with a
    // total of 8.
    for (size_t i = 0; i < numPar.size(); ++i) sizeSums[i] = sizeTotal += std::max(0, numPar[i]);
    int enemyTotal = 0;
    std::vector<int> enemySums(kinds);
    for (size_t i = 0; i < kinds; ++i) enemySums[i] = enemyTotal += std::max(0, enePar[i]);
    // Leaves before the first roll, so the generator does not advance for tables that cannot give
    // a group.
    if (sizeTotal <= 0 || enemyTotal <= 0) return std::nullopt;

    std::array<int, 4> r{-1, -1, -1, -1};
    // The size is the first running sum that reaches the roll. With sums 0, 3, 7, 8 a roll of 3
    // gives two enemies, 4 gives three and 8 gives four; a size of weight 0 adds nothing to its
    // sum and is passed over.
    const int a = SysDB.randomInt(1, sizeTotal);
    int n = 1;
    while (n < 4 && sizeSums[static_cast<size_t>(n - 1)] < a) ++n;
    // Members are drawn independently, so one enemy can fill several slots.
    for (int m = 0; m < n; ++m) {
        // With the weights of zone 4 the sums are 5, 10, 15, 20, 21, 26, and a roll of 21 stops at
        // the fifth entry, enemy 26.
        const int b = SysDB.randomInt(1, enemyTotal);
        size_t k = 0;
        while (k + 1 < kinds && enemySums[k] < b) ++k;
        r[static_cast<size_t>(m)] = ene[k];
    }
    // A lone enemy stands in the second slot, a pair in the second and third.
    auto id = [&r](size_t i) { return static_cast<float>(r[i]); };
    switch (n) {
        case 1: return std::array<float, 4>{-1.0f, id(0), -1.0f, -1.0f};
        case 2: return std::array<float, 4>{-1.0f, id(0), id(1), -1.0f};
        case 3: return std::array<float, 4>{id(0), id(1), id(2), -1.0f};
        default: return std::array<float, 4>{id(0), id(1), id(2), id(3)};
    }
}

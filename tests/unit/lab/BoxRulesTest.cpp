#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "lab/BoxRules.h"

namespace {

// A list of `size` entries holding the given species at the given indices.
std::vector<AllyData> listWith(size_t size, const std::vector<std::pair<int, int>>& at) {
    std::vector<AllyData> list(size, BoxRules::emptyEntry());
    for (auto [index, id] : at) {
        list[static_cast<size_t>(index)].ID = id;
        list[static_cast<size_t>(index)].Name = "m" + std::to_string(id);
    }
    return list;
}

std::vector<int> ids(const std::vector<AllyData>& list) {
    std::vector<int> out;
    for (const auto& a : list) out.push_back(a.ID);
    return out;
}

struct CompactCase {
    std::vector<std::pair<int, int>> before;
    std::vector<int> after;  // IDs of entries 0..11
};

class BoxCompact : public ::testing::TestWithParam<CompactCase> {};

TEST_P(BoxCompact, ClosesTheGapsOfTheBoxAndLeavesThePartyAlone) {
    auto list = listWith(12, GetParam().before);
    BoxRules::compact(list);
    EXPECT_EQ(ids(list), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoxCompact,
    ::testing::Values(
        // Box monsters at 4, 7, 9 end up at 4, 5, 6 in their order.
        CompactCase{{{0, 8}, {4, 5}, {7, 3}, {9, 12}}, {8, -1, -1, -1, 5, 3, 12, -1, -1, -1, -1, -1}},
        // Party gaps stay: slots 0-3 are not compacted.
        CompactCase{{{1, 8}, {3, 2}, {6, 1}}, {-1, 8, -1, 2, 1, -1, -1, -1, -1, -1, -1, -1}},
        // No gap in the box at all: unchanged.
        CompactCase{{{0, 8}, {4, 1}, {5, 2}, {6, 3}, {7, 4}, {8, 5}, {9, 6}, {10, 7}, {11, 9}},
                    {8, -1, -1, -1, 1, 2, 3, 4, 5, 6, 7, 9}},
        // The last place moves into the first gap.
        CompactCase{{{4, 1}, {11, 2}}, {-1, -1, -1, -1, 1, 2, -1, -1, -1, -1, -1, -1}},
        // An ID of 0 counts as a gap too.
        CompactCase{{{4, 0}, {5, 7}}, {-1, -1, -1, -1, 7, -1, -1, -1, -1, -1, -1, -1}}));

TEST(BoxCompactNames, MovedMonstersKeepTheirRecordsAndGapsBecomeEmpty) {
    auto list = listWith(10, {{4, 5}, {7, 3}, {9, 12}});
    list[9].Level = 17;
    BoxRules::compact(list);
    EXPECT_EQ(list[6].Name, "m12");
    EXPECT_EQ(list[6].Level, 17);
    EXPECT_EQ(list[9].Name, "");
    EXPECT_EQ(list[9].ID, -1);
}

struct PageCase {
    int highest;  // -1: nothing owned
    int pageMax;
};

class BoxPages : public ::testing::TestWithParam<PageCase> {};

TEST_P(BoxPages, PageMaxFollowsTheHighestOwnedIndex) {
    std::vector<std::pair<int, int>> at;
    if (GetParam().highest >= 0) at.push_back({GetParam().highest, 1});
    EXPECT_EQ(BoxRules::pageMax(listWith(400, at)), GetParam().pageMax);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoxPages,
                         ::testing::Values(PageCase{10, 1},   // pages 0 and 1; page 1 is empty
                                           PageCase{-1, 1}, PageCase{2, 1}, PageCase{23, 1},
                                           PageCase{24, 2}, PageCase{203, 10}, PageCase{204, 10},
                                           PageCase{399, 10}));

struct SwapCase {
    std::vector<std::pair<int, int>> before;
    std::array<int, 4> partyBefore;
    int picked, pressed;
    std::vector<int> after;
    std::array<int, 4> partyAfter;
};

class BoxSwap : public ::testing::TestWithParam<SwapCase> {};

TEST_P(BoxSwap, SwapsAndMarksThePartySlots) {
    const auto& c = GetParam();
    auto list = listWith(6, c.before);
    auto party = c.partyBefore;
    BoxRules::swapEntries(list, party, c.picked, c.pressed);
    EXPECT_EQ(ids(list), c.after);
    EXPECT_EQ(party, c.partyAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoxSwap,
    ::testing::Values(
        // A party monster onto an empty box cell empties its slot.
        SwapCase{{{0, 8}, {1, 2}}, {0, 1, -1, -1}, 1, 5, {8, -1, -1, -1, -1, 2}, {0, -1, -1, -1}},
        // A box monster into an empty party slot fills it.
        SwapCase{{{0, 8}, {4, 3}}, {0, -1, -1, -1}, 4, 2, {8, -1, 3, -1, -1, -1}, {0, -1, 2, -1}},
        // Party with box: both stay filled.
        SwapCase{{{0, 8}, {4, 3}}, {0, -1, -1, -1}, 0, 4, {3, -1, -1, -1, 8, -1}, {0, -1, -1, -1}},
        // Two party slots trade places.
        SwapCase{{{0, 8}, {1, 2}}, {0, 1, -1, -1}, 0, 3, {-1, 2, -1, 8, -1, -1}, {-1, 1, -1, 3}},
        // The picked cell pressed again swaps with itself.
        SwapCase{{{0, 8}}, {0, -1, -1, -1}, 0, 0, {8, -1, -1, -1, -1, -1}, {0, -1, -1, -1}}));

TEST(BoxParty, EmptyOnlyWhenNoSlotIsFilled) {
    EXPECT_TRUE(BoxRules::partyEmpty({-1, -1, -1, -1}));
    EXPECT_FALSE(BoxRules::partyEmpty({-1, -1, -1, 3}));
}

}  // namespace

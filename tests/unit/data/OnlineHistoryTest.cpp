/*
 * Pushes entries into an in-memory store and checks the resulting keys: History0 holds the newest,
 * older entries move up one number, ten at most remain, and keys outside the history stay as they
 * were.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/OnlineHistory.h"
#include "engine/store/MemoryStore.h"

namespace {

TEST(OnlineHistory, NewestGoesFirstAndTheEleventhFallsOff) {
    MemoryStore store;
    for (int i = 0; i < 11; ++i) pushOnlineHistory(store, "day" + std::to_string(i) + "_相手_勝ち");
    const auto entries = readOnlineHistory(store);
    EXPECT_EQ(entries[0], "day10_相手_勝ち");
    // Pushing day0 to day10 leaves day1 at index 9; day0 would need History10, which must not
    // exist.
    EXPECT_EQ(entries[9], "day1_相手_勝ち");
    EXPECT_FALSE(store.hasKey("History10"));
}

TEST(OnlineHistory, ShiftsOnlyTheEntriesThatExist) {
    MemoryStore store;
    pushOnlineHistory(store, "a_b_c");
    pushOnlineHistory(store, "d_e_f");
    EXPECT_EQ(store.getString("History0"), "d_e_f");
    EXPECT_EQ(store.getString("History1"), "a_b_c");
    EXPECT_FALSE(store.hasKey("History2"));
}

TEST(OnlineHistory, LeavesTheSaveSlotKeysAlone) {
    MemoryStore store;
    store.setString("name", "ナギ");
    store.setInt("money", 500);
    pushOnlineHistory(store, "a_b_c");
    EXPECT_EQ(store.getString("name"), "ナギ");
    EXPECT_EQ(store.getInt("money"), 500);
}

}  // namespace

/*
 * Checks the helper rules around an online match: party rank, room name entry, match history and
 * the countdown text. They are called directly with plain values, so no connection or screen is
 * involved. History appears from both ends, as historyEntry joins three parts with underscores and
 * historyColumns splits them again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/NetRules.h"

namespace {

// Species 0 keeps its defaults, species 1 has the same cap for every stat, and species 2 is a copy
// with no speed cap, to exercise the zero divisor.
MonsterStates speciesWithCaps(int cap) {
    MonsterStates s;
    s.MonsterDataList.resize(3);
    MonsterData& m = s.MonsterDataList[1];
    m.HPMax = m.SPMax = m.AttackMax = m.DefenceMax = m.MagicMax = m.MagicDefMax = m.SpeedMax = cap;
    s.MonsterDataList[2] = m;
    s.MonsterDataList[2].SpeedMax = 0;  // a cap of 0 counts as 1
    return s;
}

AllyData ally(int id, int stat) {
    AllyData a;
    a.ID = id;
    a.HP = a.SP = a.Attack = a.Defence = a.Magic = a.MagicDef = a.Speed = stat;
    return a;
}

struct RankCase {
    const char* what;
    // party holds indexes into this list, not species numbers.
    std::vector<AllyData> list;
    std::array<int, 4> party;
    int rank;
};

TEST(PartyRank, FromStatsAgainstCaps) {
    const MonsterStates species = speciesWithCaps(500);
    // Ranks run from 1 to 5 and step up on reaching a fifth of the caps: 99 of 500 is still 1, 100
    // is 2. A full 500 gives 5, as does ten times the cap. An empty party or an unknown species
    // stays at 1 rather than dropping to 0.
    const RankCase cases[] = {
        {"level-1 party of low stats", {ally(1, 10), ally(1, 12), ally(1, 9), ally(1, 11)}, {0, 1, 2, 3}, 1},
        {"one monster at every cap", {ally(1, 500)}, {0, -1, -1, -1}, 5},
        {"empty party", {}, {-1, -1, -1, -1}, 1},
        {"slot marked empty is not counted", {ally(1, 500)}, {-1, -1, -1, -1}, 1},
        {"a zero cap is taken as one", {ally(2, 1)}, {0, -1, -1, -1}, 1},
        {"just under a fifth of the caps", {ally(1, 99)}, {0, -1, -1, -1}, 1},
        {"a fifth of the caps", {ally(1, 100)}, {0, -1, -1, -1}, 2},
        {"unknown species counts nothing", {ally(9, 500)}, {0, -1, -1, -1}, 1},
        {"four monsters far over the caps stay at five", {ally(1, 5000), ally(1, 5000), ally(1, 5000), ally(1, 5000)},
         {0, 1, 2, 3}, 5},
    };
    for (const auto& c : cases) EXPECT_EQ(NetRules::partyRank(5, c.list, c.party, species), c.rank) << c.what;
}

// Keys 0-21 are A to V. The 22nd press reports Full and leaves the name as it was, so V is missing
// from the result.
TEST(RoomKeyboard, TwentyTwoLettersMakeTwentyOne) {
    std::string name;
    int typed = 0, full = 0;
    for (int i = 0; i < 22; ++i) {
        const auto r = NetRules::roomKey(name, i % 26);
        typed += r == NetRules::KeyResult::Typed;
        full += r == NetRules::KeyResult::Full;
    }
    EXPECT_EQ(name.size(), 21u);
    EXPECT_EQ(typed, 21);
    EXPECT_EQ(full, 1);
    EXPECT_EQ(name, "ABCDEFGHIJKLMNOPQRSTU");
}

TEST(RoomKeyboard, Keys) {
    using R = NetRules::KeyResult;
    // Keys 0-25 are letters, 26-35 digits, 36 accepts, 37 erases and 38 cancels, emptying the
    // name. Accepting needs at least one character, whereas erasing an empty name still reports
    // Erased.
    struct Case {
        std::string before;
        int key;
        R result;
        std::string after;
    } cases[] = {
        {"", 0, R::Typed, "A"},        {"", 25, R::Typed, "Z"},          {"A", 26, R::Typed, "A0"},
        {"A", 35, R::Typed, "A9"},     {"", 36, R::Refused, ""},         {"AB", 36, R::Accepted, "AB"},
        {"AB", 37, R::Erased, "A"},    {"", 37, R::Erased, ""},          {"AB", 38, R::Cancelled, ""},
        {"", 39, R::Refused, ""},      {"", -1, R::Refused, ""},
    };
    for (auto& c : cases) {
        std::string name = c.before;
        EXPECT_EQ(NetRules::roomKey(name, c.key), c.result) << c.before << " key " << c.key;
        EXPECT_EQ(name, c.after) << c.before << " key " << c.key;
    }
}

TEST(History, OnlyEntriesOfThreePartsAreListed) {
    const std::vector<std::string> entries = {
        "2026/ 1/ 5 09:07_ALICE_勝利", "no separators", "a_b", "a_b_c_d", "", "2026/12/24 16:22_BOB_敗北", "__",
    };
    // Two separators are required, no more and no fewer. "__" qualifies with three empty parts,
    // which is why each column ends in a blank line; the columns stay level row by row.
    const auto c = NetRules::historyColumns(entries);
    EXPECT_EQ(c.date, "2026/ 1/ 5 09:07\n2026/12/24 16:22\n\n");
    EXPECT_EQ(c.name, "ALICE\nBOB\n\n");
    EXPECT_EQ(c.result, "勝利\n敗北\n\n");
}

// Seconds are padded to two places with a space, so 9 takes as much room as 10.
TEST(Countdown, TextsFromThirtyToZero) {
    const std::pair<int, const char*> cases[] = {
        {30, "残り30秒"}, {10, "残り10秒"}, {9, "残り 9秒"}, {1, "残り 1秒"}, {0, "残り 0秒"}};
    for (auto [s, text] : cases) EXPECT_EQ(NetRules::countdownText(s), text) << s;
}

TEST(HistoryEntry, DateAndStandIns) {
    // Month and day are padded with spaces, but hours and minutes with zeros.
    EXPECT_EQ(NetRules::dateText(2026, 1, 5, 9, 7), "2026/ 1/ 5 09:07");
    EXPECT_EQ(NetRules::dateText(2026, 12, 24, 16, 22), "2026/12/24 16:22");
    EXPECT_EQ(NetRules::dateText(2026, 10, 9, 0, 0), "2026/10/ 9 00:00");
    EXPECT_EQ(NetRules::historyEntry("D", "BOB", "勝利"), "D_BOB_勝利");
    // Without an opponent's name the result passed in is dropped too, and "--" takes its place.
    EXPECT_EQ(NetRules::historyEntry("D", "", "勝利"), "D_(接続切れ)_--");
}

}  // namespace

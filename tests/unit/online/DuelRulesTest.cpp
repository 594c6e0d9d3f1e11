/*
 * Pins three rules of an online duel: which slots get skill 0 when no command was given, what the
 * winner is told, and how the opponent's targets are turned round. The rules are free functions,
 * so each test feeds a table of inputs straight in. Only the timeout test needs a BattleDB, which
 * it builds anew for each case.
 */
#include <gtest/gtest.h>

#include "battle/BattleOnlineRules.h"

namespace {

// A battle where slot s stands with `hp` left (0 = down) and has command `skill`.
struct Slot {
    // Kept apart from hp because a slot may hold HP without a figure; the empty-slot case uses 10
    // HP to show that the flag alone rules it out.
    bool figure;
    int hp;
    // -1 means no command yet and is the one value that gets replaced; -2 is a guard and counts as
    // a command.
    int skill;
};

TEST(DuelTimeout, UncommandedStandingMonstersUseSkillZero) {
    struct Case {
        const char* what;
        std::array<Slot, 4> party;  // battle slots 4-7
        std::array<int, 4> skills;  // afterwards
    } cases[] = {
        {"slot 4 without a command", {{{true, 10, -1}, {true, 10, 3}, {true, 10, 5}, {true, 10, 2}}}, {0, 3, 5, 2}},
        {"slot 7 without a command", {{{true, 10, 4}, {true, 10, 3}, {true, 10, 5}, {true, 10, -1}}}, {4, 3, 5, 0}},
        {"all of them", {{{true, 1, -1}, {true, 1, -1}, {true, 1, -1}, {true, 1, -1}}}, {0, 0, 0, 0}},
        {"a fallen monster is left alone", {{{true, 0, -1}, {true, 10, -1}, {false, 0, -1}, {false, 0, -1}}}, {-1, 0, -1, -1}},
        {"an empty slot is left alone", {{{false, 10, -1}, {true, 10, 1}, {false, 0, -1}, {false, 0, -1}}}, {-1, 1, -1, -1}},
        {"a guard (-2) stays", {{{true, 10, -2}, {true, 10, -1}, {false, 0, -1}, {false, 0, -1}}}, {-2, 0, -1, -1}},
    };
    for (const auto& c : cases) {
        BattleDB db;
        FigureSet figure{};
        for (int k = 0; k < 4; ++k) {
            const auto s = static_cast<size_t>(k + 4);
            figure[s] = c.party[static_cast<size_t>(k)].figure;
            db.States[s][kHP] = db.StatesCor[s][kHP] = c.party[static_cast<size_t>(k)].hp;
            db.behavior[s] = {-1, c.party[static_cast<size_t>(k)].skill};
        }
        // Slot 0 stands, has HP and lacks a command, so it would qualify for skill 0 if the rule
        // looked beyond slots 4-7.
        db.behavior[0] = {-1, -1};
        figure[0] = true;
        db.StatesCor[0][kHP] = 5;
        commitUncommanded(db, figure);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(db.behavior[static_cast<size_t>(k + 4)][1], c.skills[static_cast<size_t>(k)]) << c.what << " slot " << k + 4;
        EXPECT_EQ(db.behavior[0][1], -1) << c.what << ": the enemy side is the opponent's to command";
    }
}

// Leaving the room outranks giving up: with both flags set the text, result and missing fanfare
// are those of a lost connection.
TEST(DuelWin, MessagesAndResults) {
    struct Case {
        bool leftRoom, gaveUp;
        const char* text;
        const char* result;
        bool fanfare;
    } cases[] = {
        {false, false, "ミズキに勝利した！", "勝利", true},
        {false, true, "相手の降参により\nミズキに勝利した！", "勝利", true},
        {true, false, "相手の通信が切断されました\n対戦を終了します", "接続切", false},
        {true, true, "相手の通信が切断されました\n対戦を終了します", "接続切", false},
    };
    for (const auto& c : cases) {
        const OnlineWin w = onlineWin(c.leftRoom, c.gaveUp, "ミズキ");
        EXPECT_EQ(w.text, c.text) << c.leftRoom << c.gaveUp;
        EXPECT_EQ(w.result, c.result) << c.leftRoom << c.gaveUp;
        EXPECT_EQ(w.fanfare, c.fanfare) << c.leftRoom << c.gaveUp;
    }
}

// Targets 0-3 and 4-7 swap by four, so {7, 9} becomes {3, 9}. Negative targets and the skill
// number pass unchanged.
TEST(DuelCommands, TheOpponentsTargetsAreMirrored) {
    const std::pair<std::array<int, 2>, std::array<int, 2>> cases[] = {
        {{0, 3}, {4, 3}}, {{3, 0}, {7, 0}}, {{4, 1}, {0, 1}}, {{7, 9}, {3, 9}}, {{-1, 2}, {-1, 2}}, {{-2, -2}, {-2, -2}},
    };
    for (auto [in, out] : cases) EXPECT_EQ(mirroredCommand(in), out) << in[0];
}

}  // namespace

/*
 * Fills in missing commands, words the winner's message and translates a duel command between the
 * two peers' slot numbering.
 */
#include "battle/BattleOnlineRules.h"

void commitUncommanded(BattleDB& db, const FigureSet& figure) {
    for (int s = 4; s < 8; ++s) {
        auto& behavior = db.behavior[static_cast<size_t>(s)];
        if (behavior[1] == -1 && Attackable(db, figure, s)) behavior[1] = 0;
    }
}

OnlineWin onlineWin(bool leftRoom, bool opponentGaveUp, const std::string& opponent) {
    if (leftRoom) return {"相手の通信が切断されました\n対戦を終了します", "接続切", false};
    return {(opponentGaveUp ? "相手の降参により\n" : "") + opponent + "に勝利した！", "勝利", true};
}

// Target 5 becomes 1 and 2 becomes 6; a negative target and command[1] pass through unchanged.
std::array<int, 2> mirroredCommand(std::array<int, 2> command) {
    if (command[0] >= 0) command[0] = (command[0] + 4) % 8;
    return command;
}

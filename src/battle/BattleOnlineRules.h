#pragma once

#include <string>

#include "battle/BattleRules.h"

// The duel's rules that need no scene.

// When the countdown runs out: every party slot 4-7 without a command whose
// monster stands and can be attacked uses skill 0.
void commitUncommanded(BattleDB& db, const FigureSet& figure);

// The victory message of a duel and the history result it stands for.
struct OnlineWin {
    std::string text;
    std::string result;
    bool fanfare = true;  // the victory sound; not for a lost connection
};
OnlineWin onlineWin(bool leftRoom, bool opponentGaveUp, const std::string& opponent);

// The opponent's command for its own party slot, seen from this side: a target
// slot t >= 0 is on the other half of the field, (t + 4) mod 8.
std::array<int, 2> mirroredCommand(std::array<int, 2> command);

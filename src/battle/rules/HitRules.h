#pragma once

#include <string>
#include <vector>

#include "battle/rules/RuleBattle.h"
#include "battle/rules/StateRules.h"

// Whether an attack lands, and what the defender's traits do back when it does.

// The hit chance after "回避UP" on the target and "命中DOWN" on the user (u -1: no
// user); a chance of 100 or more is never reduced.
int hitChance(const BattleDB& db, int u, int m, int hit);
// Draws the hit for the user's side.
bool rollHit(RuleBattle& b, int u, int m, int hit);

// One thing the defender's traits make happen after a hit, `delay` frames later.
struct Reaction {
    enum class Kind {
        StrikeBack,    // `to` takes `value` as mode-0 damage, with effect `effect` (-1: none)
        NatureLost,    // `to` lost nature `state`: pop-up `popup`, sound 32
        StateGained,   // `to` gained `state`: pop-up `popup`, sound `sound`; `buff` says whether it stuck
    };
    Kind kind = Kind::StrikeBack;
    int to = -1;
    int delay = 0;
    int value = 0;
    int effect = -1;
    int state = -1;
    int sound = -1;
    std::string popup;
    BuffOutcome buff;
};

// The reactions of defender m to a landed hit from user u: the counters (when the
// attack allows them), then the water reactions. States are set as they are
// decided; damage values are computed in draw order for the controller to apply.
std::vector<Reaction> hitReactions(RuleBattle& b, int u, int m, int attri, bool counter);

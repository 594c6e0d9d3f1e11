#pragma once

#include "battle/rules/RuleBattle.h"
#include "battle/rules/StateRules.h"

// The checks a skill passes before it acts, and the few skills whose outcome is a
// rule of its own rather than presentation.

// The user's SP falls short of the cost: "SP不足".
bool spShort(const BattleDB& db, int p, int cost);
// How many of the skill's fire, water and electricity bits are sealed on the user;
// each fails with "失敗" after a 50-frame wait.
int sealedBits(const BattleDB& db, int p, int attribute);
// Skill 100 while the user is a cation, or 101 while an anion: "失敗".
bool ionFails(const BattleDB& db, int p, int skill);
// Skill 100 or 101's damage d, half as much again when the user holds the other ion.
int ionDamage(const BattleDB& db, int p, int skill, int d);

// Skill 45 on t: pressure builds by 2, and at 4 it turns supercritical.
struct PressureOutcome {
    bool supercritical = false;  // wait 30 frames, sound 19, pop-up "超臨界流体"
    BuffOutcome buff;            // the supercritical state being set
};
PressureOutcome pressure(RuleBattle& b, int t);

// The normal attack's trait 42 after a hit: a draw for the user's side, and (5L + 15) %
// to inflict "放射性崩壊" while the target still stands. The caller sets the state.
bool decayStrikes(RuleBattle& b, int p, int t);

// Skill 9 on t: a fallen target heals (magic 100, defences ignored) and stands
// again; fallen or not, it gives up its action this turn.
struct ReviveOutcome {
    bool stood = false;  // its figure fades back in, its name turns black
    int healed = 0;
};
ReviveOutcome revive(RuleBattle& b, int p, int t);

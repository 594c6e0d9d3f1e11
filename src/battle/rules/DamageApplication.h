#pragma once

#include "battle/rules/HPRules.h"
#include "battle/rules/RuleBattle.h"

// What a damage application does to the numbers, apart from its pop-up: the mode
// it really takes ("無敵" and "ガラス" cancel plain damage, a miss shows "Miss",
// negative damage heals) and the HP or SP change of that mode.

// Application modes.
enum DamageMode {
    kModePopup = -1,
    kModeDamage = 0,
    kModeMiss = 1,
    kModeNoDamage = 2,
    kModeHeal = 3,
    kModeSP = 4,
    kModeSidestep = 5,
    kModeDecay = 6,  // damage that passes "無敵" and "ガラス"
    kModeInvincible = 7,
    kModeGlass = 8,
    kModeVoid = 9,
};

struct Application {
    int mode = kModeDamage;
    int value = 0;
    bool changed = false;   // HP or SP was changed
    HPSPChange change;      // that change
    bool shake = false;     // the figure rocks (damage landed)
    bool glassBroke = false;
};

// The mode value v of `mode` really takes on slot m.
Application applicationMode(const BattleDB& db, int m, int value, int mode, bool hit);

// Takes that mode and applies it: HP down or up, SP up, "ガラス" broken.
Application applyDamage(RuleBattle& b, int m, int value, int mode, bool hit);

#pragma once

#include "battle/rules/RuleBattle.h"

// The one place where a battler's HP or SP changes, as a rule: holding on at 1 HP
// ("耐久", trait 34), the fall, and the cap at the maximum. The controller shows the
// result (bars, the endurance pop-up, the fading figure).

struct HPSPChange {
    int value = 0;        // the new HP or SP
    int max = 0;
    bool heldOn = false;  // a fatal loss left it at 1 HP: run the endurance cue
    bool fell = false;    // it went down with this change
};

// mode 0 HP, 1 SP; change is added to the current value of slot num.
HPSPChange HPSPcontroll(RuleBattle& b, int mode, int num, int change);

// What `endurance` shows on the battler that held on.
inline constexpr int kEnduranceDelay = 30;
inline constexpr int kEnduranceSound = 59;
inline constexpr const char* kEndurancePopup = "耐久";

#pragma once

#include "battle/rules/RuleBattle.h"

// A whole action at once, with nothing shown: the checks (SP, seals, ions), the
// target check and the effect of the skill ID from the effect table, with every
// hit, reaction and state applied as soon as it is decided. The simulator plays
// battles with it; the battle scene shows the same steps with their waits.

enum class ActionResult { Done, Failed, Nothing };

ActionResult resolveSkill(RuleBattle& b, int p, int t, int s);

// One damage application landing at once: a battler already down takes no change.
void landDamage(RuleBattle& b, int m, int value, int mode, bool hit);

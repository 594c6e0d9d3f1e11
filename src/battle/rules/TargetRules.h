#pragma once

#include <vector>

#include "battle/rules/RuleBattle.h"

// Who an attack from the other side may hit on one side (ally: the player's slots
// 4-7): those drawing attacks ("注目") unless they also repel them; else all but the
// repelling ("異臭"); else everyone standing.
std::vector<int> target(const RuleBattle& b, bool ally);

// The target a single action on the other side really goes to: t itself when the
// side's list allows it, else a random member of that list (drawn for p's side).
int retarget(RuleBattle& b, int p, int t);

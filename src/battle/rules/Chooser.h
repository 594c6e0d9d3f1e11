#pragma once

#include <vector>

#include "battle/rules/RuleBattle.h"

// The automatic choice of skill and target: a score per known skill, the best one
// taken, then a weight per possible target, the heaviest taken. The random factors
// are shared draws, so both peers of a duel choose alike.

// The skills battler `num` knows, up to the first negative entry.
std::vector<int> skillList(const RuleBattle& b, int num);

// The score of skill s for battler num, 0 or more; 0 when it cannot pay for it.
float skillAssessment(RuleBattle& b, int num, int s);

// The best-scoring skill; the normal attack (0) when nothing scores. With `all`
// false (chosen when the battler acts) priority skills are left out.
int AutoBattle(RuleBattle& b, int num, bool all);

// The target slot for battler num using skill s; -1 when nobody can be chosen.
int skillTarget(RuleBattle& b, int num, int s);

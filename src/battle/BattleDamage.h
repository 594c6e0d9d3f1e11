#pragma once

#include "battle/BattleRules.h"

// The figures a damage computation starts from: the attacker's attack and magic,
// the defender's defences, both sides' state counters and the defender's species
// affinities.
struct DamageInputs {
    int A = 0, M = 0, D = 0, MD = 0;
    std::array<int, BattleDB::buffKinds> attackerBuff{};
    std::array<int, BattleDB::buffKinds> defenderBuff{};
    // Flame, Water, Electrical, Oxidation, Reduction, OxidationP.
    std::array<int, 6> affinity{};
};
DamageInputs damageInputs(const BattleTables& t, int attack, int defence);

struct DamageResult {
    int value = 0;         // negative: the defender absorbs it as healing
    bool usedATP = false;  // the attacker's "ATP" boost was used
};
// The amount from the figures and states; pRate and mRate are percentages of the
// physical and magical parts, dRate the share of the defences that counts.
// The traits' modifiers join in with the skill table.
DamageResult baseDamage(const DamageInputs& in, int pRate, int mRate, int dRate, int counter, int attri);

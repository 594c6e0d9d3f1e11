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

#pragma once

#include <array>

#include "battle/BattleDamage.h"
#include "battle/rules/RuleBattle.h"

// The whole damage computation: the figures and states of both battlers, the
// acid/base natures, the traits of both sides, guarding, affinities and absorption.

// Attribute bits of a skill's damage.
enum AttributeBit { kFire = 1, kWater = 2, kElectric = 4, kOxidation = 8, kReduction = 16, kOxidationP = 32 };

// The trait levels that change a damage computation (0 when absent), looked up once.
struct DamageTraits {
    // The defender's, by trait ID 20-30.
    std::array<int, 11> defender{};
    // The attacker's 31, 32, 33.
    std::array<int, 3> attacker{};
    // The attacker's trait 41 when another standing battler of its side has it too, else 0.
    int teamwork = 0;

    int def(int trait) const { return defender[static_cast<size_t>(trait - 20)]; }
    int att(int trait) const { return attacker[static_cast<size_t>(trait - 31)]; }
};
DamageTraits damageTraits(const RuleBattle& b, int attack, int defence);

// The formula itself. Random factors (traits 25 and 30) are drawn for the
// attacker's side when attackerAlly is set. A negative value is healing.
DamageResult damageFrom(const DamageInputs& in, const DamageTraits& traits, int pRate, int mRate, int dRate, int attri,
                        BattleRandom& rng, bool attackerAlly);

// The amount battler `attack` deals to battler `defence`; pRate and mRate are the
// percentages of the physical and magical parts, dRate the share of the defences
// that counts (0 for healing). `counter` does not change the amount.
DamageResult DamageCaluculate(RuleBattle& b, int attack, int defence, int pRate, int mRate, int dRate, int counter,
                              int attri);

/*
 * These are pure rule tests and small state changes for skills that need more than a table entry.
 * The first group only reads the battle's data, so the order of those calls is the caller's
 * choice. The later ones draw random numbers or write counters, deaths and behaviours directly.
 */
#include "battle/rules/SkillChecks.h"

#include <algorithm>

#include "battle/rules/DamageRules.h"
#include "battle/rules/HPRules.h"

namespace {
constexpr int kCation = 15, kAnion = 16, kPressure = 23;
}

bool spShort(const BattleDB& db, int p, int cost) {
    return battleSlot(p) && db.States[static_cast<size_t>(p)][kSP] < cost;
}

int sealedBits(const BattleDB& db, int p, int attribute) {
    int n = 0;
    // Attribute bits 0, 1 and 2 map to states 29, 30 and 31, so attribute 5 tests 29 and 31.
    for (int bit = 0; bit < 3; ++bit)
        if ((attribute & (1 << bit)) && bf(db, p, 29 + bit) >= 1) ++n;
    return n;
}

bool ionFails(const BattleDB& db, int p, int skill) {
    return (skill == 100 && bf(db, p, kCation) > 0) || (skill == 101 && bf(db, p, kAnion) >= 1);
}

int ionDamage(const BattleDB& db, int p, int skill, int d) {
    const int other = skill == 100 ? kAnion : kCation;
    return bf(db, p, other) > 0 ? d * 3 / 2 : d;
}

PressureOutcome pressure(RuleBattle& b, int t) {
    PressureOutcome out;
    if (!battleSlot(t)) return out;
    int& c = b.db().monsterBuff[static_cast<size_t>(t)][kPressure];
    // Two uses reach 4; the counter restarts at 0 before the new state is set.
    c += 2;
    if (c >= 4) {
        c = 0;
        out.supercritical = true;
        out.buff = Buff(b, t, kSupercritical, 5);
    }
    return out;
}

bool decayStrikes(RuleBattle& b, int p, int t) {
    // Drawn before the level is known, so every call uses one draw.
    const int roll = b.rng.RandomInt(1, 100, p > 3);
    const int L = b.level(p, 42);
    return L >= 1 && roll <= 5 * L + 15 && b.attackable(t);
}

ReviveOutcome revive(RuleBattle& b, int p, int t) {
    ReviveOutcome out;
    if (!battleSlot(t)) return out;
    BattleDB& db = b.db();
    if (db.death[static_cast<size_t>(t)]) {
        out.healed = std::max(0, DamageCaluculate(b, p, t, 0, 100, 0, 0, 0).value);
        HPSPcontroll(b, 0, t, out.healed);
        db.death[static_cast<size_t>(t)] = false;
        out.stood = true;
    }
    // actorChoice reads -2 as a turn given up.
    db.behavior[static_cast<size_t>(t)] = {-2, -2};
    return out;
}

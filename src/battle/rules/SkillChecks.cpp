#include "battle/rules/SkillChecks.h"

namespace {
constexpr int kCation = 15, kAnion = 16, kPressure = 23;
}

bool spShort(const BattleDB& db, int p, int cost) {
    return battleSlot(p) && db.States[static_cast<size_t>(p)][kSP] < cost;
}

int sealedBits(const BattleDB& db, int p, int attribute) {
    int n = 0;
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
    c += 2;
    if (c >= 4) {
        c = 0;
        out.supercritical = true;
        out.buff = Buff(b, t, kSupercritical, 5);
    }
    return out;
}

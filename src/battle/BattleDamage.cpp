/*
 * Gathers a damage computation's inputs from the battle tables: corrected stats and state counters
 * by battle slot, affinities by the defender's species.
 */
#include "battle/BattleDamage.h"

#include "data/MonsterStates.h"

DamageInputs damageInputs(const BattleTables& t, int attack, int defence) {
    DamageInputs in;
    const auto& a = t.db.StatesCor[static_cast<size_t>(attack)];
    const auto& d = t.db.StatesCor[static_cast<size_t>(defence)];
    in.A = a[kAttack];
    in.M = a[kMagic];
    in.D = d[kDefence];
    in.MD = d[kMagicDef];
    in.attackerBuff = t.db.monsterBuff[static_cast<size_t>(attack)];
    in.defenderBuff = t.db.monsterBuff[static_cast<size_t>(defence)];
    const int id = t.db.States[static_cast<size_t>(defence)][kID];
    // An ID outside the species table leaves all six affinities at 0. The two slots themselves are
    // not checked, so callers must pass valid ones.
    if (id >= 0 && static_cast<size_t>(id) < t.monsters.MonsterDataList.size()) {
        const MonsterData& m = t.monsters.MonsterDataList[static_cast<size_t>(id)];
        in.affinity = {m.Flame, m.Water, m.Electrical, m.Oxidation, m.Reduction, m.OxidationP};
    }
    return in;
}

#include "battle/BattleDamage.h"

#include "data/MonsterStates.h"

namespace {
// Physical part multipliers by the attacker's nature (rows) and the defender's
// (columns): weak acid, strong acid, weak base, strong base.
constexpr float kAcidBase[4][4] = {
    {0.5f, 0.5f, 1.25f, 1.25f},
    {0.5f, 0.5f, 1.5f, 1.5f},
    {1.25f, 1.25f, 0.5f, 0.5f},
    {1.5f, 1.5f, 0.5f, 0.5f},
};

int scaled(int v, float f) { return static_cast<int>(static_cast<float>(v) * f); }
}  // namespace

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
    if (id >= 0 && static_cast<size_t>(id) < t.monsters.MonsterDataList.size()) {
        const MonsterData& m = t.monsters.MonsterDataList[static_cast<size_t>(id)];
        in.affinity = {m.Flame, m.Water, m.Electrical, m.Oxidation, m.Reduction, m.OxidationP};
    }
    return in;
}

DamageResult baseDamage(const DamageInputs& in, int pRate, int mRate, int dRate, int /*counter*/, int attri) {
    DamageResult out;
    const auto& ab = in.attackerBuff;
    const auto& db = in.defenderBuff;
    int A = in.A, M = in.M, D = in.D, MD = in.MD;
    if (ab[1] >= 1) A = scaled(A, 1.25f); else if (ab[2] > 0) A = scaled(A, 0.8f);
    if (ab[5] >= 1) M = scaled(M, 1.25f); else if (ab[6] > 0) M = scaled(M, 0.8f);
    if (db[3] >= 1) D = D * 2; else if (db[4] > 0) D = scaled(D, 0.5f);
    if (db[7] >= 1) MD = MD * 2; else if (db[8] > 0) MD = scaled(MD, 0.5f);
    if (ab[kSupercritical] > 0) {
        A = scaled(A, 1.25f);
        M = scaled(M, 1.25f);
    }
    if (db[kSupercritical] > 0) {
        D *= 2;
        MD *= 2;
    }
    if (ab[kATP] > 0) {
        A = scaled(A, 1.25f);
        M = scaled(M, 1.25f);
        out.usedATP = true;
    }
    const int Dp = D * dRate / 100;
    const int MDp = MD * dRate / 100;
    const int kD = Dp >= 1 ? 3 * Dp : 3;
    const int kM = MDp >= 1 ? 3 * MDp : 3;
    int P = static_cast<int>(static_cast<float>(A) * static_cast<float>(A) / static_cast<float>(A + kD));
    const int E = static_cast<int>(static_cast<float>(M) * static_cast<float>(M) / static_cast<float>(M + kM));
    for (int s = 11; s <= 14; ++s) {
        if (ab[static_cast<size_t>(s)] <= 0) continue;
        for (int t = 11; t <= 14; ++t) {
            if (db[static_cast<size_t>(t)] > 0) {
                P = scaled(P, kAcidBase[s - 11][t - 11]);
                break;
            }
        }
    }
    int H = P * pRate / 100 + E * mRate / 100;
    if (dRate >= 1 && db[kGuard] > 0) H = H / 2;
    for (int k = 0; k < 6; ++k) {
        if (!(attri & (1 << k))) continue;
        if (in.affinity[static_cast<size_t>(k)] > 0) H = scaled(H, 0.75f);
        else if (in.affinity[static_cast<size_t>(k)] < 0) H = scaled(H, 1.25f);
    }
    for (int k = 0; k < 3; ++k)
        if ((attri & (1 << k)) && db[static_cast<size_t>(26 + k)] > 0) H = -H;
    out.value = H;
    return out;
}

/*
 * Computes how much one battler deals to another. DamageCaluculate collects the figures and trait
 * levels and passes them to damageFrom, which works on local copies and changes no battle data
 * apart from its random draws. Physical and magical parts run separately through states, defences
 * and some traits, then merge into one amount that the remaining traits, guarding and affinities
 * adjust. Nearly every step truncates to an integer, so changing their order can change the
 * result.
 */
#include "battle/rules/DamageRules.h"

namespace {
// Physical part multipliers by the attacker's nature (rows) and the defender's
// (columns): weak acid, strong acid, weak base, strong base. Like meets like weakly.
constexpr float kAcidBase[4][4] = {
    {0.5f, 0.5f, 1.25f, 1.25f},
    {0.5f, 0.5f, 1.5f, 1.5f},
    {1.25f, 1.25f, 0.5f, 0.5f},
    {1.5f, 1.5f, 0.5f, 0.5f},
};

int scaled(int v, float f) { return static_cast<int>(static_cast<float>(v) * f); }
int percent(int v, int pct) { return pct * v / 100; }
// Turns the -1 of a missing trait into 0, so a level can be tested as a plain condition.
int positive(int level) { return level >= 1 ? level : 0; }

// Trait 25's spread of the damage, by level.
bool spreadRange(int L, int& lo, int& hi) {
    switch (L) {
        case 1: case 2: lo = 80; hi = 120; return true;
        case 3: lo = 80; hi = 115; return true;
        case 4: lo = 75; hi = 105; return true;
        case 5: lo = 70; hi = 100; return true;
        default: return false;
    }
}
}  // namespace

DamageTraits damageTraits(const RuleBattle& b, int attack, int defence) {
    DamageTraits t;
    for (int k = 20; k <= 30; ++k) t.defender[static_cast<size_t>(k - 20)] = positive(b.level(defence, k));
    for (int k = 31; k <= 33; ++k) t.attacker[static_cast<size_t>(k - 31)] = positive(b.level(attack, k));
    const int team = positive(b.level(attack, 41));
    if (team >= 1) {
        const int first = attack < 4 ? 0 : 4;
        for (int s = first; s < first + 4; ++s) {
            // The attacker itself is skipped, since its own trait would otherwise count as its
            // partner. One standing partner is enough, and the bonus follows the attacker's level,
            // not the partner's.
            if (s != attack && b.attackable(s) && b.level(s, 41) >= 1) {
                t.teamwork = team;
                break;
            }
        }
    }
    return t;
}

DamageResult damageFrom(const DamageInputs& in, const DamageTraits& tr, int pRate, int mRate, int dRate, int attri,
                        BattleRandom& rng, bool attackerAlly) {
    DamageResult out;
    const auto& ab = in.attackerBuff;
    const auto& db = in.defenderBuff;
    int A = in.A, M = in.M, D = in.D, MD = in.MD;
    // When both the raising and the lowering state are active, the raise wins and the other has no
    // effect. The same holds for the three pairs below.
    if (ab[1] >= 1) A = scaled(A, 1.25f); else if (ab[2] > 0) A = scaled(A, 0.8f);
    if (ab[5] >= 1) M = scaled(M, 1.25f); else if (ab[6] > 0) M = scaled(M, 0.8f);
    if (db[3] >= 1) D *= 2; else if (db[4] > 0) D = scaled(D, 0.5f);
    if (db[7] >= 1) MD *= 2; else if (db[8] > 0) MD = scaled(MD, 0.5f);
    if (ab[kSupercritical] > 0) {
        A = scaled(A, 1.25f);
        M = scaled(M, 1.25f);
    }
    // Multiplies on top of the doubling above: a defence of 50 with both states becomes 200.
    if (db[kSupercritical] > 0) {
        D *= 2;
        MD *= 2;
    }
    if (ab[kATP] > 0) {
        A = scaled(A, 1.25f);
        M = scaled(M, 1.25f);
        // The inputs are const here, so the flag is how the caller learns that this state took
        // part.
        out.usedATP = true;
    }
    const int Dp = D * dRate / 100;
    const int MDp = MD * dRate / 100;
    // The floor of 3 keeps a divisor when the defence counts for nothing. With A 100 and Dp 50, P
    // is 10000 / 250 = 40; with dRate 0 it is 10000 / 103 = 97.
    const int kD = Dp >= 1 ? 3 * Dp : 3;
    const int kM = MDp >= 1 ? 3 * MDp : 3;
    const float fA = static_cast<float>(A), fM = static_cast<float>(M);
    int P = A + kD > 0 ? static_cast<int>(fA * fA / static_cast<float>(A + kD)) : 0;
    int E = M + kM > 0 ? static_cast<int>(fM * fM / static_cast<float>(M + kM)) : 0;

    // Each nature the attacker holds multiplies P in turn, but only the defender's lowest-numbered
    // active nature answers it. Attacker state 12 against defender state 13 takes row 1, column 2:
    // 1.5, so a P of 40 becomes 60.
    for (int s = 11; s <= 14; ++s) {
        if (ab[static_cast<size_t>(s)] <= 0) continue;
        for (int t = 11; t <= 14; ++t) {
            if (db[static_cast<size_t>(t)] > 0) {
                P = scaled(P, kAcidBase[s - 11][t - 11]);
                break;
            }
        }
    }
    // A dRate of 0, as for healing, switches off guarding and the defender's traits 22 to 25;
    // elemental traits and affinities still apply.
    const bool defended = dRate >= 1;
    // Level 1 leaves 70 % of the physical part and level 3 leaves 60 %. These must come before the
    // parts are merged into H.
    if (defended && tr.def(23)) P = percent(P, 75 - 5 * tr.def(23));
    if (defended && tr.def(24)) E = percent(E, 85 - 5 * tr.def(24));
    if (tr.att(31) && (attri & (kFire | kElectric))) E = percent(E, 100 + 10 * tr.att(31));
    if (tr.att(32) && (attri & kWater)) {
        P = percent(P, 100 + 10 * tr.att(32));
        E = percent(E, 100 + 10 * tr.att(32));
    }
    if (tr.att(33) && (attri & kElectric)) {
        P = percent(P, 100 + 10 * tr.att(33));
        E = percent(E, 100 + 10 * tr.att(33));
    }

    int H = P * pRate / 100 + E * mRate / 100;
    // Level 1 multiplies by 1.5 and level 5 by 1.1, so a higher level here lessens the extra
    // damage.
    if ((attri & kReduction) && tr.def(20)) H = (16 - tr.def(20)) * H / 10;
    if ((attri & (kOxidation | kOxidationP)) && tr.def(21)) H = (16 - tr.def(21)) * H / 10;
    int lo = 0, hi = 0;
    // The shared draw happens only if the trait is present, the defence counts and the level has a
    // range. Both peers have to agree on these conditions to stay on the same sequence.
    if (defended && tr.def(25) && spreadRange(tr.def(25), lo, hi)) H = percent(H, rng.RandomInt(lo, hi, attackerAlly, true));
    if (defended && tr.def(22)) H = percent(H, 75 - 5 * tr.def(22));
    if (defended && db[kGuard] > 0) H /= 2;
    if (tr.def(26) && (attri & kFire)) H = percent(H, 100 - 20 * tr.def(26));
    if (tr.def(27) && (attri & kWater)) H = percent(H, 100 - 20 * tr.def(27));
    if (tr.def(28) && (attri & kElectric)) H = percent(H, 100 - 20 * tr.def(28));
    if (tr.def(30) && (attri & (kOxidation | kOxidationP))) {
        if (rng.RandomInt(1, 100, attackerAlly, true) <= 20 * tr.def(30)) H = 0;
    }
    if (tr.teamwork) H = percent(H, 100 + 10 * tr.teamwork);

    bool absorbed = false;
    for (int k = 0; k < 6; ++k) {
        if (!(attri & (1 << k))) continue;
        const int v = in.affinity[static_cast<size_t>(k)];
        // Factors compound over the attack's attribute bits: 100 with two resisted attributes goes
        // to 75, then 56.
        if (v > 0) H = scaled(H, 0.75f);
        else if (v < 0) H = scaled(H, 1.25f);
        // Absorbing any one element of the attack turns it all into healing; a
        // second absorbed element must not turn it back into damage.
        if (k < 3 && db[static_cast<size_t>(26 + k)] > 0) absorbed = true;
    }
    // The sign flips once, after the loop, so the affinity factors of all bits shape the healed
    // amount too.
    if (absorbed) H = -H;
    // Level 1 turns 100 damage into 30 healing. The H > 0 test leaves an already absorbed hit
    // alone, which this line would otherwise flip back into damage.
    if ((attri & kWater) && H > 0 && tr.def(29)) H = -((10 * tr.def(29) + 20) * H / 100);
    out.value = H;
    return out;
}

DamageResult DamageCaluculate(RuleBattle& b, int attack, int defence, int pRate, int mRate, int dRate, int /*counter*/,
                              int attri) {
    if (!battleSlot(attack) || !battleSlot(defence)) return {};
    const DamageInputs in = damageInputs(b.tables, attack, defence);
    return damageFrom(in, damageTraits(b, attack, defence), pRate, mRate, dRate, attri, b.rng, attack > 3);
}

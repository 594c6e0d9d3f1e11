/*
 * Works out a battle's figures, turn order, outcome and countdowns on a BattleDB the caller owns.
 * Base figures go into States and statesCor copies them to StatesCor, which the standing check and
 * the speed rules read, so a slot must be filled before those run. For the turn order, speedCaps
 * feeds orderValue, whose results sortOrder ranks. Draws come from the BattleRandom passed in;
 * their number and order matter where an online duel takes them from a shared stream.
 */
#include "battle/BattleRules.h"

#include <cmath>

#include "battle/BattleRandom.h"
#include "data/AllyDatas.h"
#include "data/EnemyDatas.h"
#include "data/MonsterStates.h"

namespace {
bool inSlots(int i) { return i >= 0 && i < static_cast<int>(BattleDB::slots); }

const MonsterData* species(const MonsterStates& m, int id) {
    if (id < 0 || static_cast<size_t>(id) >= m.MonsterDataList.size()) return nullptr;
    return &m.MonsterDataList[static_cast<size_t>(id)];
}

int& buff(BattleDB& db, int s, int k) { return db.monsterBuff[static_cast<size_t>(s)][static_cast<size_t>(k)]; }
int buff(const BattleDB& db, int s, int k) { return db.monsterBuff[static_cast<size_t>(s)][static_cast<size_t>(k)]; }
int cor(const BattleDB& db, int s, int c) { return db.StatesCor[static_cast<size_t>(s)][static_cast<size_t>(c)]; }

// One stat of an enemy: offset + r2 + r1 x (L x grow + base) / 100, r1 drawn first.
int rollStat(int offset, int level, int grow, int base, int noise, BattleRandom& rng) {
    const int r1 = rng.RandomInt(95, 105);
    const int r2 = rng.RandomInt(-noise, noise);
    // Multiplies before dividing, so the fraction is cut only once: offset 10, level 10, grow 5,
    // base 30, r1 103 and r2 -2 give 10 - 2 + 8240 / 100 = 90.
    return offset + r2 + r1 * (level * grow + base) / 100;
}
}  // namespace

bool Attackable(const BattleDB& db, const FigureSet& figure, int i) {
    return inSlots(i) && figure[static_cast<size_t>(i)] && cor(db, i, kHP) != 0;
}

// The entry is returned as stored, so it can be -1 or an ID without a record; callers still check
// it against the enemy list.
int groupEnemy(const BattleDB& db, int group, int slot) {
    if (group < 0 || static_cast<size_t>(group) >= db.Group.size() || slot < 0 || slot > 3) return -1;
    return db.Group[static_cast<size_t>(group)][static_cast<size_t>(slot)];
}

void loadGroup(BattleDB& db, int group) {
    if (group < 0 || static_cast<size_t>(group) >= db.Group.size()) return;
    auto& row = db.Group[static_cast<size_t>(group)];
    row = {-1, -1, -1, -1};
    if (static_cast<size_t>(group) >= db.EnemyGroup.size()) return;
    const auto& source = db.EnemyGroup[static_cast<size_t>(group)];
    for (size_t k = 0; k < 4; ++k) {
        const float v = source[k];
        // Truncated toward zero; values no int can hold leave the slot empty.
        row[k] = (std::isfinite(v) && v > -2e9f && v < 2e9f) ? static_cast<int>(v) : -1;
    }
}

// The species' Character list gives the trait's position, and the same position in the battler's
// own Character list gives its level. Party slot 5 reads ally record 1; enemy slots go through the
// group to the enemy record.
int charaLev(const BattleTables& t, int objNum, int num) {
    if (!inSlots(objNum)) return -1;
    const MonsterData* m = species(t.monsters, t.db.States[static_cast<size_t>(objNum)][kID]);
    if (!m) return -1;
    size_t i = 0;
    while (i < m->Character.size() && m->Character[i] != num) ++i;
    if (i == m->Character.size()) return -1;
    const std::vector<int>* levels = nullptr;
    if (objNum >= 4) {
        const size_t party = static_cast<size_t>(objNum - 4);
        if (party < t.allies.AllyDataList.size()) levels = &t.allies.AllyDataList[party].Character;
    } else {
        const int enemy = groupEnemy(t.db, t.group, objNum);
        if (enemy >= 0 && static_cast<size_t>(enemy) < t.enemies.EnemyDataList.size())
            levels = &t.enemies.EnemyDataList[static_cast<size_t>(enemy)].Character;
    }
    // The species has the trait but the battler's record holds no level for it, which counts as
    // level 1.
    if (!levels || i >= levels->size()) return 1;
    return (*levels)[i];
}

void rollEnemyStates(BattleDB& db, int slot, const EnemyData& e, const MonsterData& m, BattleRandom& rng) {
    auto& s = db.States[static_cast<size_t>(slot)];
    const int L = e.Level;
    s[kID] = e.ID;
    s[kLevel] = L;
    s[kMaxHP] = rollStat(e.HP, L, m.HPGrow, 50, 5, rng);
    s[kHP] = s[kMaxHP];
    s[kMaxSP] = rollStat(e.SP, L, m.SPGrow, 40, 2, rng);
    s[kSP] = s[kMaxSP];
    s[kAttack] = rollStat(e.Attack, L, m.AttackGrow, 30, 2, rng);
    s[kDefence] = rollStat(e.Defence, L, m.DefenceGrow, 30, 2, rng);
    s[kMagic] = rollStat(e.Magic, L, m.MagicGrow, 30, 2, rng);
    s[kMagicDef] = rollStat(e.MagicDef, L, m.MagicDefGrow, 30, 2, rng);
    s[kSpeed] = rollStat(e.Speed, L, m.SpeedGrow, 30, 2, rng);
    statesCor(db, slot);
    db.death[static_cast<size_t>(slot)] = false;
}

void allyStates(BattleDB& db, int slot, const AllyData& a, bool online) {
    auto& s = db.States[static_cast<size_t>(slot)];
    s = {a.ID, a.Level, a.HP, online ? a.HP : a.NowHP, a.SP, online ? a.SP : a.NowSP,
         a.Attack, a.Defence, a.Magic, a.MagicDef, a.Speed};
    statesCor(db, slot);
}

// Column 0, the ID, is not copied, so it has to be read from States as charaLev does. Earlier
// changes to columns 1-10 of StatesCor are overwritten.
void statesCor(BattleDB& db, int i) {
    if (!inSlots(i)) return;
    for (size_t c = 1; c <= 10; ++c) db.StatesCor[static_cast<size_t>(i)][c] = db.States[static_cast<size_t>(i)][c];
}

SpeedCaps speedCaps(const BattleDB& db, const FigureSet& figure) {
    SpeedCaps caps;
    for (int s = 0; s < 8; ++s) {
        if (!figure[static_cast<size_t>(s)] || buff(db, s, kRateLimit) <= 0) continue;
        int& cap = s < 4 ? caps.enemy : caps.ally;
        // Takes the speed before any speed state is applied; orderSpeed applies those first and
        // the cap last.
        cap = std::min(cap, cor(db, s, kSpeed));
    }
    return caps;
}

// Speed-up wins over speed-down when both are set, and state 22 multiplies on top: 100 becomes
// 150, then 225. Each step truncates, so a slowed 100 is 66. The cap comes last so that no boost
// can pass it.
int orderSpeed(const BattleDB& db, int s, const SpeedCaps& caps) {
    int v = cor(db, s, kSpeed);
    if (buff(db, s, kSpeedUp) >= 1)
        v = v * 3 / 2;
    else if (buff(db, s, kSpeedDown) > 0)
        v = v * 2 / 3;
    if (buff(db, s, kSupercritical) > 0) v = v * 3 / 2;
    return std::min(v, s < 4 ? caps.enemy : caps.ally);
}

// Speed 120 with a roll of 95 gives 114, and priority 1 makes it 10114. One priority step
// outweighs any speed difference below 10000.
int orderValue(const BattleDB& db, int s, const SpeedCaps& caps, BattleRandom& rng) {
    const int v = orderSpeed(db, s, caps);
    const int r = rng.RandomInt(90, 111, s > 3);
    const float scaled = static_cast<float>(v * r) / 100.0f;
    return db.priority[static_cast<size_t>(s)] * 10000 + static_cast<int>(scaled);
}

// A bubble sort over the eight rows: each pass moves the lowest remaining value to the end.
void sortOrder(OrderTable& speed, BattleRandom& rng) {
    for (int i = 0; i <= 6; ++i) {
        for (int j = 0; j <= 6 - i; ++j) {
            auto& a = speed[static_cast<size_t>(j)];
            auto& b = speed[static_cast<size_t>(j + 1)];
            // The coin is drawn only on a tie, so the number of draws depends on the values, and
            // tied empty rows draw too. Passing me == 0 as the side makes both peers read stream 1
            // online.
            const bool swap = a[1] < b[1] || (a[1] == b[1] && rng.RandomInt(1, 100, rng.me == 0) < 51);
            if (swap) std::swap(a, b);
        }
    }
}

BattleEnd endCheck(const BattleDB& db, const FigureSet& figure) {
    bool enemyStands = false;
    bool allyStands = false;
    for (int s = 0; s < 4; ++s) enemyStands = enemyStands || Attackable(db, figure, s);
    for (int s = 4; s < 8; ++s) allyStands = allyStands || Attackable(db, figure, s);
    if (!enemyStands) return BattleEnd::Win;
    if (!allyStands) return BattleEnd::Lose;
    return BattleEnd::None;
}

void turnEndCountdown(BattleDB& db) {
    for (int s = 0; s < 8; ++s) {
        // A second entry of -1 is what commitUncommanded takes as "no command yet".
        db.behavior[static_cast<size_t>(s)] = {-1, -1};
        db.priority[static_cast<size_t>(s)] = 0;
        for (int k = 0; k < static_cast<int>(BattleDB::buffKinds); ++k) {
            if (k == kATP) continue;
            int& c = buff(db, s, k);
            if (c >= 1 && c < kPermanentTurns) --c;
        }
    }
}

std::optional<Refusal> escapeRefusal(int kind) {
    switch (kind) {
        case 1: return Refusal{"村の子供", "逃げるな、怪しい奴め！"};
        case 2: case 5: case 8: case 9: case 10: case 14: case 15: return Refusal{"", "逃げられない！"};
        case 3: return Refusal{"テトラ博士", "なんとかこいつを倒してくれ！"};
        case 4: return Refusal{"王水", "逃がしません…"};
        case 6: return Refusal{"謎の男", "…逃さん。"};
        case 7: return Refusal{"モノ博士", "倒してくれ！"};
        case 11: return Refusal{"ステンレス鋼", "逃さん！"};
        case 12: return Refusal{"ペンタ博士", "何とか暴走を止めよう！"};
        case 13: return Refusal{"ペンタ博士", "できるだけ時間を稼いで！"};
        default: return std::nullopt;
    }
}

// Up to 13 HP the result is the minimum of 1, and 14-16 HP give 1.5, rounded to 2. From 17 on it
// follows a square root: 100 HP give (11.49 - 7 + 1.21) x 1.5 = 8.56, so 9.
int afterEffectAmount(int h) {
    float g = 0.0f;
    if (h < 17)
        g = static_cast<float>(h / 14);
    else
        g = std::sqrt(static_cast<float>(h + 49 - 17)) - 7.0f + 1.2142857f;
    return std::max(1, static_cast<int>(std::lround(g * 3.0f * 0.5f)));
}

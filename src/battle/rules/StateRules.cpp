/*
 * Keeps the rules for the per-slot state counters: a value above 0 means active, and one at
 * kPermanentTurns or more means permanent. Buff is the way in for setting a state; it runs
 * applyBuff and logs the outcome. The remaining functions put states out or count them, and they
 * leave pop-ups and animation to the caller through their return values.
 */
#include "battle/rules/StateRules.h"

#include "battle/BattleLog.h"

namespace {
// Does no range check, so callers test the slot first and pass only valid state numbers.
int& counter(BattleDB& db, int s, int k) { return db.monsterBuff[static_cast<size_t>(s)][static_cast<size_t>(k)]; }

// Resistance traits in the order they are tried, with the states each covers.
struct Resistance {
    int trait;
    int first, last;  // the covered states, and for trait 37 the split of its text
};
// Ranges overlap on purpose of order: state 12 is tried against trait 35 first and against 37 only
// if that fails.
constexpr Resistance kResistances[] = {{35, 11, 12}, {36, 13, 14}, {37, 11, 14}, {38, 29, 29}, {40, 25, 25}};

std::string resistText(int trait, int state) {
    switch (trait) {
        case 35: return "酸性化";
        case 36: return "塩基性化";
        case 37: return state <= 12 ? "酸性化" : "塩基性化";
        case 38: return "封印";
        default: return "命中DOWN";
    }
}

// The nature a set of active natures adds up to; -1 when acid and base cancel.
int netNature(const std::array<int, BattleDB::buffKinds>& c) {
    // Weak natures weigh 1 and strong ones 2, acids positive and bases negative. States 11 and 12
    // together score 3 and give 12; 11 against 13 scores 0 and gives -1.
    const int score = (c[11] > 0 ? 1 : 0) + (c[12] > 0 ? 2 : 0) - (c[13] > 0 ? 1 : 0) - (c[14] > 0 ? 2 : 0);
    if (score == 0) return -1;
    if (score == 1) return 11;
    if (score >= 2) return 12;
    if (score == -1) return 13;
    return 14;
}
}  // namespace

const char* statePopup(int k) {
    // The position is the state number, so entries cannot be moved. States 0, 23 and 39 have no
    // text.
    static constexpr const char* kText[BattleDB::buffKinds] = {
        "",         "攻撃UP",   "攻撃DOWN", "防御UP",   "防御DOWN", "魔法UP",     "魔法DOWN", "魔防UP",
        "魔防DOWN", "素早さUP", "素早さDOWN", "弱酸性", "強酸性",   "弱塩基性",   "強塩基性", "陽イオン",
        "陰イオン", "絶対零度", "律速段階", "励起状態", "放射性崩壊", "分析完了", "超臨界流体", "",
        "回避UP",   "命中DOWN", "炎吸収",   "水吸収",   "電気吸収", "炎封印",     "水封印",   "電気封印",
        "耐久",     "注目",     "異臭",     "肥料",     "無敵",     "ガラス",     "ATP",      "",
    };
    return buffIndex(k) ? kText[k] : "";
}

namespace {
BuffOutcome applyBuff(RuleBattle& b, int mon, int buff, int turn) {
    BuffOutcome out;
    if (!battleSlot(mon) || !buffIndex(buff)) {
        out.result = BuffResult::Refused;
        return out;
    }
    // Every trait is tried with a draw of its own until one blocks, covered or not,
    // so the number of draws does not depend on the state.
    for (const Resistance& r : kResistances) {
        const int roll = b.draw(1, 100, mon);
        // Each level is worth 20 points: level 3 blocks on a roll of 60 or less.
        if (b.level(mon, r.trait) * 20 >= roll && buff >= r.first && buff <= r.last) {
            out.result = BuffResult::Resisted;
            out.popup = resistText(r.trait, buff) + "無効";
            return out;
        }
    }
    BattleDB& db = b.db();
    auto& c = db.monsterBuff[static_cast<size_t>(mon)];
    // Replaces the remaining turns rather than adding to them. It is written before the conflicts
    // are settled, since the steps below compare counters that already include the new state.
    c[static_cast<size_t>(buff)] = turn;
    // Counters already at 0 are passed over, so out.cleared lists only states that were really
    // active. Putting out the state just set is reported as Cancelled instead.
    auto clear = [&](int k) {
        if (c[static_cast<size_t>(k)] <= 0) return;
        c[static_cast<size_t>(k)] = 0;
        if (k == buff)
            out.result = BuffResult::Cancelled;
        else
            out.cleared.push_back(k);
    };
    // Pairs are 1 and 2 up to 9 and 10. Setting 2 while 1 is active clears both: 1 is listed as
    // cleared and 2 is cancelled.
    for (int k = 1; k <= 9; k += 2) {
        if (c[static_cast<size_t>(k)] > 0 && c[static_cast<size_t>(k + 1)] > 0) {
            clear(k);
            clear(k + 1);
        }
    }
    const int kept = netNature(c);
    // A single active nature is its own net nature and survives, so this changes nothing when no
    // other nature is present.
    for (int k = 11; k <= 14; ++k)
        if (k != kept) clear(k);
    if (buff == kGuard || buff == kFrozen) {
        out.stopAnimation = true;
        return out;
    }
    if (buff == 15) clear(16);
    if (buff == 16) clear(15);
    return out;
}
}  // namespace

BuffOutcome Buff(RuleBattle& b, int mon, int buff, int turn) {
    BuffOutcome out = applyBuff(b, mon, buff, turn);
    if (b.rng.log) {
        // Indexed by the BuffResult value, so the words must follow the order of that enum.
        static constexpr const char* kResult[] = {"set", "resisted", "cancelled", "refused"};
        b.rng.log->add("state " + std::to_string(mon) + " " + std::to_string(buff) + " " + std::to_string(turn) + " " +
                       kResult[static_cast<int>(out.result)] + " =" + std::to_string(bf(b.db(), mon, buff)));
    }
    return out;
}

void fallStates(BattleDB& db, int slot) {
    if (!battleSlot(slot)) return;
    for (int& c : db.monsterBuff[static_cast<size_t>(slot)]) c = c >= kPermanentTurns ? kNatureTurns : 0;
}

std::vector<int> clearStates(BattleDB& db, int slot, std::span<const int> list) {
    std::vector<int> cleared;
    if (!battleSlot(slot)) return cleared;
    for (int k : list) {
        int& c = counter(db, slot, k);
        // Permanent states are left alone and are not in the returned list.
        if (c > 0 && c < kPermanentTurns) {
            c = 0;
            cleared.push_back(k);
        }
    }
    return cleared;
}

int activeAmong(const BattleDB& db, int slot, std::span<const int> list) {
    int n = 0;
    // Permanent states count here, so the number can exceed what clearStates would put out.
    for (int k : list) n += bf(db, slot, k) > 0 ? 1 : 0;
    return n;
}

int removeNature(BattleDB& db, int slot) {
    if (!battleSlot(slot)) return -1;
    // Lowest number first, skipping permanent ones and searching on, so at most one nature goes
    // per call.
    for (int k = 11; k <= 14; ++k) {
        int& c = counter(db, slot, k);
        if (c >= 1 && c < kPermanentTurns) {
            c = 0;
            return k;
        }
    }
    return -1;
}

std::string natureRemovedPopup(int state) {
    static constexpr const char* kName[] = {"弱酸", "強酸", "弱塩基", "強塩基"};
    if (state < 11 || state > 14) return "";
    // State 13 picks the third name and gives "弱塩基性解除".
    return std::string(kName[state - 11]) + "性解除";
}

bool animationResumes(const BattleDB& db, int slot) { return bf(db, slot, kGuard) < 1 && bf(db, slot, kFrozen) < 1; }

bool thaw(BattleDB& db, int slot) {
    if (!battleSlot(slot)) return false;
    counter(db, slot, kFrozen) = 0;
    // The freeze is gone by now, so only guarding can still hold the figure.
    return bf(db, slot, kGuard) == 0;
}

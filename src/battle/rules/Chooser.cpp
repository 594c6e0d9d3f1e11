// The choice itself: the best skill, and the heaviest target for it.
#include "battle/rules/Chooser.h"

#include <array>

#include "battle/rules/ChooserSides.h"
#include "battle/rules/StateRules.h"
#include "data/AllyDatas.h"
#include "data/EnemyDatas.h"

namespace {
constexpr int kExcitedState = 19;

// Slots from 4 up read the party list at num - 4, lower ones the record of the enemy in that slot
// of the group. A slot without a valid record gives nullptr, which skillList turns into an empty
// list.
const std::vector<int>* knownSkills(const RuleBattle& b, int num) {
    const BattleTables& t = b.tables;
    if (num >= 4) {
        const size_t party = static_cast<size_t>(num - 4);
        return party < t.allies.AllyDataList.size() ? &t.allies.AllyDataList[party].Skill : nullptr;
    }
    const int enemy = groupEnemy(t.db, t.group, num);
    if (enemy < 0 || static_cast<size_t>(enemy) >= t.enemies.EnemyDataList.size()) return nullptr;
    return &t.enemies.EnemyDataList[static_cast<size_t>(enemy)].Skill;
}

enum class Weighing { None, WeakestOpponent, Heal, Revive, OppByState, OwnByState, CureCount, DispelCount, Fertiliser };

// How skill s weighs its candidates, and the state it looks at.
Weighing weighing(int s, int& k) {
    // Stays -1 for the weighings that do not look at one particular state.
    k = -1;
    switch (s) {
        case 0: case 10: case 11: case 12: case 13: case 14: case 15: case 16: case 17: case 18:
        case 47: case 48: case 49: case 64: case 65: case 66: case 73: case 74: case 79: case 80: case 81:
        case 85: case 86: case 87: case 88: case 89: case 90: case 91: case 92: case 93: case 94:
        case 100: case 101:
            return Weighing::WeakestOpponent;
        case 3: case 4: case 5: case 82: case 83: return Weighing::Heal;
        case 9: return Weighing::Revive;
        // Skill 28 looks at state 17 and skill 32 at state 21.
        case 28: case 29: case 30: case 31: case 32: k = s - 11; return Weighing::OppByState;
        // Even states 2 to 10 for skills 38 to 42, sought on opponents; the next line gives the
        // odd states 1 to 9 to skills 33 to 37, sought on the own side.
        case 38: case 39: case 40: case 41: case 42: k = 2 * (s - 37); return Weighing::OppByState;
        case 33: case 34: case 35: case 36: case 37: k = 2 * (s - 33) + 1; return Weighing::OwnByState;
        case 43: return Weighing::CureCount;
        case 44: return Weighing::DispelCount;
        case 55: k = 24; return Weighing::OwnByState;
        case 56: case 57: case 58: case 59: case 60: case 61: case 62: {
            // Indexed by s - 56, so the table needs one entry per case label above; skills 57 and
            // 58 share state 25.
            static constexpr int kState[] = {10, 25, 25, 12, 14, 11, 13};
            k = kState[s - 56];
            return Weighing::OppByState;
        }
        // Gives states 29 to 31, and the line below gives 26 to 28.
        case 67: case 68: case 69: k = s - 38; return Weighing::OppByState;
        case 70: case 71: case 72: k = s - 44; return Weighing::OwnByState;
        case 75: case 76: k = 33; return Weighing::OwnByState;
        case 77: case 78: k = 34; return Weighing::OwnByState;
        case 96: k = 37; return Weighing::OwnByState;
        case 97: k = 32; return Weighing::OwnByState;
        case 84: return Weighing::Fertiliser;
        default: return Weighing::None;
    }
}
}  // namespace

std::vector<int> skillList(const RuleBattle& b, int num) {
    std::vector<int> out;
    const std::vector<int>* list = battleSlot(num) ? knownSkills(b, num) : nullptr;
    if (!list) return out;
    for (int s : *list) {
        // A negative entry ends the list, even if more entries follow.
        if (s < 0) break;
        out.push_back(s);
    }
    return out;
}

// Scores each known skill and returns the highest. An empty list, or one where nothing scores
// above 0, returns skill 0.
int AutoBattle(RuleBattle& b, int num, bool all) {
    float best = 0.0f;
    int result = 0;
    for (int k : skillList(b, num)) {
        const float a = skillAssessment(b, num, k);
        float x = 0.0f;
        if (bf(b.db(), num, kExcitedState) >= 1) {
            // An excited battler picks at random, whether it can pay or not.
            x = static_cast<float>(b.draw(1, 100, num));
        } else {
            const SkillData* data = b.skill(k);
            // Unless all is set, only skills with Priority 0 keep their score; others, and those
            // without a record, count as 0 and cannot win.
            x = (all || (data && data->Priority == 0)) ? a : 0.0f;
        }
        // Strictly greater, so on a tie the skill listed earlier stays.
        if (x > best) {
            best = x;
            result = k;
        }
    }
    return result;
}

int skillTarget(RuleBattle& b, int num, int s) {
    if (!battleSlot(num)) return -1;
    // A Type 3 skill goes to its user, before any weighing or draw takes place.
    if (const SkillData* data = b.skill(s); data && data->Type == 3) return num;
    ChooserView v(b, num, s == 9);
    std::array<float, BattleDB::slots> weight{};
    // A slot without the state gets the 90 to 110 range and one that has it 10 to 30. The ranges
    // do not overlap, so a slot still lacking the state is preferred.
    auto byState = [&v](int slot, int k) { return v.state(slot, k) < 1 ? v.R(90, 110) : v.R(10, 30); };
    int k = -1;
    switch (weighing(s, k)) {
        case Weighing::WeakestOpponent: {
            // Drawn once for the whole side: a 0 favours low HP, where hp 0.5 multiplies the
            // weight by 1.5 and full hp by 1. Any other draw ignores HP.
            const bool weakest = b.draw(0, 4, num) < 1;
            for (int o : v.opp) weight[static_cast<size_t>(o)] = weakest ? (2.0f - v.hp(o)) * v.R(70, 130) : v.R(10, 100);
            break;
        }
        case Weighing::Heal:
            // No chance here: the lowest hp wins, and a slot at full hp weighs 0.
            for (int o : v.own) weight[static_cast<size_t>(o)] = 1.0f - v.hp(o);
            break;
        case Weighing::Revive:
            // Slots at 0 HP take the higher range, so a fallen member is preferred to a standing
            // one.
            for (int o : v.own) weight[static_cast<size_t>(o)] = st(b.db(), o, kHP) == 0 ? v.R(90, 110) : v.R(10, 20);
            break;
        case Weighing::OppByState:
            for (int o : v.opp) weight[static_cast<size_t>(o)] = byState(o, k);
            break;
        case Weighing::OwnByState:
            for (int o : v.own) weight[static_cast<size_t>(o)] = byState(o, k);
            break;
        // The count dominates the spread: two active states weigh at least 180, one at most 110,
        // and none gives 0.
        case Weighing::CureCount:
            for (int o : v.own)
                weight[static_cast<size_t>(o)] = static_cast<float>(activeAmong(b.db(), o, kCureList)) * v.R(90, 110);
            break;
        case Weighing::DispelCount:
            for (int o : v.opp)
                weight[static_cast<size_t>(o)] = static_cast<float>(activeAmong(b.db(), o, kDispelList)) * v.R(90, 110);
            break;
        case Weighing::Fertiliser:
            // Without state 35 the weight is at least 100 and grows as hp falls; with it, 30 at
            // most.
            for (int o : v.own)
                weight[static_cast<size_t>(o)] = v.state(o, 35) < 1 ? v.R(100, 130) * (2.0f - v.hp(o)) : v.R(10, 30);
            break;
        case Weighing::None: break;
    }
    int best = -1;
    // Starting below 0 lets a slot of weight 0 be chosen. Ties keep the earlier slot and the own
    // side is walked first, so a skill with no weighing goes to the first own slot; -1 is returned
    // only when no slot's weight exceeds the start, as with two empty lists.
    float bestWeight = -1.0f;
    for (const SlotList* side : {&v.own, &v.opp}) {
        for (int o : *side) {
            if (weight[static_cast<size_t>(o)] > bestWeight) {
                best = o;
                bestWeight = weight[static_cast<size_t>(o)];
            }
        }
    }
    return best;
}

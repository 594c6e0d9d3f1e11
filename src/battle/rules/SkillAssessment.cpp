// The chooser's score of each skill: how much the battler wants it now.
#include <algorithm>

#include "battle/rules/Chooser.h"
#include "battle/rules/ChooserSides.h"
#include "battle/rules/StateRules.h"

namespace {
template <class Pred>
bool any(const SlotList& list, Pred pred) {
    return std::any_of(list.begin(), list.end(), pred);
}
template <class Pred>
int count(const SlotList& list, Pred pred) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), pred));
}

// The most states of `list` active on any one candidate.
int mostActive(const ChooserView& v, const SlotList& candidates, std::span<const int> list) {
    int most = 0;
    for (int s : candidates) most = std::max(most, activeAmong(v.b.db(), s, list));
    return most;
}

// Weighs one skill, chosen by its ID, from the needs visible in v, the weights pf and mf, and
// shared draws. Some cases draw before testing the need, others only when it exists; both peers
// must follow the same pattern, so moving a draw alters what later ones return.
float score(ChooserView& v, int s) {
    const int b = v.num;
    const float opp = static_cast<float>(v.opp.size);
    switch (s) {
        case 0: {
            // One time in four the normal attack gets a flat 0.8. Otherwise it grows as SP runs
            // out: 0.2 from half SP upwards, 0.8 at 20 % SP, each times pf.
            if (v.b.draw(1, 4, b) == 1) return v.pf * 0.8f;
            const float sp = v.sp(b);
            return sp >= 0.5f ? v.pf * 0.2f : v.pf * (1.0f - sp);
        }
        case 1: {
            float x = 0.01f;
            // Only one draw in four looks at HP at all; then 10 % HP gives 0.9, 30 % gives 0.3,
            // and half or more stays at 0.01.
            if (v.b.draw(1, 4, b) == 1) {
                const float h = v.hp(b);
                x = h >= 0.5f ? 0.01f : h >= 0.25f ? 0.3f : 1.0f - h;
            }
            return x * v.R(50, 100);
        }
        // Four opponents give a factor of 0.875 and one gives 0.125. With none the score is
        // negative, which skillAssessment turns into 0.
        case 2: case 46: return v.R(10, 100) * v.pf * (opp - 0.5f) * 0.25f;
        case 3: case 4: case 5: {
            const int m = count(v.own, [&](int o) { return v.hp(o) <= 0.5f; });
            // The first factor runs 0.98, 0.99, 1.00 and ranks the three IDs. One ally at half HP
            // or less gives 0.65, four give 0.5, so the wish sinks as more are hurt.
            return static_cast<float>(s + 95) / 100.0f * (m > 0 ? 0.7f - 0.05f * static_cast<float>(m) : 0.05f);
        }
        case 6: case 7: case 8: {
            const int m = count(v.own, [&](int o) { return v.hp(o) <= 0.5f; });
            // Rises with the number of hurt allies, unlike the case above: 0.7 for one, 1.0 for
            // four.
            return static_cast<float>(s + 92) / 100.0f * (m > 0 ? 0.6f + 0.1f * static_cast<float>(m) : 0.05f);
        }
        // figures includes the fallen and own does not, so a difference means somebody is down.
        case 9: return v.figures != v.own.size ? 1.0f : 0.0f;
        case 10: case 11: case 12: case 13: case 14: case 15: case 16: case 17: case 18:
            // The remainder ranks each run of three IDs: 10, 13 and 16 get 0.98, while 12, 15 and
            // 18 get 1.00.
            return v.mf * static_cast<float>((s - 10) % 3 + 98) / 100.0f * v.R(50, 100);
        case 19: case 20: case 21: case 22: case 23: case 24: case 25: case 26: case 27:
            // A quarter per standing opponent, so the full value needs four of them.
            return v.mf * static_cast<float>((s - 19) % 3 + 98) / 100.0f * v.R(40, 100) * opp * 0.25f;
        case 28: case 29: case 30: case 31: {
            const float r = v.R(50, 70);
            return any(v.opp, [&](int o) { return v.state(o, s - 11) < 2; }) ? r : 0.0f;
        }
        case 32: return 0.0f;
        case 33: case 34: case 35: case 36: case 37: {
            // IDs 33 to 37 map to the odd states 1, 3, 5, 7 and 9. 33 counts only allies stronger
            // in attack and 35 only those stronger in magic, since damageFrom raises A for state 1
            // and M for state 5.
            const bool wanted = any(v.own, [&](int o) {
                if (s == 33 && !v.magicBelowAttack(o)) return false;
                if (s == 35 && !v.attackBelowMagic(o)) return false;
                return v.state(o, 2 * s - 65) <= 0;
            });
            return wanted ? v.R(40, 90) : 0.0f;
        }
        case 38: case 39: case 40: case 41: case 42: {
            const bool wanted = any(v.opp, [&](int o) {
                if (s == 38 && !v.magicBelowAttack(o)) return false;
                if (s == 40 && !v.attackBelowMagic(o)) return false;
                return v.state(o, 2 * s - 75) < 2;
            });
            return wanted ? v.R(40, 90) : 0.0f;
        }
        case 43: case 44: {
            // The best single candidate counts, not the side's total. With one active state, 43
            // gets 0.87 and 44 gets 0.83 of the draw; with none, both score 0.
            const int M = s == 43 ? mostActive(v, v.own, kCureList) : mostActive(v, v.opp, kDispelList);
            const float r = v.R(80, 100);
            const int L = s == 43 ? 14 : 18;
            return M > 0 ? r * static_cast<float>(M + 100 - L) / 100.0f : 0.0f;
        }
        case 45: {
            const float r = v.R(1, 60);
            // State 23 replaces the draw with a full 1.0, but the next line lets state 24 veto it
            // even then.
            const float x = v.state(b, 23) > 0 ? 1.0f : r;
            return v.state(b, 24) > 0 ? 0.0f : x;
        }
        case 47: case 48: case 49: {
            const float r = v.R(60, 90);
            // Checks the battler's own states 29 to 31, as 64 to 66 do further down; those weigh
            // by mf instead of pf.
            return v.state(b, s - 18) > 0 ? 0.0f : v.pf * r;
        }
        case 50: case 51: case 52: case 53: case 54: {
            // Here the number of allies in need matters: one gives 0.7 and four give 1.0 before
            // the draw. A counter of 1 still qualifies, where 33 to 37 want 0.
            const int m = count(v.own, [&](int o) {
                if (s == 50 && !v.magicBelowAttack(o)) return false;
                if (s == 52 && !v.attackBelowMagic(o)) return false;
                return v.state(o, 2 * s - 99) <= 1;
            });
            return m > 0 ? (0.6f + 0.1f * static_cast<float>(m)) * v.R(70, 100) : 0.0f;
        }
        case 55: return any(v.own, [&](int o) { return v.state(o, 24) < 2; }) ? v.R(50, 80) : 0.0f;
        case 56: case 57: case 58: case 59: case 60: case 61: case 62: case 63: {
            // The state each ID from 56 to 63 looks for, in ID order; an opponent counts while
            // that counter is below 2.
            static constexpr int kState[] = {10, 25, 25, 12, 14, 11, 13, 11};
            const int t = kState[s - 56];
            const int m = count(v.opp, [&](int o) { return v.state(o, t) < 2; });
            float x = m > 0 ? (0.6f + 0.1f * static_cast<float>(m)) * v.R(30, 80) : 0.0f;
            // The second draw applies to the four IDs aimed at states 11 to 14, apart from 63. It
            // holds them to at most 0.64 of the count factor.
            if (s >= 59 && s <= 62) x *= v.R(30, 80);
            return x;
        }
        case 64: case 65: case 66: {
            const float r = v.R(60, 90);
            return v.state(b, s - 35) > 0 ? 0.0f : v.mf * r;
        }
        case 67: case 68: case 69:
            return any(v.opp, [&](int o) { return v.state(o, s - 38) < 2; }) ? v.R(20, 80) : 0.0f;
        case 70: case 71: case 72:
            // States 26 to 28 are the ones damageFrom reads as absorbing fire, water and electric.
            return any(v.own, [&](int o) { return v.state(o, s - 44) < 2; }) ? v.R(20, 80) : 0.0f;
        case 73: return any(v.opp, [&](int o) { return v.hp(o) <= 0.3f; }) ? v.pf * v.R(50, 90) : 0.0f;
        case 74: return any(v.opp, [&](int o) { return v.hp(o) >= 0.7f; }) ? v.pf * v.R(50, 90) : 0.0f;
        // Favours a healthy user, while the next pair favours one low on HP.
        case 75: case 76: return v.hp(b) * v.R(50, 90);
        case 77: case 78: return (1.0f - v.hp(b)) * v.R(20, 80);
        case 79: case 80: case 81: return v.mf * v.R(30, 90);
        case 82: {
            const int i = count(v.own, [&](int o) { return v.hp(o) <= 0.6f; });
            // With mf 1 and one ally at 60 % HP or less this gives about 1.01 to 1.35, so scores
            // are not limited to 1. Each further hurt ally takes off 0.05.
            return (i > 0 ? 1.0f - 0.05f * static_cast<float>(i) : 0.1f) * v.mf * v.R(60, 80) * 1.77f;
        }
        case 83: return (v.hp(b) <= 0.6f ? 0.95f : 0.1f) * v.mf * v.R(60, 80) * 1.78f;
        case 84: {
            // An active state 35 rules the skill out before HP is considered.
            const float x = v.state(b, 35) > 0 ? 0.0f : v.hp(b) <= 0.6f ? 0.95f : 0.1f;
            return x * v.mf * v.R(60, 80) * 1.79f;
        }
        // A single opponent gives exactly 0, and four give 0.75.
        case 85: case 86: return v.mf * v.R(70, 100) * (opp - 1.0f) * 0.25f;
        case 87: case 88: case 89: case 90: case 91: case 92: case 93: case 94:
            // The mean of both weights: 0.9 for a stronger attack, 0.8 for a stronger magic, 1 on
            // a tie.
            return (v.pf + v.mf) * 0.5f * v.R(30, 90);
        case 95: case 96: case 97: case 98: {
            // In ID order, with 36, 37 and 32 being the invincible, glass and endurance states of
            // the damage and HP rules.
            static constexpr int kState[] = {36, 37, 32, 38};
            return any(v.own, [&](int o) { return v.state(o, kState[s - 95]) < 1; }) ? v.R(30, 90) : 0.0f;
        }
        case 99: {
            const int m = count(v.own, [&](int o) { return v.state(o, 17) > 0; });
            return m > 0 ? (0.7f + 0.1f * static_cast<float>(m)) * v.R(80, 100) : 0.0f;
        }
        case 100: case 101: {
            // The two IDs mirror each other over states 15 and 16: 100 is blocked by 15 and
            // favoured by 16, 101 the other way round.
            const float x = v.state(b, s - 85) > 0 ? 0.0f : v.state(b, 116 - s) >= 1 ? 0.8f : 0.6f;
            return x * v.R(60, 90);
        }
        default: return 0.0f;
    }
}
}  // namespace

float skillAssessment(RuleBattle& b, int num, int s) {
    if (!battleSlot(num)) return 0.0f;
    // Built without includeDown; with it the fallen would be in own as well, and the difference
    // case 9 looks for would vanish.
    ChooserView v(b, num);
    // Scored before the SP check, so a skill the battler cannot pay for still makes its draws.
    const float x = score(v, s);
    const SkillData* data = b.skill(s);
    // A group skill with one opponent left scores below zero; that is no wish at all.
    if (!data || st(b.db(), num, kSP) < data->SP || !(x > 0.0f)) return 0.0f;
    return x;
}

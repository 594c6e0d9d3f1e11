/*
 * Adds a change to one battler's HP or SP and reports what came of it. A fatal HP loss may be held
 * at 1; otherwise the fall is recorded, and the result is kept between 0 and the maximum. The new
 * value goes into States first, and statesCor runs after it.
 */
#include "battle/rules/HPRules.h"

#include "battle/rules/StateRules.h"

#include <string>

#include "battle/BattleLog.h"

namespace {
constexpr int kEndurance = 32;
}

HPSPChange HPSPcontroll(RuleBattle& b, int mode, int num, int change) {
    HPSPChange out;
    if (!battleSlot(num) || (mode != 0 && mode != 1)) return out;
    BattleDB& db = b.db();
    auto& s = db.States[static_cast<size_t>(num)];
    auto& c = db.monsterBuff[static_cast<size_t>(num)];
    // The SP columns lie two after their HP counterparts, so 2 * mode picks the pair.
    out.max = s[static_cast<size_t>(kMaxHP + 2 * mode)];
    const int cur = s[static_cast<size_t>(kHP + 2 * mode)];
    // Wide enough that no change of content size can wrap.
    long long n = static_cast<long long>(cur) + change;
    // Requiring cur > 0 keeps a fallen battler from holding on or falling again. Trait level 3
    // holds on a draw of 15 or less.
    if (mode == 0 && cur > 0 && n <= 0) {
        // The trait's draw is only made when the state does not already save it.
        const bool holds = c[kEndurance] > 0 || b.draw(1, 100, num) <= b.level(num, 34) * 5;
        if (holds) {
            out.heldOn = true;
            c[kEndurance] = 0;
            n = 1;
        }
    }
    if (n <= 0) {
        n = 0;
        if (mode == 0 && cur > 0) {
            out.fell = true;
            fallStates(db, num);
            db.death[static_cast<size_t>(num)] = true;
        }
    } else if (n > out.max) {
        n = out.max;
    }
    out.value = static_cast<int>(n);
    s[static_cast<size_t>(kHP + 2 * mode)] = out.value;
    statesCor(db, num);
    if (b.rng.log && change != 0)
        b.rng.log->add(std::string(mode == 0 ? "hp " : "sp ") + std::to_string(num) + " " + std::to_string(change) + " =" +
                       std::to_string(out.value) + (out.fell ? " fell" : out.heldOn ? " held" : ""));
    return out;
}

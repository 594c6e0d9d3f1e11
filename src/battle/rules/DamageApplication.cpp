/*
 * Settles which mode a damage value really takes, then carries that mode out on the battle data.
 * The deciding step only reads the database; applyDamage runs it first, sends HP and SP changes
 * through HPSPcontroll and returns mode and outcome together.
 */
#include "battle/rules/DamageApplication.h"

namespace {
constexpr int kInvincible = 36, kGlass = 37;
}

Application applicationMode(const BattleDB& db, int m, int value, int mode, bool hit) {
    Application a;
    a.mode = mode;
    a.value = value;
    if (mode == kModeDamage) {
        // A value of -30 becomes a heal of 30 before the two states are looked at, so neither
        // blocks healing nor is spent by it.
        if (value < 0) {
            a.value = -value;
            a.mode = kModeHeal;
        } else if (bf(db, m, kInvincible) > 0) {
            a.mode = kModeInvincible;
        } else if (bf(db, m, kGlass) > 0) {
            a.mode = kModeGlass;
        }
    }
    // Comes last so that a miss overrides every other mode; a glass state then stays in place.
    if (!hit) a.mode = kModeMiss;
    return a;
}

Application applyDamage(RuleBattle& b, int m, int value, int mode, bool hit) {
    Application a = applicationMode(b.db(), m, value, mode, hit);
    if (!battleSlot(m)) return a;
    switch (a.mode) {
        case kModeDamage:
        case kModeDecay:
            a.change = HPSPcontroll(b, 0, m, -a.value);
            a.changed = true;
            a.shake = true;
            break;
        case kModeHeal:
            a.change = HPSPcontroll(b, 0, m, a.value);
            a.changed = true;
            break;
        case kModeSP:
            a.change = HPSPcontroll(b, 1, m, a.value);
            a.changed = true;
            break;
        case kModeGlass:
            b.db().monsterBuff[static_cast<size_t>(m)][kGlass] = 0;
            a.glassBroke = true;
            break;
        default: break;
    }
    return a;
}

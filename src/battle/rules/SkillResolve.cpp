/*
 * Plays a skill from its checks to its last state change in one call. The checks come first, then
 * the target is settled, the table entry is fetched and its kind picks the branch. Nearly all
 * damage and healing passes through landDamage, which guards fallen battlers. The order of random
 * draws is part of the result, so moving a roll or a retarget changes how the battle goes on.
 */
#include "battle/rules/SkillResolve.h"

#include <algorithm>

#include "battle/rules/DamageApplication.h"
#include "battle/rules/HPRules.h"
#include "battle/rules/HitRules.h"
#include "battle/rules/SkillChecks.h"
#include "battle/rules/SkillEffects.h"
#include "battle/rules/StateRules.h"
#include "battle/rules/TargetRules.h"

void landDamage(RuleBattle& b, int m, int value, int mode, bool hit) {
    if (!battleSlot(m)) return;
    // The mode can be changed by the target's states, so the test below uses the resolved mode
    // rather than the requested one.
    const Application a = applicationMode(b.db(), m, value, mode, hit);
    const bool changes = a.mode == kModeDamage || a.mode == kModeDecay || a.mode == kModeHeal || a.mode == kModeSP;
    if (changes && b.db().death[static_cast<size_t>(m)]) return;
    applyDamage(b, m, value, mode, hit);
}

namespace {
// A rolled blow: the hit, the defender's reactions, then the damage itself.
bool strike(RuleBattle& b, int p, int m, int value, int hit, int attri, bool counter) {
    // Without a roll the blow lands and causes no reactions.
    if (hit == kNoRoll) {
        landDamage(b, m, value, kModeDamage, true);
        return true;
    }
    const bool hits = rollHit(b, p, m, hit);
    // Strike-backs land before the blow itself. A miss skips them but is still passed on to
    // landDamage with hits false.
    if (hits)
        for (const Reaction& r : hitReactions(b, p, m, attri, counter))
            if (r.kind == Reaction::Kind::StrikeBack) landDamage(b, r.to, r.value, kModeDamage, true);
    landDamage(b, m, value, kModeDamage, hits);
    return hits;
}

// With kNoRoll the test stops early and uses no random draw.
bool rolled(RuleBattle& b, int p, int m, int hit) { return hit == kNoRoll || rollHit(b, p, m, hit); }
}  // namespace

ActionResult resolveSkill(RuleBattle& b, int p, int t, int s) {
    const SkillData* data = b.skill(s);
    if (!battleSlot(p) || !data || !b.hasFigure(p)) return ActionResult::Nothing;
    BattleDB& db = b.db();
    if (spShort(db, p, data->SP)) return ActionResult::Failed;
    // Paid before the seal and ion tests, so a skill stopped by those still costs its SP, while
    // one the user cannot afford costs nothing.
    HPSPcontroll(b, 1, p, -data->SP);
    if (sealedBits(db, p, data->Attribute) > 0 || ionFails(db, p, s)) return ActionResult::Failed;
    t = retarget(b, p, t);

    const SkillEffect& e = skillEffect(s);
    bool atp = false;
    const std::vector<int> slots = reachSlots(b, p, t, e.reach);
    switch (e.kind) {
        case EffectKind::Nothing: return ActionResult::Nothing;
        case EffectKind::Guard: Buff(b, p, 0, 1); break;
        case EffectKind::Damage:
            for (int m : slots) {
                if (!b.hasFigure(m)) continue;
                const int amount = effectAmount(b, p, m, e, &atp);
                // The order matters: strike has already applied the damage when decayStrikes asks
                // whether the target stands, and its draw is made only for a normal attack that
                // landed.
                if (strike(b, p, m, amount, e.hit, e.attri, e.counter) && s == 0 && decayStrikes(b, p, m))
                    Buff(b, m, kDecay, 5);
            }
            break;
        case EffectKind::Heal:
            for (int m : slots) landDamage(b, m, effectAmount(b, p, m, e, &atp), kModeHeal, true);
            break;
        case EffectKind::Revive: revive(b, p, t); break;
        case EffectKind::State:
            for (int m : slots)
                if (rolled(b, p, m, e.hit)) Buff(b, m, e.state, e.turns);
            break;
        case EffectKind::AcidRain:
            for (int m : slots) {
                // Set before effectAmount runs, so the damage is worked out with the new state in
                // place.
                Buff(b, m, e.state, e.turns);
                strike(b, p, m, effectAmount(b, p, m, e, &atp), e.hit, e.attri, false);
            }
            break;
        case EffectKind::Cure:
            for (int m : slots) clearStates(db, m, kCureList);
            break;
        case EffectKind::Dispel:
            for (int m : slots) clearStates(db, m, kDispelList);
            break;
        case EffectKind::Pressure:
            for (int m : slots) pressure(b, m);
            break;
        case EffectKind::MultiHit:
            // The candidates are fixed before the first blow, so one that falls can be drawn
            // again, and landDamage then ignores the damage.
            for (int i = 0; i < e.hits && !slots.empty(); ++i) {
                const int last = static_cast<int>(slots.size()) - 1;
                const int m = slots[static_cast<size_t>(std::clamp(b.rng.RandomInt(0, last, p > 3), 0, last))];
                SkillEffect blow = e;
                // Scales a copy, as the table entry is shared. A draw of 93 gives 50 * 93 / 100 =
                // 46.
                blow.pRate = e.pRate * b.rng.RandomInt(90, 110, p > 3) / 100;
                strike(b, p, m, effectAmount(b, p, m, blow, &atp), e.hit, 0, true);
            }
            break;
        case EffectKind::Thaw:
            for (int m : slots) thaw(db, m);
            break;
        case EffectKind::Ion: {
            int d = 0;
            if (b.hasFigure(t)) {
                d = ionDamage(db, p, s, effectAmount(b, p, t, e, &atp));
                landDamage(b, t, d, kModeDamage, true);
            }
            // Must follow ionDamage, because taking this ion puts out the other one that earned
            // the extra half.
            Buff(b, p, e.state, e.turns);
            if (s == 100) landDamage(b, p, d, kModeHeal, true);
            break;
        }
    }
    // Spent once after every slot is done, so the first hit does not use it up for the rest.
    if (atp) db.monsterBuff[static_cast<size_t>(p)][kATP] = 0;
    return ActionResult::Done;
}

/*
 * Sets the order of a turn and what each battler does when its place comes. orderTurn runs first
 * and fixes only skills that matter for priority; actorChoice fills in the rest at the moment of
 * acting, when the targets may have changed. In the behaviour pair, index 0 is the target and
 * index 1 the skill, with -1 for undecided and -2 for given up.
 */
#include "battle/rules/TurnRules.h"

#include <utility>

#include "battle/rules/Chooser.h"

namespace {
int priorityOf(const RuleBattle& b, int s) {
    const SkillData* d = b.skill(s);
    return d ? d->Priority : 0;
}
int typeOf(const RuleBattle& b, int s) {
    const SkillData* d = b.skill(s);
    return d ? d->Type : -1;
}
}  // namespace

void orderTurn(RuleBattle& b, OrderTable& speed, bool masterSwap) {
    BattleDB& db = b.db();
    const SpeedCaps caps = speedCaps(db, b.figure);
    for (int s = 0; s < 8; ++s) {
        auto& behavior = db.behavior[static_cast<size_t>(s)];
        if (!b.hasFigure(s) || !b.attackable(s)) {
            // Keeps the table at eight rows and uses no draws for this slot.
            speed[static_cast<size_t>(s)] = {-1, -1};
            continue;
        }
        // The draw is made only for an excited battler; at 60 or below its chosen action is
        // replaced.
        if (bf(db, s, kExcited) > 0 && b.rng.RandomInt(1, 100, s > 3) <= 60) {
            behavior[1] = AutoBattle(b, s, true);
            behavior[0] = skillTarget(b, s, behavior[1]);
        }
        if (behavior[1] == -1) {
            behavior[1] = AutoBattle(b, s, true);
            db.priority[static_cast<size_t>(s)] = priorityOf(b, behavior[1]);
            // Only a priority skill is chosen this early; the rest when the battler acts.
            if (db.priority[static_cast<size_t>(s)] == 0) behavior[1] = -1;
        } else {
            db.priority[static_cast<size_t>(s)] = priorityOf(b, behavior[1]);
        }
        speed[static_cast<size_t>(s)] = {s, orderValue(db, s, caps, b.rng)};
    }
    if (masterSwap)
        for (size_t k = 0; k < 4; ++k) std::swap(speed[k], speed[k + 4]);
    sortOrder(speed, b.rng);
}

ActorChoice actorChoice(RuleBattle& b, int p) {
    ActorChoice out;
    if (!battleSlot(p)) return out;
    BattleDB& db = b.db();
    auto& behavior = db.behavior[static_cast<size_t>(p)];
    const bool standing = b.attackable(p);
    // The skill must be settled before the target, because skillTarget chooses for that skill.
    if (standing && behavior[1] == -1) behavior[1] = AutoBattle(b, p, false);
    if (standing && behavior[0] == -1) behavior[0] = skillTarget(b, p, behavior[1]);
    if (standing && behavior[0] == -2) {
        out.step = ActorStep::GaveUp;
        return out;
    }
    if (standing && bf(db, p, kExcited) > 0 && b.rng.RandomInt(1, 100, p > 3) <= 60 && behavior[0] == -1) {
        behavior[1] = AutoBattle(b, p, false);
        behavior[0] = skillTarget(b, p, behavior[1]);
    }
    if (b.hasFigure(p) && !db.death[static_cast<size_t>(p)] && behavior[1] != -2) {
        // A target that can no longer be attacked is replaced, except for skills of type 5, which
        // keep theirs.
        if (!b.attackable(behavior[0]) && typeOf(b, behavior[1]) != 5) behavior[0] = skillTarget(b, p, behavior[1]);
        if (behavior[0] != -1) {
            // A frozen battler still reports its target and skill.
            out.step = bf(db, p, kFrozen) > 0 ? ActorStep::Frozen : ActorStep::Acts;
            out.target = behavior[0];
            out.skill = behavior[1];
        }
    }
    return out;
}

// Only works out the amounts and applies nothing; a battler that is down or has no figure gets the
// default result. With d = 20, decay is 20 and fertiliser 60.
AfterEffects afterEffects(const RuleBattle& b, int p) {
    AfterEffects out;
    if (!b.hasFigure(p) || b.db().death[static_cast<size_t>(p)]) return out;
    const int d = afterEffectAmount(b.db().States[static_cast<size_t>(p)][kHP]);
    if (bf(b.db(), p, kDecay) > 0) out.decay = d;
    if (bf(b.db(), p, kFertiliser) >= 1) out.fertiliser = 3 * d;
    return out;
}

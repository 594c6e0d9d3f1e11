/*
 * Decides whether an attack lands and lists what the defender's traits answer with. Strikes come
 * back as computed values that are not applied here, while lost and gained states are changed at
 * once, so later entries are worked out on the altered state. The order of the checks is also the
 * order of the shared draws, and delays space the cues out.
 */
#include "battle/rules/HitRules.h"

#include "battle/rules/DamageRules.h"

namespace {
constexpr int kEvasionUp = 24, kAccuracyDown = 25, kGlass = 37;
constexpr int kEffectStrike = 69, kEffectFire = 10;
constexpr int kSoundNature = 36, kSoundAbsorb = 33;

// A trait of the defender fires: 20 % per level against a fresh draw.
bool fires(RuleBattle& b, int m, int trait) { return b.level(m, trait) * 20 >= b.draw(1, 100, m); }
}  // namespace

int hitChance(const BattleDB& db, int u, int m, int hit) {
    if (hit >= 100) return hit;
    // The cuts multiply and truncate: 90 drops to 54 with one state and to 32 with both.
    if (bf(db, m, kEvasionUp) > 0) hit = hit * 6 / 10;
    if (u >= 0 && bf(db, u, kAccuracyDown) > 0) hit = hit * 6 / 10;
    return hit;
}

bool rollHit(RuleBattle& b, int u, int m, int hit) {
    const int h = hitChance(b.db(), u, m, hit);
    // The draw is made even at 100 or more, where it cannot fail, so a sure hit uses up a draw
    // like any other.
    return h >= b.rng.RandomInt(1, 100, u > 3, true);
}

std::vector<Reaction> hitReactions(RuleBattle& b, int u, int m, int attri, bool counter) {
    std::vector<Reaction> out;
    if (!battleSlot(m)) return out;
    const bool user = battleSlot(u);
    int c = 0;
    auto strike = [&](int value, int effect, int delay) {
        Reaction r;
        r.kind = Reaction::Kind::StrikeBack;
        r.to = u;
        r.value = value;
        r.effect = effect;
        r.delay = delay;
        out.push_back(r);
    };
    if (counter && user) {
        if (bf(b.db(), m, kGlass) >= 1) {
            // The roles are swapped: defender m is the attacker of this computation and user u
            // takes the damage.
            strike(DamageCaluculate(b, m, u, 10, 0, 100, 0, 0).value, -1, 0);
            c = 30;
        }
        if (fires(b, m, 0)) {
            strike(DamageCaluculate(b, m, u, 40, 0, 100, 0, 0).value, kEffectStrike, c);
            c += 30;
        }
        if (fires(b, m, 1)) {
            strike(DamageCaluculate(b, m, u, 0, 40, 100, 0, kFire).value, kEffectFire, c);
            c += 30;
        }
        if (fires(b, m, 39)) {
            // The nature goes right here, not when the cue plays. A negative result means nothing
            // was removed, so no reaction is listed.
            const int lost = removeNature(b.db(), u);
            if (lost >= 0) {
                Reaction r;
                r.kind = Reaction::Kind::NatureLost;
                r.to = u;
                r.state = lost;
                r.popup = natureRemovedPopup(lost);
                r.sound = 32;
                r.delay = c;
                out.push_back(r);
            }
        }
        // Added whether or not the nature trait fired, so a water strike after counters waits at
        // least 30 frames; without counters c stays 0.
        c += 30;
    }
    // The trait's draw stands first and is therefore made for attacks without water too. Moving
    // the cheaper tests ahead would change the number of draws.
    if (fires(b, m, 18) && (attri & kWater) && user)
        strike(DamageCaluculate(b, m, u, 0, 10, 100, 0, kFire).value, kEffectFire, c);
    if (attri & kWater) {
        int next = 30;
        for (int k = 0; k < 4; ++k) {
            // Traits 14 to 17 lead to states 11 to 14. The first to fire ends the loop, so one hit
            // grants at most one nature and the later traits make no draw.
            if (!fires(b, m, 14 + k)) continue;
            Reaction r;
            r.kind = Reaction::Kind::StateGained;
            r.to = m;
            r.state = 11 + k;
            r.popup = statePopup(11 + k);
            r.sound = kSoundNature;
            r.delay = 30;
            r.buff = Buff(b, m, 11 + k, 5);
            out.push_back(r);
            next = 60;
            break;
        }
        if (fires(b, m, 19)) {
            Reaction r;
            r.kind = Reaction::Kind::StateGained;
            r.to = m;
            r.state = 26;
            r.popup = statePopup(26);
            r.sound = kSoundAbsorb;
            // Waits 60 frames when a nature was gained just before, otherwise 30, so the two cues
            // do not coincide.
            r.delay = next;
            r.buff = Buff(b, m, 26, 5);
            out.push_back(r);
        }
    }
    return out;
}

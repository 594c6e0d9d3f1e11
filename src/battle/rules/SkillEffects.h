#pragma once

#include <vector>

#include "battle/rules/RuleBattle.h"

// What each skill ID does to the battle's data, as one table entry per ID, so the
// skill routine runs one entry instead of a case per skill. Presentation numbers
// (sounds, effect figures, waits) ride along; tints and scales stay with the routine.

enum class WindUp { None, Attack, Magic, Own };

// Who the effect visits.
enum class Reach {
    Target,           // the chosen slot
    AllOpponents,     // the standing slots of the other side, in slot order
    AllOwn,           // the standing slots of the user's side, in slot order
    User,             // the user itself
    RandomOpponents,  // each hit a random member of the other side's target list
};

enum class EffectKind {
    Nothing,
    Guard,     // state 0 for one turn on the user
    Damage,    // DamageCaluculate(pRate, mRate, dRate, attri), rolled with `hit` unless kNoRoll
    Heal,      // DamageCaluculate(pRate, mRate, 0) applied as healing
    Revive,    // a fallen target heals `mRate` worth and stands; it loses its action this turn
    State,     // `state` for `turns` (rolled with `hit` unless kNoRoll), pop-up `popup`
    AcidRain,  // state 11 on every opponent, then magic damage
    Cure,      // the cure list cleared on the target
    Dispel,    // the dispel list cleared on the target
    Pressure,  // +2 pressure; supercritical at 4
    MultiHit,  // `hits` physical blows on random opponents, 90-110 % each
    Thaw,      // frozen no more, on all own
    Ion,       // magic damage, x1.5 with the other ion; the user takes this ion
};

inline constexpr int kNoRoll = -1;
// The monster's own attack effect figure and sound, not a number of the table.
inline constexpr int kOwnAttack = -2;

struct SkillEffect {
    WindUp windUp = WindUp::None;
    int windUpWait = 0;  // frames of the magic wind-up
    Reach reach = Reach::Target;
    EffectKind kind = EffectKind::Nothing;
    int pRate = 0, mRate = 0, dRate = 100;
    int attri = 0;
    int hit = kNoRoll;
    bool counter = false;
    int state = -1, turns = 0;
    const char* popup = "";
    int hits = 1;
    int sound = -1;        // played as the effect starts
    int effect = -1;       // the effect figure on each visited slot
    int wait = 0;          // frames waited after the effect
    int landSound = -1;    // played when a roll or hit lands
    int landEffect = -1;   // shown where a state lands
};

// The entry of skill `id`; an ID outside 0-101 does nothing.
const SkillEffect& skillEffect(int id);

// The slots an effect visits (Reach::RandomOpponents gives the candidates once).
std::vector<int> reachSlots(const RuleBattle& b, int p, int t, Reach reach);

// The amount of a Damage or Heal entry from user p on slot t.
int effectAmount(RuleBattle& b, int p, int t, const SkillEffect& e, bool* usedATP = nullptr);

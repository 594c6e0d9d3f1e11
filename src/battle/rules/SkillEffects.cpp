/*
 * Builds one table describing what each skill ID does, then answers questions about its entries.
 * Small factories fill in the fields that a family of skills shares, and build overrides single
 * fields afterwards where a skill departs from its family. The table is made once and handed out
 * by const reference. A caller fetches an entry, turns its reach into slots with reachSlots, and
 * gets an amount per slot from effectAmount.
 */
#include "battle/rules/SkillEffects.h"

#include <array>

#include "battle/rules/DamageRules.h"
#include "battle/rules/TargetRules.h"

namespace {
constexpr int kSkills = 102;
constexpr int kMagicWait = 50;

// Leaves mRate at 0 and dRate at 100, so the blow is purely physical and meets full defence.
// Figure and landing sound are the kOwnAttack marker, which must not be used as a table number.
SkillEffect attack(Reach reach, int pRate, int attri, int hit, bool counter) {
    SkillEffect e;
    e.windUp = WindUp::Attack;
    e.reach = reach;
    e.kind = EffectKind::Damage;
    e.pRate = pRate;
    e.attri = attri;
    e.hit = hit;
    e.counter = counter;
    e.effect = kOwnAttack;
    e.landSound = kOwnAttack;
    return e;
}

// The base of the other magic factories. Fields it does not set keep the struct's defaults: no hit
// roll, no state, no popup and dRate 100.
SkillEffect magic(Reach reach, EffectKind kind, int sound, int effect, int wait = 0) {
    SkillEffect e;
    e.windUp = WindUp::Magic;
    e.windUpWait = kMagicWait;
    e.reach = reach;
    e.kind = kind;
    e.sound = sound;
    e.effect = effect;
    e.wait = wait;
    return e;
}

SkillEffect magicDamage(Reach reach, int pRate, int mRate, int attri, int hit, int sound, int effect, int wait) {
    SkillEffect e = magic(reach, EffectKind::Damage, sound, effect, wait);
    e.pRate = pRate;
    e.mRate = mRate;
    e.attri = attri;
    e.hit = hit;
    return e;
}

// dRate 0 keeps the target's defences from reducing the healing.
SkillEffect heal(Reach reach, int pRate, int mRate, int sound, int effect, int wait) {
    SkillEffect e = magic(reach, EffectKind::Heal, sound, effect, wait);
    e.pRate = pRate;
    e.mRate = mRate;
    e.dRate = 0;
    return e;
}

// Rates stay at 0, since a state entry is resolved through Buff and not through a damage amount.
SkillEffect state(Reach reach, int k, int turns, const char* popup, int hit, int sound, int effect, int wait) {
    SkillEffect e = magic(reach, EffectKind::State, sound, effect, wait);
    e.state = k;
    e.turns = turns;
    e.popup = popup;
    e.hit = hit;
    return e;
}

// Every entry starts from the struct's defaults, so an ID left unassigned would be kind Nothing.
// Field overrides must come after the factory call, because assigning the factory's result
// replaces the whole entry.
std::array<SkillEffect, kSkills> build() {
    std::array<SkillEffect, kSkills> t{};
    constexpr int kElement[] = {kFire, kWater, kElectric};

    t[0] = attack(Reach::Target, 100, 0, 95, true);
    t[1].windUp = WindUp::Own;
    t[1].reach = Reach::User;
    t[1].kind = EffectKind::Guard;
    t[1].state = 0;
    t[1].turns = 1;
    t[1].sound = 7;
    t[1].effect = 1;
    t[2] = attack(Reach::AllOpponents, 60, 0, kNoRoll, false);
    // Single heals of 75, 150 and 225 for skills 3 to 5, with sounds 9 to 11.
    for (int s = 3; s <= 5; ++s) t[s] = heal(Reach::Target, 0, 75 * (s - 2), s + 6, 4, 60);
    // The group heals are weaker, at 50, 100 and 150, and reuse sounds 9 to 11.
    for (int s = 6; s <= 8; ++s) t[s] = heal(Reach::AllOwn, 0, 50 * (s - 5), s + 3, 4, 60);
    t[9] = magic(Reach::Target, EffectKind::Revive, 12, 7, 60);
    t[9].mRate = 100;
    t[9].dRate = 0;
    // A grid of three elements by three powers: the remainder picks the power and the quotient the
    // element. Skill 14 gives 4 % 3 = 1 and 4 / 3 = 1, so it is water at 200 with sound 22 and
    // figure 14.
    for (int s = 10; s <= 18; ++s) {
        constexpr int kPower[] = {125, 200, 275};
        t[s] = magicDamage(Reach::Target, 0, kPower[(s - 10) % 3], kElement[(s - 10) / 3], 100, s + 8, s, 60);
    }
    // The same grid against the whole side, with lower power and a 95 roll. The offsets land on
    // the sounds and figures of skills 10 to 18: skill 19 gets sound 18 and figure 10, just as
    // skill 10 does.
    for (int s = 19; s <= 27; ++s) {
        constexpr int kPower[] = {90, 150, 210};
        t[s] = magicDamage(Reach::AllOpponents, 0, kPower[(s - 19) % 3], kElement[(s - 19) / 3], 95, s - 1, s - 9, 60);
    }
    {
        constexpr const char* kText[] = {"絶対零度", "律速段階", "励起状態", "放射性崩壊", "分析完了"};
        constexpr int kHit[] = {40, 75, 50, 80, 80};
        // Skills 28 to 32 set states 17 to 21, so the texts and hit rates must stay in that order.
        // Only skill 32 lasts 10 turns; the others last 5.
        for (int s = 28; s <= 32; ++s) {
            t[s] = state(Reach::Target, s - 11, s == 32 ? 10 : 5, kText[s - 28], kHit[s - 28], s - 1, s - 8, 60);
            t[s].landSound = 32;
        }
    }
    {
        constexpr const char* kUp[] = {"攻撃UP", "防御UP", "魔法UP", "魔防UP", "素早さUP"};
        constexpr const char* kDown[] = {"攻撃DOWN", "防御DOWN", "魔法DOWN", "魔防DOWN", "素早さDOWN"};
        // Raised stats are the odd states and lowered ones the even states just above. Skill 35
        // has j = 2 and sets state 5, while skill 40 has the same j and sets state 6.
        for (int s = 33; s <= 42; ++s) {
            const bool up = s <= 37;
            const int j = (s - 33) % 5;
            t[s] = state(Reach::Target, up ? 2 * j + 1 : 2 * j + 2, 5, up ? kUp[j] : kDown[j], kNoRoll, -1, 25, 60);
            t[s].windUpWait = 30;
            t[s].landEffect = up ? 26 : 27;
            t[s].landSound = up ? 33 : 34;
        }
        // Group versions of the five raises: 2 * 50 - 99 = 1 up to 2 * 54 - 99 = 9, which are the
        // odd states only.
        for (int s = 50; s <= 54; ++s) {
            t[s] = state(Reach::AllOwn, 2 * s - 99, 5, kUp[s - 50], kNoRoll, s - 10, s - 16, 50);
            t[s].landEffect = 26;
            t[s].landSound = 33;
        }
    }
    t[43] = magic(Reach::Target, EffectKind::Cure, 35, 28);
    t[44] = magic(Reach::Target, EffectKind::Dispel, 36, 29);
    t[45] = magic(Reach::Target, EffectKind::Pressure, 37, 30, 60);
    t[46] = attack(Reach::RandomOpponents, 50, 0, 95, true);
    // Replaces the Damage kind the factory set, so the resolver takes the path that picks a new
    // opponent for each of the five blows.
    t[46].kind = EffectKind::MultiHit;
    t[46].hits = 5;
    t[46].wait = 10;
    // Elemental blows keep the physical wind-up and the counter flag, but trade the kOwnAttack
    // markers for real numbers: figures 31 to 33 and sound 38.
    for (int s = 47; s <= 49; ++s) {
        t[s] = attack(Reach::Target, 120, kElement[s - 47], 95, true);
        t[s].effect = s - 16;
        t[s].landSound = 38;
        t[s].wait = 70;
    }
    for (int s : {55, 57}) {
        const bool evade = s == 55;
        t[s] = state(Reach::Target, evade ? 24 : 25, 5, evade ? "回避UP" : "命中DOWN", kNoRoll, evade ? 45 : 47,
                     evade ? 39 : 41, 60);
        t[s].windUpWait = 30;
        t[s].landEffect = evade ? 26 : 27;
        t[s].landSound = evade ? 33 : 34;
    }
    // Both hit the whole opposing side: 56 lowers speed through state 10, 58 lowers accuracy
    // through state 25, the same state skill 57 sets on one target.
    for (int s : {56, 58}) {
        const bool slow = s == 56;
        t[s] = state(Reach::AllOpponents, slow ? 10 : 25, 5, slow ? "素早さDOWN" : "命中DOWN", kNoRoll, slow ? 46 : 48,
                     slow ? 40 : 42, 50);
        t[s].landEffect = 27;
        t[s].landSound = 34;
    }
    {
        constexpr const char* kText[] = {"強酸性", "強塩基性", "弱酸性", "弱塩基性"};
        // The strong natures come first, so the states are not in ascending order and need their
        // own list.
        constexpr int kState[] = {12, 14, 11, 13};
        for (int s = 59; s <= 62; ++s) {
            t[s] = state(Reach::Target, kState[s - 59], 5, kText[s - 59], 95, 36, 29, 60);
            t[s].landSound = 32;
        }
    }
    // Built as damage so that the rates, the element and the 95 roll stay in place; the kind and
    // state fields are then laid over it.
    t[63] = magicDamage(Reach::AllOpponents, 0, 75, kWater, 95, 49, 43, 50);
    t[63].kind = EffectKind::AcidRain;
    t[63].state = 11;
    t[63].turns = 5;
    t[63].popup = "弱酸性";
    // Equal in power to skills 11, 14 and 17, and sharing their sounds, but with figures 44 to 46
    // and no wait.
    for (int s = 64; s <= 66; ++s) {
        constexpr int kSound[] = {19, 22, 25};
        t[s] = magicDamage(Reach::Target, 0, 200, kElement[s - 64], 100, kSound[s - 64], s - 20, 0);
    }
    {
        constexpr const char* kSeal[] = {"炎封印", "水封印", "電気封印"};
        constexpr const char* kAbsorb[] = {"炎吸収", "水吸収", "電気吸収"};
        // The first three seal through states 29 to 31 and the next three absorb through 26 to 28.
        // Skill 71 has j = 1 and sets 27.
        for (int s = 67; s <= 72; ++s) {
            const bool seal = s <= 69;
            const int j = (s - 67) % 3;
            t[s] = state(Reach::Target, seal ? 29 + j : 26 + j, 5, seal ? kSeal[j] : kAbsorb[j], 100, seal ? 34 : 33,
                         seal ? 47 : 48, 10);
        }
    }
    t[73] = attack(Reach::Target, 75, 0, 95, false);
    t[74] = attack(Reach::Target, 150, 0, 95, false);
    for (int s : {75, 76}) t[s] = state(Reach::Target, 33, 5, "注目", kNoRoll, 48, 49, 0);
    for (int s : {77, 78}) t[s] = state(Reach::Target, 34, 5, "異臭", kNoRoll, 50, 50, 0);
    t[79] = magicDamage(Reach::Target, 0, 120, kOxidation, kNoRoll, 51, 51, 0);
    t[80] = magicDamage(Reach::Target, 0, 120, kReduction, kNoRoll, 51, 51, 0);
    t[81] = magicDamage(Reach::Target, 0, 120, kOxidationP, kNoRoll, 52, 52, 0);
    for (int s : {82, 83}) t[s] = heal(Reach::Target, 75, 75, 10, 53, 0);
    t[84] = state(Reach::Target, 35, 5, "肥料", kNoRoll, 53, 53, 0);
    t[85] = magicDamage(Reach::AllOpponents, 100, 0, kFire, kNoRoll, 54, 54, 0);
    t[86] = magicDamage(Reach::AllOpponents, 0, 100, kFire, kNoRoll, 48, 50, 0);
    {
        constexpr int kSound[] = {48, 55, 56, 18, 26, 24, 43, 57};
        constexpr int kEffect[] = {50, 55, 56, 57, 58, 59, 60, 61};
        constexpr int kP[] = {0, 0, 250, 125, 0, 120, 200, 270};
        constexpr int kM[] = {230, 230, 0, 125, 200, 120, 0, 0};
        constexpr int kAttri[] = {1, 1, 1, 1, 5, 4, 8, 0};
        // The five arrays are read in parallel, so a new skill needs a value in each. Entry k = 3
        // is skill 90, which mixes 125 physical with 125 magic.
        for (int k = 0; k < 8; ++k)
            t[87 + k] = magicDamage(Reach::Target, kP[k], kM[k], kAttri[k], 95, kSound[k], kEffect[k], 0);
    }
    {
        constexpr int kState[] = {36, 37, 32, 38};
        constexpr const char* kText[] = {"無敵", "ガラス", "耐久", "ATP"};
        constexpr int kSound[] = {39, 39, 58, 59};
        // State 36 lasts a single turn and the other three last 5.
        for (int k = 0; k < 4; ++k)
            t[95 + k] = state(Reach::Target, kState[k], k == 0 ? 1 : 5, kText[k], kNoRoll, kSound[k], 62 + k, 0);
    }
    t[99] = magic(Reach::AllOwn, EffectKind::Thaw, 35, 66);
    t[99].popup = "絶対零度解除";
    for (int s : {100, 101}) {
        const bool cation = s == 100;
        t[s] = magicDamage(Reach::Target, 0, 150, 0, kNoRoll, 30, cation ? 26 : 27, 0);
        // The state fields here describe the ion the user takes on, not something set on the
        // target.
        t[s].kind = EffectKind::Ion;
        t[s].windUpWait = 60;
        t[s].state = cation ? 15 : 16;
        t[s].turns = 5;
        t[s].popup = cation ? "陽イオン" : "陰イオン";
    }
    return t;
}
}  // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. Out-of-range IDs share one default entry of kind Nothing.
const SkillEffect& skillEffect(int id) {
    static const std::array<SkillEffect, kSkills> table = build();
    static const SkillEffect nothing{};
    return id >= 0 && id < kSkills ? table[static_cast<size_t>(id)] : nothing;
}

std::vector<int> reachSlots(const RuleBattle& b, int p, int t, Reach reach) {
    std::vector<int> out;
    const int own = p < 4 ? 0 : 4;
    const int other = p < 4 ? 4 : 0;
    switch (reach) {
        case Reach::Target:
            // A chosen slot is not tested for standing, which lets skill 9 reach a fallen battler.
            if (battleSlot(t)) out.push_back(t);
            break;
        case Reach::User: out.push_back(p); break;
        case Reach::AllOwn:
            for (int s = own; s < own + 4; ++s)
                if (b.attackable(s)) out.push_back(s);
            break;
        case Reach::AllOpponents:
            for (int s = other; s < other + 4; ++s)
                if (b.attackable(s)) out.push_back(s);
            break;
        // The flag names the side being attacked: for p = 2, other is 4 and the candidates come
        // from slots 4 to 7.
        case Reach::RandomOpponents: out = target(b, other >= 4); break;
    }
    return out;
}

// usedATP may be null. It is only ever raised to true, so one flag can gather the answer over
// several slots; the caller must start it at false.
int effectAmount(RuleBattle& b, int p, int t, const SkillEffect& e, bool* usedATP) {
    const DamageResult r = DamageCaluculate(b, p, t, e.pRate, e.mRate, e.dRate, e.counter ? 1 : 0, e.attri);
    if (usedATP && r.usedATP) *usedATP = true;
    return r.value;
}

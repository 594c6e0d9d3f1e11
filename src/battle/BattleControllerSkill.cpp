// A battler's action: the skill routine with its shared steps (banner, SP, seals,
// target check), then the effect of the skill ID from the effect table, shown
// with its wind-up, effect figures, sounds and waits.
#include <algorithm>

#include "battle/BattleController.h"
#include "battle/BattleSceneFind.h"
#include "battle/Monster.h"
#include "battle/PictureColor.h"
#include "battle/rules/DamageRules.h"
#include "battle/rules/SkillChecks.h"
#include "battle/rules/SkillEffects.h"
#include "battle/rules/TargetRules.h"
#include "data/SysDB.h"
#include "engine/core/Log.h"
#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Awaitables.h"
#include "engine/ui/Text.h"

namespace {
// A figure whose attack animation never reports its end must not hold the battle.
constexpr int kAttackAnimationLimit = 90;
// Frames to wait for the blow when the figure has no Monster component to give its own delay.
constexpr int kDefaultAttackDelay = 15;
constexpr int kSoundMagic = 8, kEffectMagic = 3;
constexpr int kSoundSupercritical = 19, kSoundIon = 30;
// The skill cycle wraps after this many IDs, so 0 follows 101.
constexpr int kSkillIDs = 102;
const Vec3 kFront{0, 1, -1};
const Vec3 kLow{0, 0.5f, -1};

// The tints of the effect figures that are drawn once and coloured per skill.
Color statTint(int j) {
    static constexpr Color kTint[] = {{1, 0.4f, 0.3f, 1}, {0.4f, 0.6f, 1, 1}, {0.8f, 0.4f, 1, 1}, {0.4f, 1, 0.8f, 1},
                                      {1, 1, 0.4f, 1}};
    // Skills 33 to 42 are two runs of five that share these colours: 33 and 38 both get the first.
    return kTint[j % 5];
}
Color elementTint(int j) {
    static constexpr Color kTint[] = {{1, 0.4f, 0.3f, 1}, {0.4f, 0.6f, 1, 1}, {1, 1, 0.3f, 1}};
    return kTint[j % 3];
}
constexpr Color kNoticeTint{1, 0.9f, 0.4f, 1};
constexpr Color kStenchTint{0.6f, 0.8f, 0.3f, 1};
constexpr Color kDispelTint{1, 0.4f, 1, 1};
constexpr Color kWhite{1, 1, 1, 1};
}  // namespace

// Runs the damage rule and notes in atpFlag whether ATP was used. The flag is raised here but not
// lowered, so one such hit among several is enough for skill() to see it.
int BattleController::DamageCaluculate(int attack, int defence, int pRate, int mRate, int dRate, int counter, int attri) {
    RuleBattle rb = rules();
    const DamageResult r = ::DamageCaluculate(rb, attack, defence, pRate, mRate, dRate, counter, attri);
    if (r.usedATP) atpFlag = true;
    return r.value;
}

// Shows an effect at a battler. An unknown slot, a missing figure or a missing effect gives null
// and shows nothing, so most callers ignore the result. The scale multiplies the effect's own.
GameObject* BattleController::effectOn(int number, int slot, Vec3 offset, Color tint, float scale) {
    GameObject* figure = battleSlot(slot) ? monster[static_cast<size_t>(slot)] : nullptr;
    GameObject* source = effectAt(number);
    if (!figure || !source) return nullptr;
    GameObject* e = effectCreate(source, figure->position() + offset);
    if (!e) return nullptr;
    if (tint.r != 1 || tint.g != 1 || tint.b != 1) setPictureColor(*e, tint);
    if (scale != 1.0f) e->setLocalScale(e->localScale() * scale);
    return e;
}

// Begins a physical attack; attackWindDown() must follow to take back the animation and the step
// forward. The figure of p must exist, which skill() has checked.
Routine BattleController::attackWindUp(int p) {
    GameObject* figure = monster[static_cast<size_t>(p)];
    SysDB.animationFlag = true;
    if (auto* animator = figure->getComponent<Animator>()) animator->setBool("attack", true);
    // Enemies stand on the left and step right, allies step left, so each moves 0.3 towards its
    // opponents.
    startMove(figure, {p < 4 ? 0.3f : -0.3f, 0, 0}, 5, 0);
    const Monster* m = figure->getComponent<Monster>();
    // The 5 extra frames cover the step forward; with the default delay the wait is 20 frames.
    co_await frames((m ? m->AttackDelay : kDefaultAttackDelay) + 5);
}

Routine BattleController::attackWindDown(int p) {
    GameObject* figure = monster[static_cast<size_t>(p)];
    int waited = 0;
    // The wait ends when the flag has been lowered or after 90 checks, whichever comes first. In
    // the second case the flag is still up, so it is lowered by hand below, ready for the next
    // attack.
    co_await until([&waited] { return !SysDB.animationFlag || ++waited >= kAttackAnimationLimit; });
    SysDB.animationFlag = false;
    if (auto* animator = figure->getComponent<Animator>()) animator->setBool("attack", false);
    startMove(figure, {p < 4 ? -0.3f : 0.3f, 0, 0}, 5, 0);
    co_await frames(5);
}

// Begins a spell and leaves the "magic" animation switched on. A skill that awaits this has to
// reach magicWindDown() on each of its ways out.
Routine BattleController::magicWindUp(int p, int wait) {
    GameObject* figure = monster[static_cast<size_t>(p)];
    playSE(kSoundMagic);
    if (auto* animator = figure->getComponent<Animator>()) animator->setBool("magic", true);
    GameObject* shade = figure->findChild("shade");
    if (GameObject* e = effectAt(kEffectMagic)) effectCreate(e, shade ? shade->position() : figure->position());
    co_await frames(wait);
}

void BattleController::magicWindDown(int p) {
    if (GameObject* figure = monster[static_cast<size_t>(p)])
        if (auto* animator = figure->getComponent<Animator>()) animator->setBool("magic", false);
}

// Carries out one action from banner to effect. A failed check sets s to -1, which skips the
// effect but not the end of the routine. movingFlag is lowered on both exits, including the one
// for a bad slot, an unknown skill or a missing figure.
Routine BattleController::skill(int monsterNum, int targetNum, int skillNum) {
    const int p = monsterNum;
    int s = skillNum;
    const bool known = s >= 0 && static_cast<size_t>(s) < SkillData->SkillDataList.size();
    if (!battleSlot(p) || !known || !monster[static_cast<size_t>(p)]) {
        movingFlag = false;
        co_return;
    }
    const ::SkillData& data = SkillData->SkillDataList[static_cast<size_t>(s)];
    showSkillName(p, data.Name);

    // The closure must live as long as the routine it starts, since that reads this and p through
    // it. As a named local awaited on the spot, it does.
    auto fail = [this, p](const char* text) -> Routine {
        playSE(kSoundFail);
        popup(p, text);
        co_await frames(30);
    };
    if (spShort(*BatDB, p, data.SP)) {
        co_await frames(10);
        co_await fail("SP不足");
        s = -1;
    } else {
        // The cost is paid before the seals and the ion are checked, so a skill that fails there
        // still uses its SP. Only a shortage of SP costs nothing.
        HPSPcontroll(1, p, -data.SP);
        // Every sealed element of the skill fails on its own.
        for (int bit = 0; bit < 3; ++bit) {
            // Attribute is a set of bits. A value of 5 has bits 0 and 2; with both sealed the
            // failure is shown twice, about 80 frames each time.
            if ((data.Attribute & (1 << bit)) && sealedBits(*BatDB, p, 1 << bit) > 0) {
                co_await frames(50);
                co_await fail("失敗");
                s = -1;
            }
        }
        if (s >= 0 && ionFails(*BatDB, p, s)) {
            co_await fail("失敗");
            s = -1;
        }
    }
    if (s >= 0) {
        RuleBattle rb = rules();
        // The target is settled now, not when the command was given, because earlier actions in
        // the turn may have changed who can be hit.
        const int t = ::retarget(rb, p, targetNum);
        // Cleared just before the effect, so that what is read afterwards comes from this skill's
        // own damage.
        atpFlag = false;
        // The log advances when the expected ID is used, so its lines name the skills in ascending
        // order.
        if (skillCycle_ && s == cycleNext_) {
            debugLog("skill cycle: slot " + std::to_string(p) + " uses skill " + std::to_string(s));
            cycleNext_ = (cycleNext_ + 1) % kSkillIDs;
        }
        co_await skillEffect(p, t, s);
    }
    // ATP is taken away after the whole effect, not at the first hit that used it, so a skill with
    // several hits does not lose it halfway.
    if (atpFlag) BatDB->monsterBuff[static_cast<size_t>(p)][kATP] = 0;
    movingFlag = false;
}

std::vector<int> BattleController::target(bool ally) const {
    // The list draws nothing; a copy of the source keeps this const.
    BattleRandom unused = rng;
    const RuleBattle rb{tables(), figures(), unused, *SkillData};
    return ::target(rb, ally);
}

// The effect of skill s by the kind of its table entry; IDs outside the table do nothing.
Routine BattleController::skillEffect(int p, int t, int s) {
    const SkillEffect& e = ::skillEffect(s);
    switch (e.kind) {
        case EffectKind::Nothing: break;
        case EffectKind::Guard: co_await guard(p); break;
        case EffectKind::MultiHit: co_await multiHit(p, s); break;
        case EffectKind::Ion: co_await ionSkill(p, t, s); break;
        case EffectKind::State: co_await stateSkill(p, t, s); break;
        case EffectKind::Damage:
            // Damage entries are split by their wind-up: blows go to attackSkill(), the rest fall
            // through to magicSkill() together with the remaining kinds.
            if (e.windUp == WindUp::Attack) {
                co_await attackSkill(p, t, s);
                break;
            }
            [[fallthrough]];
        default: co_await magicSkill(p, t, s); break;
    }
}

// Physical attacks with the attack wind-up: the normal attack, the sweep over all
// opponents, the elemental blows and the light and heavy blows.
Routine BattleController::attackSkill(int p, int t, int s) {
    const SkillEffect& e = ::skillEffect(s);
    co_await attackWindUp(p);
    RuleBattle rb = rules();
    const std::vector<int> slots = reachSlots(rb, p, t, e.reach);
    // Skills 73 and 74 are the light and the heavy blow; the size of the effect shows which.
    const float scale = s == 73 ? 0.75f : s == 74 ? 1.4f : 1.0f;
    bool soundPlayed = false;
    for (int m : slots) {
        if (!monster[static_cast<size_t>(m)]) continue;
        GameObject* source = e.effect == kOwnAttack ? attackEffectOf(p) : effectAt(e.effect);
        if (source) {
            GameObject* fx = effectCreate(source, monster[static_cast<size_t>(m)]->position() + kLow);
            if (fx && scale != 1.0f) fx->setLocalScale(fx->localScale() * scale);
        }
        // Worked out for each target separately, as the defender's values enter into it.
        const int amount = DamageCaluculate(p, m, e.pRate, e.mRate, e.dRate, e.counter ? 1 : 0, e.attri);
        // A blow without a hit roll counts as landed, so it gets its sound like the others.
        bool hit = true;
        if (e.hit == kNoRoll)
            DamageNoRoll(p, m, amount, 0, "");
        else
            hit = Damage(p, m, amount, 0, "", e.hit, e.attri, e.counter ? 1 : 0);
        // The sweep sounds once, at its first hit, however many opponents it strikes. With other
        // reaches each hit has its own sound.
        if (hit && !(e.reach == Reach::AllOpponents && soundPlayed)) {
            if (e.landSound == kOwnAttack)
                playAttackSound(p);
            else
                playSE(e.landSound);
            soundPlayed = true;
        }
        // Only the normal attack can set decay, and only after it has landed. The rules are built
        // afresh so that they see the state after the damage.
        if (hit && s == 0) {
            RuleBattle after = rules();
            if (decayStrikes(after, p, m)) {
                popup(m, "放射性崩壊", 30);
                Buff(m, kDecay, 5);
                playSE(kSoundState, 30);
            }
        }
    }
    if (e.wait > 0) co_await frames(e.wait);
    co_await attackWindDown(p);
}

// Skill 46: five blows on random members of the opponents' target list.
Routine BattleController::multiHit(int p, int s) {
    const SkillEffect& e = ::skillEffect(s);
    co_await attackWindUp(p);
    RuleBattle rb = rules();
    // The list is made once, before the first blow, and is not renewed as opponents fall. An empty
    // list skips the blows but still goes through the wind-down.
    const std::vector<int> candidates = reachSlots(rb, p, -1, Reach::RandomOpponents);
    for (int i = 0; i < e.hits && !candidates.empty(); ++i) {
        // The pause stands between blows, so five blows have four pauses.
        if (i > 0) co_await frames(e.wait);
        const int last = static_cast<int>(candidates.size()) - 1;
        // The clamp keeps the index inside the list whatever number is drawn.
        const int m = candidates[static_cast<size_t>(std::clamp(RandomInt(0, last, p > 3), 0, last))];
        if (GameObject* figure = monster[static_cast<size_t>(m)]; figure && attackEffectOf(p))
            effectCreate(attackEffectOf(p), figure->position() + kLow);
        // Each blow varies the rate by up to a tenth, in whole numbers: a rate of 55 with a roll
        // of 93 gives 51. The target is drawn before the rate, and that order must stay the same
        // on both sides of an online duel, where the numbers come from exchanged rows.
        const int rate = e.pRate * RandomInt(90, 110, p > 3) / 100;
        const int amount = DamageCaluculate(p, m, rate, 0, 100, 1, 0);
        if (Damage(p, m, amount, 0, "", e.hit, 0, 1)) playAttackSound(p);
    }
    co_await attackWindDown(p);
}

// Magic damage, healing, revival, curing, dispelling, pressure, acid rain and thawing.
Routine BattleController::magicSkill(int p, int t, int s) {
    const SkillEffect& e = ::skillEffect(s);
    co_await magicWindUp(p, e.windUpWait);
    RuleBattle rb = rules();
    const std::vector<int> slots = reachSlots(rb, p, t, e.reach);
    Color tint = kWhite;
    if (s == 44) tint = kDispelTint;
    if (s == 86) tint = kStenchTint;
    // Sounded once for the whole skill, not for each target.
    playSE(e.sound);
    switch (e.kind) {
        case EffectKind::Damage:
            for (int m : slots) {
                effectOn(e.effect, m, kFront, tint);
                const int amount = DamageCaluculate(p, m, e.pRate, e.mRate, e.dRate, 0, e.attri);
                if (e.hit == kNoRoll)
                    DamageNoRoll(p, m, amount, 0, "");
                else
                    Damage(p, m, amount, 0, "", e.hit, e.attri, 0);
            }
            break;
        case EffectKind::Heal:
            for (int m : slots) {
                effectOn(e.effect, m, kFront);
                // Kind 3 marks the amount as healing, as in revive() and ionSkill().
                DamageNoRoll(p, m, DamageCaluculate(p, m, e.pRate, e.mRate, 0, 0, 0), 3, "");
            }
            break;
        case EffectKind::Revive:
            effectOn(e.effect, t, kFront);
            revive(p, t);
            break;
        case EffectKind::Cure:
        case EffectKind::Dispel:
            for (int m : slots) {
                effectOn(e.effect, m, kFront, tint);
                // The casts give both branches of the conditional one type.
                clearStates(*BatDB, m, e.kind == EffectKind::Cure ? std::span<const int>(kCureList)
                                                                  : std::span<const int>(kDispelList));
            }
            break;
        case EffectKind::Pressure:
            for (int m : slots) {
                effectOn(e.effect, m, kFront);
                if (e.wait > 0) co_await frames(e.wait);
                // Rebuilt for each target, because the wait just before it lets the battle move
                // on.
                RuleBattle now = rules();
                const PressureOutcome o = pressure(now, m);
                if (o.supercritical) {
                    co_await frames(30);
                    playSE(kSoundSupercritical);
                    popup(m, statePopup(kSupercritical));
                }
            }
            // This kind has already waited inside its loop; going on to the shared ending would
            // add e.wait once more.
            magicWindDown(p);
            co_return;
        case EffectKind::AcidRain:
            for (int m : slots) {
                // The state is set before the damage is worked out, so the target already carries
                // it when it is struck.
                Buff(m, e.state, e.turns);
                effectOn(e.effect, m, kFront);
                Damage(p, m, DamageCaluculate(p, m, e.pRate, e.mRate, e.dRate, 0, e.attri), 0, "", e.hit, e.attri, 0);
            }
            co_await frames(e.wait);
            for (int m : slots)
                if (Attackable(m)) popup(m, e.popup);
            magicWindDown(p);
            co_return;
        case EffectKind::Thaw:
            for (int m : slots) {
                popup(m, e.popup);
                // A battler that was really thawed gets its animation running at normal speed
                // again; for the others nothing changes.
                if (thaw(*BatDB, m))
                    if (GameObject* figure = monster[static_cast<size_t>(m)])
                        if (auto* animator = figure->getComponent<Animator>()) animator->speed = 1.0f;
                effectOn(e.effect, m, kFront);
            }
            break;
        default: break;
    }
    if (e.wait > 0) co_await frames(e.wait);
    magicWindDown(p);
}

// Skill 9: a fallen target stands again with magic 100 of healing; fallen or not,
// it gives up its action this turn.
void BattleController::revive(int p, int t) {
    if (!battleSlot(t)) return;
    auto& db = *BatDB;
    if (db.death[static_cast<size_t>(t)] && monster[static_cast<size_t>(t)]) {
        const int heal = std::max(0, DamageCaluculate(p, t, 0, 100, 0, 0, 0));
        // The flag is lowered before the healing is applied, so that the amount goes to a standing
        // battler. The heal itself is worked out while the target still counts as fallen.
        db.death[static_cast<size_t>(t)] = false;
        DamageNoRoll(p, t, heal, 3, "");
        // Panel names count from 1 on each side: slot 4 is "AllyName1" and slot 0 "EnemyName1".
        const std::string nameObj = t >= 4 ? "AllyName" + std::to_string(t - 3) : "EnemyName" + std::to_string(t + 1);
        // The fallen grey goes back to the panel's own text colour.
        if (Text* text = textInScene(gameObject(), nameObj)) text->color = {1, 1, 1, text->color.a};
        if (auto* m = monster[static_cast<size_t>(t)]->getComponent<Monster>()) m->life();
    }
    db.behavior[static_cast<size_t>(t)] = {-2, -2};
}

// Skills that set a state: rolled ones show the text or "Miss", the others a pop-up.
Routine BattleController::stateSkill(int p, int t, int s) {
    const SkillEffect& e = ::skillEffect(s);
    co_await magicWindUp(p, e.windUpWait);
    RuleBattle rb = rules();
    const std::vector<int> slots = reachSlots(rb, p, t, e.reach);
    Color tint = kWhite;
    if (s >= 33 && s <= 42) tint = statTint((s - 33) % 5);
    if (s >= 67 && s <= 72) tint = elementTint((s - 67) % 3);
    if (s == 75 || s == 76) tint = kNoticeTint;
    if (s == 77 || s == 78) tint = kStenchTint;
    // For these skills the landing sound is played once before the targets are handled. Other
    // skills without a roll play it once at the end, and rolled ones play it at each hit.
    const bool groupCue = (s >= 50 && s <= 54) || s == 56 || s == 58;
    playSE(e.sound);
    // Skills 50 to 54 show their effect on the user alone, 55 and 57 at one fixed point for the
    // whole field, and the rest on each target, with 84 drawn smaller.
    if (s >= 50 && s <= 54) {
        effectOn(e.effect, p, kFront);
    } else if (s == 55 || s == 57) {
        if (GameObject* fx = effectAt(e.effect)) effectCreate(fx, {0, 0, 2.5f});
    } else {
        for (int m : slots) effectOn(e.effect, m, kFront, tint, s == 84 ? 0.7f : 1.0f);
    }
    if (e.wait > 0) co_await frames(e.wait);
    if (groupCue) playSE(e.landSound);
    for (int m : slots) {
        if (e.hit == kNoRoll) {
            popup(m, e.popup);
            Buff(m, e.state, e.turns);
            effectOn(e.landEffect, m, kFront);
        } else if (Damage(p, m, 0, -1, e.popup, e.hit, 0, 0)) {
            Buff(m, e.state, e.turns);
            playSE(e.landSound);
        }
    }
    if (!groupCue && e.hit == kNoRoll) playSE(e.landSound);
    magicWindDown(p);
}

// Skills 100 and 101: the user takes an ion and strikes, harder with the other ion
// already on it; the cation heals the user by the damage as well.
Routine BattleController::ionSkill(int p, int t, int s) {
    const SkillEffect& e = ::skillEffect(s);
    co_await magicWindUp(p, e.windUpWait);
    popup(p, e.popup);
    effectOn(e.effect, p, kFront);
    playSE(kSoundIon);
    // Stays 0 when the target has no figure. The user then still takes the ion, and skill 100
    // heals by nothing.
    int d = 0;
    if (battleSlot(t) && monster[static_cast<size_t>(t)]) {
        // The damage has to be worked out before Buff() below puts the new ion on the user, as it
        // depends on the ion that was there already.
        d = ionDamage(*BatDB, p, s, DamageCaluculate(p, t, e.pRate, e.mRate, e.dRate, 0, e.attri));
        DamageNoRoll(p, t, d, 0, "");
    }
    Buff(p, e.state, e.turns);
    // Skill 100 is the cation, which gives the user the same amount d back after a short pause.
    if (s == 100) {
        co_await frames(30);
        DamageNoRoll(p, p, d, 3, "");
    }
    magicWindDown(p);
}

Routine BattleController::guard(int p) {
    // Reads entry 1 directly instead of taking an ID, so another skill of the Guard kind would
    // show this entry's sound and effect.
    const SkillEffect& e = ::skillEffect(1);
    playSE(e.sound);
    GameObject* figure = monster[static_cast<size_t>(p)];
    GameObject* shade = figure->findChild("shade");
    if (GameObject* fx = effectAt(e.effect)) effectCreate(fx, (shade ? shade->position() : figure->position()) + Vec3{0, 0.8f, 0});
    co_await frames(30);
    // The guard takes hold after the 30 frames of its effect, not when the action begins.
    Buff(p, kGuard, 1);
}

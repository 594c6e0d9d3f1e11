// Hits, pop-up numbers and the one place where HP and SP change.
#include <cmath>

#include "battle/BattleController.h"
#include "battle/BattleFigure.h"
#include "battle/BattleSceneFind.h"
#include "battle/Monster.h"
#include "battle/rules/DamageApplication.h"
#include "battle/rules/HPRules.h"
#include "battle/rules/HitRules.h"
#include "engine/audio/AudioSource.h"
#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/routine/Awaitables.h"
#include "engine/ui/CanvasPoint.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
// Colour and movement type that DamageCoroutine hands to textMove.
struct PopupStyle {
    Color colour;
    int type;
};
constexpr Color kClear{1, 1, 1, 0};

// A dodge: 0.09 a frame away from the opponents for 6 frames, a pause, and back.
Routine sidestep(GameObject* figure, float away) {
    // Moves by steps from the current position rather than to fixed points, so six steps out (0.54
    // in all) and six back cancel each other.
    for (int i = 0; i < 6; ++i) {
        figure->setLocalPosition(figure->localPosition() + Vec3{away * 0.09f, 0, 0});
        co_await nextFrame();
    }
    co_await frames(40);
    for (int i = 0; i < 6; ++i) {
        figure->setLocalPosition(figure->localPosition() - Vec3{away * 0.09f, 0, 0});
        co_await nextFrame();
    }
}

// Picks the look from the mode that applicationMode settled on. Modes not listed get a clear
// colour, as they have no text to show.
PopupStyle popupStyle(int mode) {
    switch (mode) {
        case 0: return {{1, 1, 1, 1}, 0};
        case 1: case 5: return {{0.5f, 0.5f, 1, 1}, 2};
        case 2: return {{0.7f, 0.7f, 0.7f, 1}, 2};
        case 3: return {{0.6f, 1, 0.8f, 1}, 1};
        case 4: return {{0.6f, 0.8f, 1, 1}, 1};
        case 6: return {{1, 0.3f, 1, 1}, 2};
        case 9: return {{1, 0.5f, 0.5f, 1}, 2};
        case -1: return {{1, 1, 1, 1}, 1};
        default: return {kClear, 1};
    }
}
}  // namespace

// Gives null for a number outside the list.
GameObject* BattleController::effectAt(int number) const {
    if (number < 0 || static_cast<size_t>(number) >= Effect.size()) return nullptr;
    return Effect[static_cast<size_t>(number)];
}

GameObject* BattleController::attackEffectOf(int p) const {
    GameObject* figure = monster[static_cast<size_t>(p)];
    const Monster* m = figure ? figure->getComponent<Monster>() : nullptr;
    return m ? m->AttackEffect : nullptr;
}

void BattleController::playAttackSound(int p) {
    GameObject* figure = monster[static_cast<size_t>(p)];
    const Monster* m = figure ? figure->getComponent<Monster>() : nullptr;
    if (m && m->AttackSE && audioSource) audioSource->playOneShot(m->AttackSE, 3.0f);
}

// Built anew for each use, so the rules work with the figures that stand at that moment.
RuleBattle BattleController::rules() { return RuleBattle{tables(), figures(), rng, *SkillData}; }

// Shows words over a battler by way of the damage routine, with a value of 0 and no hit roll.
void BattleController::popup(int slot, const std::string& text, int delay) { DamageNoRoll(-1, slot, 0, -1, text, delay); }

// Rolls the hit, starts the defender's reactions and then the damage itself. The return value
// tells only whether it hit: with a delay, HP have not changed yet when the caller gets it.
bool BattleController::Damage(int useNum, int monsterNum, int value, int mode, std::string text, int hit, int attri,
                              int counter, int delay) {
    if (!battleSlot(monsterNum)) return false;
    RuleBattle rb = rules();
    // Rolled once; the same answer decides the reactions and is passed to DamageCoroutine, so both
    // agree.
    const bool hits = rollHit(rb, useNum, monsterNum, hit);
    if (hits) {
        // The defender's traits answer the hit: blows back, a nature lost, states gained.
        for (const Reaction& r : hitReactions(rb, useNum, monsterNum, attri, counter != 0)) {
            switch (r.kind) {
                case Reaction::Kind::StrikeBack:
                    if (r.effect >= 0 && monster[static_cast<size_t>(r.to)])
                        effectCreate(effectAt(r.effect), monster[static_cast<size_t>(r.to)]->position() + Vec3{0, 0.5f, -1},
                                     r.delay);
                    // The blow back skips the roll and hitReactions, so two battlers that both
                    // strike back cannot answer each other without end.
                    DamageNoRoll(monsterNum, r.to, r.value, 0, "", r.delay);
                    break;
                case Reaction::Kind::NatureLost:
                    popup(r.to, r.popup, r.delay);
                    playSE(r.sound, r.delay);
                    break;
                case Reaction::Kind::StateGained:
                    popup(r.to, r.popup, r.delay);
                    playSE(r.sound, r.delay);
                    // A state that was resisted shows a second pop-up and sound after the first
                    // ones.
                    if (r.buff.result == BuffResult::Resisted) {
                        popup(r.to, r.buff.popup, kResistDelay);
                        playSE(kResistSound, kResistDelay);
                    }
                    break;
            }
        }
    }
    startRoutine(DamageCoroutine(monsterNum, value, mode, std::move(text), hits, delay));
    return hits;
}

void BattleController::DamageNoRoll(int /*useNum*/, int monsterNum, int value, int mode, std::string text, int delay) {
    startRoutine(DamageCoroutine(monsterNum, value, mode, std::move(text), true, delay));
}

// Carries one hit, heal or message through: waits for its delay, lets the rules settle mode and
// value, shows the text, and then changes HP or SP or plays the matching cue.
Routine BattleController::DamageCoroutine(int monsterNum, int value, int mode, std::string text, bool hit, int delay) {
    if (!battleSlot(monsterNum)) co_return;
    GameObject* figure = monster[static_cast<size_t>(monsterNum)];
    GameObject* popupObj = nullptr;
    if (GameObject* number = effectAt(kEffectNumber); number && canvas) popupObj = world().instantiate(*number, canvas);
    // The point is taken before the wait, so the text appears where the battler stood when the
    // routine began, even if it has moved since.
    const Vec3 point = figure ? figure->position() + Vec3{0, 0.5f, -1} : Vec3{};
    if (delay > 0) co_await frames(delay);

    // Asked only after the delay, so states and HP count as they are when the blow lands. The mode
    // may come back different from the one passed in, and from here on only a.mode and a.value are
    // used.
    const Application a = applicationMode(*BatDB, monsterNum, value, mode, hit);
    const int v = a.value;
    std::string shown;
    switch (a.mode) {
        case kModeDamage: case kModeHeal: case kModeSP: case kModeDecay: shown = std::to_string(v); break;
        case kModeMiss: case kModeSidestep: shown = "Miss"; break;
        case kModeNoDamage: shown = "No Damage!"; break;
        case kModeVoid: shown = "無効"; break;
        case kModePopup: shown = text; break;
        default: break;
    }
    if (popupObj) {
        popupObj->setActive(true);
        const Camera* cam = mainCamera ? mainCamera->getComponent<Camera>() : nullptr;
        if (cam) {
            // Goes from world to screen to canvas coordinates, because the pop-up is a child of
            // the canvas and not of the figure.
            const Vec3 screen = cam->worldToScreenPoint(point);
            const Vec2 local = screenPointToLocal(*canvas, {screen.x, screen.y}, cam);
            popupObj->setLocalPosition({local.x, local.y, 0});
        }
        const PopupStyle style = popupStyle(a.mode);
        startRoutine(textMove(popupObj, style.colour, shown, style.type));
    }

    // A battler already down takes no change; only a revival (which stands it up
    // first) heals it.
    const bool down = BatDB->death[static_cast<size_t>(monsterNum)];
    switch (a.mode) {
        case kModeDamage:
        case kModeDecay:
            if (down) break;
            // v is an amount, so the sign is given here: a 30-point hit passes -30, a heal of 30
            // passes 30.
            HPSPcontroll(0, monsterNum, -v);
            startRoutine(shake(monsterNum));
            break;
        case kModeMiss: playSE(15); break;
        case kModeSidestep:
        case kModeVoid:
            playSE(15);
            // Enemies face +x, so they dodge towards -x; the party the other way.
            if (figure) startRoutine(sidestep(figure, monsterNum < 4 ? -1.0f : 1.0f));
            break;
        case kModeHeal:
            if (!down) HPSPcontroll(0, monsterNum, v);
            break;
        case kModeSP:
            if (!down) HPSPcontroll(1, monsterNum, v);
            break;
        // This mode and kModeGlass play a sound and an effect but leave HP alone; kModeGlass also
        // sets the battler's state entry 37 to 0.
        case kModeInvincible:
            playSE(60);
            if (figure) effectCreate(effectAt(67), figure->position() + Vec3{0, 1, -0.5f});
            break;
        case kModeGlass:
            playSE(61);
            if (figure) effectCreate(effectAt(68), figure->position() + Vec3{0, 1, -0.5f});
            BatDB->monsterBuff[static_cast<size_t>(monsterNum)][37] = 0;
            break;
        default: break;
    }
}

// A hit figure rocks about the view axis and back; its shadow turns the other way.
Routine BattleController::shake(int monsterNum) {
    GameObject* figure = monster[static_cast<size_t>(monsterNum)];
    if (!figure) co_return;
    GameObject* shade = figure->findChild("shade");
    const float dir = monsterNum < 4 ? 1.0f : -1.0f;
    // Ten steps one way and ten back add up to zero, so the figure ends at the angle it had.
    // Single steps also let two overlapping shakes cancel out properly.
    for (int i = 0; i < 20; ++i) {
        const float step = i < 10 ? dir : -dir;
        figure->setLocalRotation(figure->localRotation() + step);
        if (shade) shade->setLocalRotation(shade->localRotation() - step);
        co_await nextFrame();
    }
}

// Applies a change to HP (mode 0) or SP (mode 1); other modes and slots are ignored. The rule
// function of the same name works out the new value, and this one shows the result: the held-on
// cue, the fall, the bars and the numbers.
void BattleController::HPSPcontroll(int mode, int num, int change) {
    if (!battleSlot(num) || (mode != 0 && mode != 1)) return;
    RuleBattle rb = rules();
    const HPSPChange c = ::HPSPcontroll(rb, mode, num, change);
    if (c.heldOn) startRoutine(endurance(num));
    if (c.fell) {
        playSE(kSoundFall, 20);
        if (GameObject* figure = monster[static_cast<size_t>(num)])
            if (auto* m = figure->getComponent<Monster>()) m->death();
        // The scene's names count from 1 on each side: slot 5 is AllyName2 and slot 0 is
        // EnemyName1.
        const std::string nameObj = num >= 4 ? "AllyName" + std::to_string(num - 3) : "EnemyName" + std::to_string(num + 1);
        if (Text* t = textInScene(gameObject(), nameObj)) t->color = {0.5f, 0.5f, 0.5f, t->color.a};
    }
    // Only the party, slots 4-7, has bars and numbers to update.
    if (num >= 4) {
        const size_t k = static_cast<size_t>(num - 4);
        GameObject* bar = mode == 0 ? HPvar[k] : SPvar[k];
        GameObject* value = mode == 0 ? HPvalue[k] : SPvalue[k];
        // A maximum of 0 gives an empty bar instead of a division by zero.
        const float ratio = c.max > 0 ? static_cast<float>(c.value) / static_cast<float>(c.max) : 0.0f;
        if (bar) {
            const Vec3 sc = bar->localScale();
            bar->setLocalScale({ratio, sc.y, sc.z});
            if (mode == 0) {
                if (auto* image = bar->getComponent<Image>()) {
                    // Green above half, yellow above a fifth, red below that. The limits belong to
                    // the lower colour: 60 of 120 is already yellow and 24 of 120 red.
                    const Color col = ratio > 0.5f ? Color{0.3f, 1, 0.3f, 1} : ratio > 0.2f ? Color{1, 1, 0.3f, 1} : Color{1, 0.3f, 0.3f, 1};
                    image->color = col;
                }
            }
        }
        if (value)
            if (auto* t = value->getComponent<Text>()) t->text = std::to_string(c.value);
    }
}

// Waits first so that the cue follows the damage number instead of covering it.
Routine BattleController::endurance(int num) {
    co_await frames(kEnduranceDelay);
    popup(num, kEndurancePopup);
    playSE(kEnduranceSound);
}

// Lets the rules decide on the state, then shows what came of it. The outcome is returned as well,
// so the caller can add its own pop-up or sound.
BuffOutcome BattleController::Buff(int mon, int buff, int turn) {
    RuleBattle rb = rules();
    BuffOutcome o = ::Buff(rb, mon, buff, turn);
    if (o.result == BuffResult::Resisted) {
        popup(mon, o.popup, kResistDelay);
        playSE(kResistSound, kResistDelay);
    }
    // A state that stops the battler freezes its figure by setting the animation speed to 0.
    if (o.stopAnimation && battleSlot(mon))
        if (GameObject* figure = monster[static_cast<size_t>(mon)])
            if (auto* animator = figure->getComponent<Animator>()) animator->speed = 0.0f;
    return o;
}

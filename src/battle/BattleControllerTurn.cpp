// One turn: every battler acts once, in order of priority and speed, then the
// states count down and the command phase takes input again.
#include "battle/BattleController.h"
#include "battle/rules/TurnRules.h"
#include "data/SkillDatas.h"
#include "data/SysDB.h"
#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Awaitables.h"
#include "engine/ui/Text.h"

// The skill cycle (a testing aid): everyone takes the next ID of the table.
void BattleController::cycleCommands() {
    for (int s = 0; s < 8; ++s)
        if (Attackable(s)) cycleCommand(s);
}

// Gives one battler the pending cycle skill, with its target from skillTarget(). battle() runs
// this for all eight slots before ordering the turn, then again when a battler's place comes.
void BattleController::cycleCommand(int p) {
    auto& behavior = BatDB->behavior[static_cast<size_t>(p)];
    // A command whose first element is -2 is left as it stands.
    if (!Attackable(p) || behavior[0] == -2) return;
    behavior = {skillTarget(p, cycleNext_), cycleNext_};
}

Routine BattleController::battle() {
    auto& db = *BatDB;
    auto buff = [&db](int s, int k) { return db.monsterBuff[static_cast<size_t>(s)][static_cast<size_t>(k)]; };
    // Copied before the skill cycle or the exchange below can change the commands; slots 4 to 7 go
    // to entries 0 to 3.
    for (int k = 0; k < 4; ++k)
        if (Attackable(k + 4)) preCommand[static_cast<size_t>(k)] = db.behavior[static_cast<size_t>(k + 4)];
    destroyAllArrows();
    playSE(kSoundDecide);
    startMove(black1, {0, 100, 0}, 20, 0);
    startMove(black2, {0, -100, 0}, 20, 0);
    if (SysDB.netFlag) {
        if (timerFlag) timerStop(true);
        co_await netExchange();
        // Ending here skips the end-of-turn steps, so this routine does not hand input back.
        if (leftRoom || opponentGaveUp()) co_return;
    }

    // The order of the turn.
    if (skillCycle_) cycleCommands();
    // The opponent's commands for their party, seen from this side.
    if (SysDB.netFlag)
        for (int s = 0; s < 4; ++s)
            if (monster[static_cast<size_t>(s)] && Attackable(s)) opponentCommand(s);
    // Taken after the cycled and exchanged commands are written, so the order is worked out from
    // the final ones.
    RuleBattle rb = rules();
    orderTurn(rb, speed, SysDB.netFlag && rng.me == 1);
    {
        std::string order = "turn " + std::to_string(db.turn) + " order";
        for (const auto& entry : speed) order += " " + std::to_string(entry[0]);
        note(std::move(order));
    }
    co_await frames(30);

    if (db.itemID >= 0) {
        co_await frames(10);
        // The flag goes up before the routine starts. Raised afterwards, it could overwrite a
        // finish already reported, and the wait below would never end.
        movingFlag = true;
        note("item " + std::to_string(db.itemID) + " > " + std::to_string(db.itemTarget));
        startRoutine(itemUse());
        co_await until([this] { return !movingFlag; });
        co_await frames(30);
    }
    if (itemMaker) itemMaker->setLocalPosition(itemMakerPos[8]);

    for (int i = 0; i < 8; ++i) {
        movingFlag = true;
        const int p = speed[static_cast<size_t>(i)][0];
        if (p >= 0) {
            if (skillCycle_) cycleCommand(p);
            // Asked again for each battler, since those who moved earlier may have changed
            // targets, HP or states.
            RuleBattle now = rules();
            const ActorChoice choice = actorChoice(now, p);
            // GaveUp and Frozen both go straight to the next entry, past the after-effects and the
            // end check.
            if (choice.step == ActorStep::GaveUp) continue;
            if (choice.step == ActorStep::Frozen) {
                movingFlag = false;
                continue;
            }
            if (choice.step == ActorStep::Acts) {
                note("act " + std::to_string(p) + " skill " + std::to_string(choice.skill) + " > " +
                     std::to_string(choice.target));
                startRoutine(skill(p, choice.target, choice.skill));
                co_await until([this] { return !movingFlag; });
                co_await frames(30);
            }
            // After-effects of the states that act once the battler has moved.
            const AfterEffects after = afterEffects(rules(), p);
            // Both amounts were fixed after the battler's own action and before either is applied,
            // so the decay damage does not alter the fertiliser amount.
            if (after.decay > 0) {
                playSE(kSoundState);
                DamageNoRoll(-1, p, after.decay, 6, "");
                co_await frames(30);
            }
            if (after.fertiliser > 0) {
                playSE(kSoundAfterHeal);
                DamageNoRoll(-1, p, after.fertiliser, 3, "");
                co_await frames(30);
            }
        }
        // Checked after a battler's action and after-effects, so a decided battle stops those
        // still waiting. The turn number and the state countdown are then left alone.
        const BattleEnd end = endCheck(db, figures());
        if (end == BattleEnd::Win) {
            startRoutine(Win());
            co_return;
        }
        if (end == BattleEnd::Lose) {
            startRoutine(Lose());
            co_return;
        }
    }

    startMove(black1, {0, -100, 0}, 20, 0);
    startMove(black2, {0, 100, 0}, 20, 0);
    // The next turn tests itemID >= 0, so an uncleared item would be used again.
    db.itemTarget = -1;
    db.itemID = -1;
    db.turn += 1;
    if (turnText) turnText->text = std::to_string(db.turn) + "ターン";
    co_await frames(20);

    controll = true;
    // Must come before the loop below, which reads the counters as they stand after the countdown
    // and restarts the animation of figures no longer guarding or frozen.
    turnEndCountdown(db);
    for (int s = 0; s < 8; ++s) {
        GameObject* figure = monster[static_cast<size_t>(s)];
        if (!figure || buff(s, kGuard) >= 1 || buff(s, kFrozen) >= 1) continue;
        if (auto* animator = figure->getComponent<Animator>()) animator->speed = 1.0f;
    }
    if (tutorial && tutorialNum == 1) co_await TutorialMessage(6, 1);
    if (SysDB.netFlag && timerFlag) timerStart(time);
}

// One turn: every battler acts once, in order of priority and speed, then the
// states count down and the command phase takes input again.
#include "battle/BattleController.h"
#include "data/SkillDatas.h"
#include "data/SysDB.h"
#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Awaitables.h"
#include "engine/ui/Text.h"

namespace {
int skillPriority(const SkillDatas& data, int s) {
    if (s < 0 || static_cast<size_t>(s) >= data.SkillDataList.size()) return 0;
    return data.SkillDataList[static_cast<size_t>(s)].Priority;
}
int skillType(const SkillDatas& data, int s) {
    if (s < 0 || static_cast<size_t>(s) >= data.SkillDataList.size()) return -1;
    return data.SkillDataList[static_cast<size_t>(s)].Type;
}
}  // namespace

Routine BattleController::battle() {
    auto& db = *BatDB;
    auto buff = [&db](int s, int k) { return db.monsterBuff[static_cast<size_t>(s)][static_cast<size_t>(k)]; };
    for (int k = 0; k < 4; ++k)
        if (Attackable(k + 4)) preCommand[static_cast<size_t>(k)] = db.behavior[static_cast<size_t>(k + 4)];
    destroyAllArrows();
    playSE(kSoundDecide);
    startMove(black1, {0, 100, 0}, 20, 0);
    startMove(black2, {0, -100, 0}, 20, 0);
    if (SysDB.netFlag) {
        if (timerFlag) timerStop(true);
        co_await netExchange();
        if (leftRoom || opponentGaveUp()) co_return;
    }

    // The order of the turn.
    const SpeedCaps caps = speedCaps(db, figures());
    for (int s = 0; s < 8; ++s) {
        auto& behavior = db.behavior[static_cast<size_t>(s)];
        if (!monster[static_cast<size_t>(s)] || !Attackable(s)) {
            speed[static_cast<size_t>(s)] = {-1, -1};
            continue;
        }
        if (SysDB.netFlag && s <= 3) opponentCommand(s);
        if (buff(s, kExcited) > 0 && RandomInt(1, 100, s > 3) <= 60) {
            behavior[1] = AutoBattle(s, true);
            behavior[0] = skillTarget(s, behavior[1]);
        }
        if (behavior[1] == -1) {
            behavior[1] = AutoBattle(s, true);
            db.priority[static_cast<size_t>(s)] = skillPriority(*SkillData, behavior[1]);
            // Only a priority skill is chosen this early; the rest when the battler acts.
            if (db.priority[static_cast<size_t>(s)] == 0) behavior[1] = -1;
        } else {
            db.priority[static_cast<size_t>(s)] = skillPriority(*SkillData, behavior[1]);
        }
        speed[static_cast<size_t>(s)] = {s, orderValue(db, s, caps, rng)};
    }
    if (SysDB.netFlag && rng.me == 1)
        for (size_t k = 0; k < 4; ++k) std::swap(speed[k], speed[k + 4]);
    sortOrder(speed, rng);
    co_await frames(30);

    if (db.itemID >= 0) {
        co_await frames(10);
        movingFlag = true;
        startRoutine(itemUse());
        co_await until([this] { return !movingFlag; });
        co_await frames(30);
    }
    if (itemMaker) itemMaker->setLocalPosition(itemMakerPos[8]);

    for (int i = 0; i < 8; ++i) {
        movingFlag = true;
        const int p = speed[static_cast<size_t>(i)][0];
        if (p >= 0) {
            auto& behavior = db.behavior[static_cast<size_t>(p)];
            if (Attackable(p) && behavior[1] == -1) behavior[1] = AutoBattle(p, false);
            if (Attackable(p) && behavior[0] == -1) behavior[0] = skillTarget(p, behavior[1]);
            if (Attackable(p) && behavior[0] == -2) continue;
            if (Attackable(p) && buff(p, kExcited) > 0 && RandomInt(1, 100, p > 3) <= 60 && behavior[0] == -1) {
                behavior[1] = AutoBattle(p, false);
                behavior[0] = skillTarget(p, behavior[1]);
            }
            if (monster[static_cast<size_t>(p)] && !db.death[static_cast<size_t>(p)] && behavior[1] != -2) {
                if (!Attackable(behavior[0]) && skillType(*SkillData, behavior[1]) != 5)
                    behavior[0] = skillTarget(p, behavior[1]);
                if (behavior[0] != -1) {
                    if (buff(p, kFrozen) > 0) {
                        movingFlag = false;
                        continue;
                    }
                    startRoutine(skill(p, behavior[0], behavior[1]));
                    co_await until([this] { return !movingFlag; });
                    co_await frames(30);
                }
            }
            // After-effects of the states that act once the battler has moved.
            if (monster[static_cast<size_t>(p)] && !db.death[static_cast<size_t>(p)]) {
                const int d = afterEffectAmount(db.States[static_cast<size_t>(p)][kHP]);
                if (buff(p, kDecay) > 0) {
                    playSE(kSoundState);
                    DamageNoRoll(-1, p, d, 6, "");
                    co_await frames(30);
                }
                if (buff(p, kFertiliser) >= 1) {
                    playSE(kSoundAfterHeal);
                    DamageNoRoll(-1, p, 3 * d, 3, "");
                    co_await frames(30);
                }
            }
        }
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
    db.itemTarget = -1;
    db.itemID = -1;
    db.turn += 1;
    if (turnText) turnText->text = std::to_string(db.turn) + "ターン";
    co_await frames(20);

    controll = true;
    turnEndCountdown(db);
    for (int s = 0; s < 8; ++s) {
        GameObject* figure = monster[static_cast<size_t>(s)];
        if (!figure || buff(s, kGuard) >= 1 || buff(s, kFrozen) >= 1) continue;
        if (auto* animator = figure->getComponent<Animator>()) animator->speed = 1.0f;
    }
    if (tutorial && tutorialNum == 1) co_await TutorialMessage(6, 1);
    if (SysDB.netFlag && timerFlag) timerStart(time);
}

// A battler's action: the skill routine with its shared steps (banner, SP, seals,
// target check), and the effect of each skill ID group from a table.
#include <algorithm>

#include "battle/BattleController.h"
#include "battle/BattleDamage.h"
#include "battle/Monster.h"
#include "data/SysDB.h"
#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Awaitables.h"

namespace {
// A figure whose attack animation never reports its end must not hold the battle.
constexpr int kAttackAnimationLimit = 90;
constexpr int kDefaultAttackDelay = 15;
}  // namespace

int BattleController::DamageCaluculate(int attack, int defence, int pRate, int mRate, int dRate, int counter, int attri) {
    DamageInputs in = damageInputs(tables(), attack, defence);
    const DamageResult r = baseDamage(in, pRate, mRate, dRate, counter, attri);
    if (r.usedATP) atpFlag = true;
    return r.value;
}

Routine BattleController::attackWindUp(int p) {
    GameObject* figure = monster[static_cast<size_t>(p)];
    SysDB.animationFlag = true;
    if (auto* animator = figure->getComponent<Animator>()) animator->setBool("attack", true);
    startMove(figure, {p < 4 ? 0.3f : -0.3f, 0, 0}, 5, 0);
    const Monster* m = figure->getComponent<Monster>();
    co_await frames((m ? m->AttackDelay : kDefaultAttackDelay) + 5);
}

Routine BattleController::attackWindDown(int p) {
    GameObject* figure = monster[static_cast<size_t>(p)];
    int waited = 0;
    co_await until([&waited] { return !SysDB.animationFlag || ++waited >= kAttackAnimationLimit; });
    SysDB.animationFlag = false;
    if (auto* animator = figure->getComponent<Animator>()) animator->setBool("attack", false);
    startMove(figure, {p < 4 ? -0.3f : 0.3f, 0, 0}, 5, 0);
    co_await frames(5);
}

Routine BattleController::skill(int monsterNum, int targetNum, int skillNum) {
    const int p = monsterNum;
    int t = targetNum;
    int s = skillNum;
    const bool known = s >= 0 && static_cast<size_t>(s) < SkillData->SkillDataList.size();
    if (!known || !monster[static_cast<size_t>(p)]) {
        movingFlag = false;
        co_return;
    }
    const ::SkillData& data = SkillData->SkillDataList[static_cast<size_t>(s)];
    showSkillName(p, data.Name);

    auto fail = [this, p](const char* text) -> Routine {
        playSE(kSoundFail);
        DamageNoRoll(-1, p, 0, -1, text);
        co_await frames(30);
    };
    if (BatDB->States[static_cast<size_t>(p)][kSP] < data.SP) {
        co_await frames(10);
        co_await fail("SP不足");
        s = -1;
    } else {
        HPSPcontroll(1, p, -data.SP);
    }
    for (int bit = 0; bit < 3 && s >= 0; ++bit) {
        if ((data.Attribute & (1 << bit)) && BatDB->monsterBuff[static_cast<size_t>(p)][static_cast<size_t>(29 + bit)] >= 1) {
            co_await frames(50);
            co_await fail("失敗");
            s = -1;
        }
    }
    if (s >= 0) {
        // Single attacks on the other side go where "注目" draws them and avoid "異臭".
        if (t >= 0 && t <= 7 && (t < 4) != (p < 4)) {
            const std::vector<int> list = target(t >= 4);
            if (!list.empty() && std::find(list.begin(), list.end(), t) == list.end())
                t = list[static_cast<size_t>(RandomInt(0, static_cast<int>(list.size()) - 1, p > 3))];
        }
        atpFlag = false;
        co_await skillEffect(p, t, s);
    }
    if (atpFlag) BatDB->monsterBuff[static_cast<size_t>(p)][kATP] = 0;
    movingFlag = false;
}

std::vector<int> BattleController::target(bool ally) const {
    const int first = ally ? 4 : 0;
    std::vector<int> noticed, plain, all;
    for (int s = first; s < first + 4; ++s) {
        if (!Attackable(s)) continue;
        const auto& b = BatDB->monsterBuff[static_cast<size_t>(s)];
        all.push_back(s);
        if (b[33] > 0 && b[34] <= 0) noticed.push_back(s);
        if (b[34] < 1) plain.push_back(s);
    }
    if (!noticed.empty()) return noticed;
    if (!plain.empty()) return plain;
    return all;
}

// The effect of skill s by ID group; groups not listed here do nothing yet.
Routine BattleController::skillEffect(int p, int t, int s) {
    switch (s) {
        case 0: co_await normalAttack(p, t); break;
        case 1: co_await guard(p); break;
        default: break;
    }
}

Routine BattleController::normalAttack(int p, int t) {
    co_await attackWindUp(p);
    if (t >= 0 && t <= 7 && monster[static_cast<size_t>(t)]) {
        const Vec3 at = monster[static_cast<size_t>(t)]->position() + Vec3{0, 0.5f, -1};
        effectCreate(attackEffectOf(p), at);
        const bool hit = Damage(p, t, DamageCaluculate(p, t, 100, 0, 100, 1, 0), 0, "", 95, 0, 1);
        if (hit) {
            playAttackSound(p);
            const int roll = RandomInt(1, 100, p > 3);
            const int L = charaLev(p, 42);
            if (L >= 1 && roll <= 5 * L + 15 && Attackable(t)) {
                DamageNoRoll(-1, t, 0, -1, "放射性崩壊", 30);
                Buff(t, kDecay, 5);
                playSE(kSoundState, 30);
            }
        }
    }
    co_await attackWindDown(p);
}

Routine BattleController::guard(int p) {
    playSE(kSoundGuard);
    GameObject* figure = monster[static_cast<size_t>(p)];
    GameObject* shade = figure->findChild("shade");
    if (GameObject* e = effectAt(kEffectGuard)) effectCreate(e, (shade ? shade->position() : figure->position()) + Vec3{0, 0.8f, 0});
    co_await frames(30);
    Buff(p, kGuard, 1);
}

// The automatic choice of skill and target for battlers without a command.
#include "battle/BattleController.h"
#include "engine/routine/Awaitables.h"

// Every battler attacks until the scoring of skills arrives: an all-zero score
// chooses the normal attack.
int BattleController::AutoBattle(int /*num*/, bool /*all*/) { return 0; }

int BattleController::skillTarget(int num, int skill) {
    const bool known = skill >= 0 && static_cast<size_t>(skill) < SkillData->SkillDataList.size();
    if (known && SkillData->SkillDataList[static_cast<size_t>(skill)].Type == 3) return num;
    const int own = num < 4 ? 0 : 4;
    const int opp = num < 4 ? 4 : 0;
    const auto R = [this, num](int lo, int hi) { return static_cast<float>(RandomInt(lo, hi, num > 3, true)) / 100.0f; };
    std::array<float, 8> weight{};
    if (skill == 0) {
        // One opponent: now and then the weakest, else any.
        const bool weakest = RandomInt(0, 4, num > 3, true) < 1;
        for (int s = opp; s < opp + 4; ++s) {
            if (!Attackable(s)) continue;
            const auto& c = BatDB->StatesCor[static_cast<size_t>(s)];
            const float hp = c[kMaxHP] > 0 ? static_cast<float>(c[kHP]) / static_cast<float>(c[kMaxHP]) : 0.0f;
            weight[static_cast<size_t>(s)] = weakest ? (2.0f - hp) * R(70, 130) : R(10, 100);
        }
    }
    int best = -1;
    float bestWeight = -1.0f;
    for (int s : {own, own + 1, own + 2, own + 3, opp, opp + 1, opp + 2, opp + 3}) {
        if (!Attackable(s)) continue;
        if (weight[static_cast<size_t>(s)] > bestWeight) {
            best = s;
            bestWeight = weight[static_cast<size_t>(s)];
        }
    }
    return best;
}

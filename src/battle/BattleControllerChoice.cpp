// The automatic choice of skill and target for battlers without a command.
#include "battle/BattleController.h"
#include "battle/rules/Chooser.h"
#include "engine/routine/Awaitables.h"

int BattleController::AutoBattle(int num, bool all) {
    RuleBattle rb = rules();
    return ::AutoBattle(rb, num, all);
}

int BattleController::skillTarget(int num, int skill) {
    RuleBattle rb = rules();
    return ::skillTarget(rb, num, skill);
}

// The automatic choice of skill and target for battlers without a command, and
// the use of the turn's item.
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

// Items take effect with the item table; until then the chosen item does nothing.
Routine BattleController::itemUse() {
    co_await frames(20);
    movingFlag = false;
}

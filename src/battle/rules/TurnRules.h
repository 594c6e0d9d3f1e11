#pragma once

#include "battle/BattleRules.h"
#include "battle/rules/RuleBattle.h"

// The parts of a turn that are rules rather than waits, shared by the battle scene
// and the simulator: the order of the turn, and what a battler does when its place
// in that order comes.

// The turn's order: battlers without a command (or taken over by "励起状態") choose,
// only priority skills are kept this early, and every standing battler gets its
// order value; highest first. masterSwap: online on the room's master, both sides'
// rows are swapped before sorting so both peers sort the same sequence.
void orderTurn(RuleBattle& b, OrderTable& speed, bool masterSwap = false);

// What happens at battler p's place in the order.
enum class ActorStep {
    Acts,     // run skill(p, target, skill)
    GaveUp,   // revived this turn: no action, no after-effects, no end check
    Frozen,   // "絶対零度": no action, no after-effects, no end check
    Nothing,  // no action; after-effects and the end check still follow
};
struct ActorChoice {
    ActorStep step = ActorStep::Nothing;
    int target = -1;
    int skill = -1;
};
// Chooses what is still open (skill, then target), lets "励起状態" choose again,
// and retargets a fallen target unless the skill revives.
ActorChoice actorChoice(RuleBattle& b, int p);

// The damage of state 20 ("放射性崩壊") after p acts, and the healing of state 35
// ("肥料", three times as much); 0 for a state that is not active.
struct AfterEffects {
    int decay = 0;
    int fertiliser = 0;
};
AfterEffects afterEffects(const RuleBattle& b, int p);

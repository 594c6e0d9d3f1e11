#pragma once

#include <span>
#include <string>
#include <vector>

#include "battle/rules/RuleBattle.h"

// Setting states and how long they last, as rules over the battle's data. The
// controller shows what these return (pop-ups, sounds, the figure's animation).

// The pop-up shown when state k is set ("" for states shown without one).
const char* statePopup(int k);

enum class BuffResult {
    Applied,    // the counter holds the new value
    Resisted,   // a resistance trait kept it off
    Cancelled,  // set, then put out at once by its opposite or by the nature it met
    Refused,    // no such slot or state
};

struct BuffOutcome {
    BuffResult result = BuffResult::Applied;
    // For a resisted state: the trait's text + "無効", shown after kResistDelay frames
    // with sound kResistSound.
    std::string popup;
    // Every other state this one put out, in state order.
    std::vector<int> cleared;
    // Guarding or freezing: the figure's animation stops.
    bool stopAnimation = false;
};
inline constexpr int kResistDelay = 30;
inline constexpr int kResistSound = 60;

// Sets state `buff` of slot `mon` to `turn` turns unless a resistance trait of the
// battler blocks it; opposite stat changes cancel, the acid/base natures resolve
// into one net nature, and one ion replaces the other.
BuffOutcome Buff(RuleBattle& b, int mon, int buff, int turn);

// A battler that falls loses every state; permanent ones stay, at 1100.
void fallStates(BattleDB& db, int slot);

// The states skill 43 cures on one of its own and skill 44 dispels on an opponent.
inline constexpr int kCureList[] = {2, 4, 6, 8, 10, 17, 18, 19, 20, 21, 25, 29, 30, 31};
inline constexpr int kDispelList[] = {1, 3, 5, 7, 9, 22, 23, 24, 26, 27, 28, 32, 33, 34, 35, 36, 37, 38};
// Puts out every listed state that is active and not permanent; returns those.
std::vector<int> clearStates(BattleDB& db, int slot, std::span<const int> list);
// How many listed states are active on the slot.
int activeAmong(const BattleDB& db, int slot, std::span<const int> list);

// Removes the first acid/base nature of the slot that is not permanent; returns
// the state removed (11-14), -1 for none.
int removeNature(BattleDB& db, int slot);
// The pop-up of that removal, e.g. "弱酸性解除".
std::string natureRemovedPopup(int state);

// The figure may move again: neither guarding nor frozen.
bool animationResumes(const BattleDB& db, int slot);
// Skill 99: frozen no more; returns whether the figure's animation resumes.
bool thaw(BattleDB& db, int slot);

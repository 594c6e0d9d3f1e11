#pragma once

#include <array>
#include <vector>

#include "battle/BattleRandom.h"
#include "battle/BattleRules.h"
#include "data/AllyDatas.h"
#include "data/BattleDB.h"
#include "data/EnemyDatas.h"
#include "data/MonsterStates.h"
#include "data/SkillDatas.h"

// A battle with nothing drawn and no frames waited: both sides choose with the
// automatic chooser and every action lands at once, through the same rule
// functions the battle scene uses. The balance tool and the battle's benchmark.

struct SimFighter {
    int species = 0;
    int level = 1;
};
// Side 0 takes battle slots 0-3, side 1 slots 4-7; up to four fighters each.
using SimParties = std::array<std::vector<SimFighter>, 2>;

struct SimResult {
    int winner = -1;  // 0 or 1; -1 when the turn cap stopped it
    int turns = 0;    // turns played
    int actions = 0;  // skills started
};

// The skills a fighter of that species knows at that level: attack and guard, then
// the species' skills as the levels 3, 6, 10, 17, 24, 32, 40, 50 are reached.
std::vector<int> learnedSkills(const MonsterData& species, int level);

class SimBattle {
public:
    SimBattle(const MonsterStates& monsters, const SkillDatas& skills);

    // Plays one battle to the end or to maxTurns; draws come from the game's generator.
    SimResult play(const SimParties& parties, int maxTurns);

private:
    void place(const SimParties& parties);
    void battleStartTraits();
    // One turn; the winner when it ends the battle, else -1.
    int turn(SimResult& result);

    static constexpr int kGroup = 1;
    const MonsterStates& monsters_;
    const SkillDatas& skills_;
    BattleDB db_;
    EnemyDatas enemies_;
    AllyDatas allies_;
    BattleRandom rng_;
    FigureSet figure_{};
    OrderTable speed_{};
};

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
// An enemy group as BattleDB.EnemyGroup holds it: enemy record IDs of slots 0-3.
using SimGroup = std::array<float, 4>;

struct SimResult {
    int winner = -1;  // 0 or 1; -1 when the turn cap stopped it
    int turns = 0;    // turns played
    int actions = 0;  // skills started
    int hpLeft = 0;   // side 1's HP at the end, in percent of its maximum
};

// The skills a fighter of that species knows at that level: attack and guard, then
// the species' skills as the levels 3, 6, 10, 17, 24, 32, 40, 50 are reached.
std::vector<int> learnedSkills(const MonsterData& species, int level);

// A fighter as a record: its species' skills by level, every trait at level 1 and
// no stat offsets (a wild monster, or an owned one grown by its species' growth).
EnemyData fighterRecord(const MonsterData& species, const SimFighter& f);

// A party member made from a fighter: as if caught and grown by its species'
// growth, its figures from the roll a wild one of that level gets, at full strength.
AllyData fighterAlly(const MonsterData& species, const SimFighter& f, BattleRandom& rng);

class SimBattle {
public:
    // Fighters only: side 0 is made into records of their own.
    SimBattle(const MonsterStates& monsters, const SkillDatas& skills);
    // With the shipped enemy records, so a side 0 can be one of their groups.
    SimBattle(const MonsterStates& monsters, const SkillDatas& skills, const EnemyDatas& enemies);

    // Plays one battle to the end or to maxTurns; draws come from the game's generator.
    SimResult play(const SimParties& parties, int maxTurns);
    // The party against a group of the shipped records, built as the battle builds it.
    SimResult playGroup(const SimGroup& group, const std::vector<SimFighter>& party, int maxTurns);

    // Both sides placed as a battle starts them, before its battle-start traits.
    const BattleDB& setUp(const SimGroup& group, const std::vector<SimFighter>& party);
    const FigureSet& figures() const { return figure_; }

private:
    SimResult run(int maxTurns);
    void battleStartTraits();
    // One turn; the winner when it ends the battle, else -1.
    int turn(SimResult& result);

    // The group slot a battle reads its enemies from: the random encounter's.
    static constexpr int kGroup = 14;
    const MonsterStates& monsters_;
    const SkillDatas& skills_;
    size_t shipped_ = 0;  // records of the content; the fighters' own follow them
    BattleDB db_;
    EnemyDatas enemies_;
    AllyDatas allies_;
    BattleRandom rng_;
    FigureSet figure_{};
    OrderTable speed_{};
};

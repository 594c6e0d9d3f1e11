#pragma once

#include <array>
#include <string>
#include <vector>

class BattleRandom;
struct AllyData;
struct EnemyData;
struct ItemDatas;
struct MonsterData;

// How a party grows after a victory: experience shares, level-ups, stat growth
// within the species' maxima, and the skills learned on the way. Plain functions
// so tests call them with hand-made monsters.

inline constexpr int kMaxLevel = 99;

// Experience still needed at level L (L >= 1): the table's value less 20.
int expNeed(int level);

// A monster `level` far below the party's highest gets more: x5 at 30 levels,
// x4 at 20, x3 at 10, x2 at 5.
int expShare(int exp, int topLevel, int level);

// Adds a share to a monster's Exp and runs its NextExp countdown; returns the
// levels gained (Level itself is not changed here). At level 99 NextExp stays 0.
int gainExperience(AllyData& a, int share);

// The seven stats in growth order: HP, SP, Attack, Defence, Magic, MagicDef, Speed.
inline constexpr int kGrowthStats = 7;
std::array<int*, kGrowthStats> growthStats(AllyData& a);
std::array<int, kGrowthStats> growthMaxima(const MonsterData& m);

// One stat's rise for `up` levels: a roll of -up..up plus Grow x up, never past the
// species maximum and never negative.
int statGain(int current, int maximum, int grow, int up, int roll);

// The level-up of one monster: every stat grows (HP and SP gains also raise the
// current HP and SP), Level and CharaPt rise by up. Returns the seven gains.
struct Growth {
    std::array<int, kGrowthStats> before{};
    std::array<int, kGrowthStats> gain{};
};
Growth levelUp(AllyData& a, const MonsterData& species, int up, BattleRandom& rng);

// The species' skills learned on the way from oldLevel to newLevel that the
// monster does not know yet, in list order.
std::vector<int> skillsLearned(const MonsterData& species, const std::vector<int>& known, int oldLevel, int newLevel);

// The victory's spoils from the enemies of a group (every enemy of the group, down
// or not): money, experience and the items that dropped (their Possess is raised).
struct Spoils {
    int money = 0;
    int exp = 0;
    std::vector<std::string> loot;
};
Spoils collectSpoils(const std::vector<const EnemyData*>& enemies, ItemDatas& items, BattleRandom& rng);
// The victory window's texts for them.
std::string spoilsText(const Spoils& s);
std::string lootText(const Spoils& s);

// The level-up window's five columns.
struct LevelUpText {
    std::string name, arrow, value1, value2, up;
};
LevelUpText levelUpText(int oldLevel, int newLevel, const Growth& g);

// Forgetting skills down to ten: entries 0 and 1 always stay. The counter is how
// many more must be marked (below 0 when more than enough are).
int forgettable(const std::vector<int>& skills);
int forgetCounter(const std::vector<int>& skills, int marked);
std::vector<int> keptSkills(const std::vector<int>& skills, const std::vector<bool>& markedAfterTwo);

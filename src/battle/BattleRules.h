#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/BattleDB.h"

class BattleRandom;
struct AllyData;
struct AllyDatas;
struct EnemyData;
struct EnemyDatas;
struct MonsterData;
struct MonsterStates;

// The rules of the battle that need no drawing: plain functions over BattleDB, the
// databases and a random source, so tests call them with a hand-made battle.

// Which battle slots have a figure (an empty slot has none).
using FigureSet = std::array<bool, BattleDB::slots>;

// The databases a battle reads, with the enemy group being fought.
struct BattleTables {
    BattleDB& db;
    const MonsterStates& monsters;
    const EnemyDatas& enemies;
    const AllyDatas& allies;
    int group = 0;  // SysDB.Enemy
};

// State columns of BattleDB.States.
enum StateColumn { kID = 0, kLevel, kMaxHP, kHP, kMaxSP, kSP, kAttack, kDefence, kMagic, kMagicDef, kSpeed };

// Counters of BattleDB.monsterBuff this loop reads.
enum BuffKind {
    kGuard = 0,
    kSpeedUp = 9,
    kSpeedDown = 10,
    kFrozen = 17,
    kRateLimit = 18,
    kExcited = 19,
    kDecay = 20,
    kAnalysed = 21,
    kSupercritical = 22,
    kFertiliser = 35,
    kATP = 38,
};

// Counters of this value or more never count down.
inline constexpr int kPermanentTurns = 1000;
// The value the battle-start natures are given.
inline constexpr int kNatureTurns = 1100;

// A battler can be hit and can act: a slot 0-7 with a figure and HP above 0.
bool Attackable(const BattleDB& db, const FigureSet& figure, int i);

// The level of trait `num` on the battler of slot objNum, -1 when its species lacks it.
int charaLev(const BattleTables& t, int objNum, int num);

// The enemy ID in enemy slot `slot` of the group, -1 for none.
int groupEnemy(const BattleDB& db, int group, int slot);
// Group[group] from EnemyGroup[group], truncated; a group outside the table is empty.
void loadGroup(BattleDB& db, int group);

// Rolls an enemy's figures: each stat = offset + noise + (95-105 %) of its growth.
void rollEnemyStates(BattleDB& db, int slot, const EnemyData& e, const MonsterData& m, BattleRandom& rng);
// A party monster's figures; an online duel starts at full strength.
void allyStates(BattleDB& db, int slot, const AllyData& a, bool online);
// StatesCor[i, 1..10] = States[i, 1..10].
void statesCor(BattleDB& db, int i);

// The two speed caps of state 18 ("rate-limiting"): the slowest speed among the
// battlers of a side that carry it, or a huge value when none does.
struct SpeedCaps {
    static constexpr int kNone = 900000000;
    int enemy = kNone;
    int ally = kNone;
};
SpeedCaps speedCaps(const BattleDB& db, const FigureSet& figure);

// The speed a battler takes into the turn order, after its speed states and its
// side's cap.
int orderSpeed(const BattleDB& db, int s, const SpeedCaps& caps);
// Its order value: priority first, then the speed with a 90-111 % roll.
int orderValue(const BattleDB& db, int s, const SpeedCaps& caps, BattleRandom& rng);

// One turn's order table: row r = (battle slot, order value); (-1, -1) for none.
using OrderTable = std::array<std::array<int, 2>, BattleDB::slots>;
// Highest value first; equal values are put in order by a coin toss each.
void sortOrder(OrderTable& speed, BattleRandom& rng);

// How the end check of an action decides.
enum class BattleEnd { None, Win, Lose };
// Wiping out both sides at once is a win.
BattleEnd endCheck(const BattleDB& db, const FigureSet& figure);

// End of a turn: commands forgotten, and every state counter except "ATP" from 1 to
// 999 counts down (longer ones are permanent).
void turnEndCountdown(BattleDB& db);

// The line that refuses an escape in battle kind `kind`, none when escape is allowed.
struct Refusal {
    std::string name;
    std::string text;
};
std::optional<Refusal> escapeRefusal(int kind);

// The after-action damage of state 20 for a battler with h HP (state 35 heals three
// times as much).
int afterEffectAmount(int h);

#pragma once

#include "battle/BattleRules.h"

// The offline battle's starting line-up as plain functions. The battle scene and
// the simulator both start through these, so a simulated battle begins with the
// very figures the scene would give the same records and draws.

// The working state a battle starts from: group `group` copied into Group, every
// state counter and chosen item cleared, turn 1, no priorities.
void startBattleState(BattleDB& db, int group);

// The record standing in enemy slot `slot` (0-3) of `group`, or nullptr when the
// slot is empty or names no record.
const EnemyData* enemySlotRecord(const BattleDB& db, const EnemyDatas& enemies, int group, int slot);

// Enemy slot `slot` from its record: name, no command yet, and the rolled figures
// (the record's offsets on the species' growth at its level).
void placeEnemyStates(BattleDB& db, int slot, const EnemyData& e, const MonsterData& species, BattleRandom& rng);

// Party slot `slot` (4-7) from its owned monster: name, no command yet, figures,
// and down from the start when its HP is 0. An online duel starts at full strength.
void placePartyStates(BattleDB& db, int slot, const AllyData& a, const MonsterData& species, bool online);

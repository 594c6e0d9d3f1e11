/*
 * Prepares BattleDB for a fight: startBattleState loads the group and clears the counters, then
 * each slot is filled from its enemy or party record. The group must be loaded first because
 * enemySlotRecord reads it.
 */
#include "battle/BattleSetup.h"

#include "data/AllyDatas.h"
#include "data/EnemyDatas.h"
#include "data/MonsterStates.h"

void startBattleState(BattleDB& db, int group) {
    loadGroup(db, group);
    for (auto& row : db.monsterBuff) row.fill(0);
    db.itemTarget = -1;
    db.itemID = -1;
    db.turn = 1;
    db.priority.fill(0);
}

const EnemyData* enemySlotRecord(const BattleDB& db, const EnemyDatas& enemies, int group, int slot) {
    const int id = groupEnemy(db, group, slot);
    if (id < 0 || static_cast<size_t>(id) >= enemies.EnemyDataList.size()) return nullptr;
    return &enemies.EnemyDataList[static_cast<size_t>(id)];
}

void placeEnemyStates(BattleDB& db, int slot, const EnemyData& e, const MonsterData& species, BattleRandom& rng) {
    const auto s = static_cast<size_t>(slot);
    db.CharaName[s] = e.Name;
    db.behavior[s] = {-1, -1};
    rollEnemyStates(db, slot, e, species, rng);
}

void placePartyStates(BattleDB& db, int slot, const AllyData& a, const MonsterData& species, bool online) {
    const auto s = static_cast<size_t>(slot);
    db.CharaName[s] = species.Name;
    db.behavior[s] = {-1, -1};
    allyStates(db, slot, a, online);
    // Read after allyStates has written the HP: offline a monster can enter already fallen, with
    // NowHP 0.
    db.death[s] = db.States[s][kHP] == 0;
}

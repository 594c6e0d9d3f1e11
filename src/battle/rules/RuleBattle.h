#pragma once

#include "battle/BattleRandom.h"
#include "battle/BattleRules.h"
#include "data/SkillDatas.h"

// Everything the battle's rules read and write, without a scene: the battle's data
// and databases, which slots have a figure, the random source and the skill table.
// The controller builds one from its fields; a test builds one by hand.
struct RuleBattle {
    BattleTables tables;
    FigureSet figure{};
    BattleRandom& rng;
    const SkillDatas& skills;

    BattleDB& db() const { return tables.db; }
    bool attackable(int i) const { return Attackable(tables.db, figure, i); }
    bool hasFigure(int i) const { return i >= 0 && i < 8 && figure[static_cast<size_t>(i)]; }
    // Trait level; -1 (never fires) when the species lacks the trait.
    int level(int slot, int trait) const { return charaLev(tables, slot, trait); }
    // The skill record, none for an ID outside the table.
    const SkillData* skill(int id) const {
        if (id < 0 || static_cast<size_t>(id) >= skills.SkillDataList.size()) return nullptr;
        return &skills.SkillDataList[static_cast<size_t>(id)];
    }
    // A draw about the battler in `slot`, shared by both peers online.
    int draw(int lo, int hi, int slot) { return rng.RandomInt(lo, hi, slot > 3, true); }
};

inline bool battleSlot(int i) { return i >= 0 && i < static_cast<int>(BattleDB::slots); }
inline bool buffIndex(int k) { return k >= 0 && k < static_cast<int>(BattleDB::buffKinds); }

// The state counter `baf` of slot `num`; 0 outside the tables.
inline int bf(const BattleDB& db, int num, int baf) {
    if (!battleSlot(num) || !buffIndex(baf)) return 0;
    return db.monsterBuff[static_cast<size_t>(num)][static_cast<size_t>(baf)];
}
// The current figure `sta` (a StateColumn) of slot `num`; 0 outside the tables.
inline int st(const BattleDB& db, int num, int sta) {
    if (!battleSlot(num) || sta < 0 || sta >= static_cast<int>(BattleDB::stateColumns)) return 0;
    return db.StatesCor[static_cast<size_t>(num)][static_cast<size_t>(sta)];
}

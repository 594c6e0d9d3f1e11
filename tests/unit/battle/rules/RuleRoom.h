#pragma once

#include <cmath>
#include <vector>

#include "battle/rules/RuleBattle.h"
#include "data/AllyDatas.h"
#include "data/EnemyDatas.h"
#include "data/MonsterStates.h"
#include "data/SysDB.h"
#include "engine/core/Random.h"

// A hand-made battle for the rule functions: eight slots, each with a species of
// its own (so traits are per slot), enemy group 14 = enemies 0-3, party = allies 0-3.
// No slot has a figure until it is placed.
struct RuleRoom {
    static constexpr int kGroup = 14;

    BattleDB db;
    MonsterStates monsters;
    EnemyDatas enemies;
    AllyDatas allies;
    SkillDatas skills;
    BattleRandom rng;
    RuleBattle battle{BattleTables{db, monsters, enemies, allies, kGroup}, {}, rng, skills};

    RuleRoom() {
        SysDB.reset();
        Random::global().reseed(1);
        monsters.MonsterDataList.resize(9);
        enemies.EnemyDataList.resize(4);
        allies.AllyDataList.resize(4);
        for (int s = 0; s < 8; ++s) db.States[static_cast<size_t>(s)][kID] = s + 1;
        for (int e = 0; e < 4; ++e) enemies.EnemyDataList[static_cast<size_t>(e)].ID = e + 1;
        for (int a = 0; a < 4; ++a) allies.AllyDataList[static_cast<size_t>(a)].ID = a + 5;
        db.Group[kGroup] = {0, 1, 2, 3};
        skills.SkillDataList.resize(102);
        // Every draw from the shared streams lands at the top of its range unless a
        // test scripts it, so no chance fires by accident below level 5.
        rng.online = true;
        for (auto& stream : rng.random) stream.fill(BattleRandom::kStreamScale / 1000 * 995);
    }
    RuleRoom(const RuleRoom&) = delete;
    RuleRoom& operator=(const RuleRoom&) = delete;

    // A standing battler with these figures (HP and SP full).
    void place(int slot, int hp = 100, int attack = 50, int defence = 50, int magic = 50, int magicDef = 50,
               int speed = 50, int sp = 100) {
        auto& s = db.States[static_cast<size_t>(slot)];
        s[kMaxHP] = s[kHP] = hp;
        s[kMaxSP] = s[kSP] = sp;
        s[kAttack] = attack;
        s[kDefence] = defence;
        s[kMagic] = magic;
        s[kMagicDef] = magicDef;
        s[kSpeed] = speed;
        s[kLevel] = 10;
        statesCor(db, slot);
        battle.figure[static_cast<size_t>(slot)] = true;
    }
    void setHP(int slot, int hp) {
        db.States[static_cast<size_t>(slot)][kHP] = hp;
        statesCor(db, slot);
    }
    void setSP(int slot, int sp) {
        db.States[static_cast<size_t>(slot)][kSP] = sp;
        statesCor(db, slot);
    }
    int& buff(int slot, int k) { return db.monsterBuff[static_cast<size_t>(slot)][static_cast<size_t>(k)]; }

    // Gives the battler of `slot` trait `trait` at `level`.
    void trait(int slot, int trait, int level) {
        monsters.MonsterDataList[static_cast<size_t>(slot + 1)].Character.push_back(trait);
        auto& levels = slot < 4 ? enemies.EnemyDataList[static_cast<size_t>(slot)].Character
                                : allies.AllyDataList[static_cast<size_t>(slot - 4)].Character;
        levels.push_back(level);
    }
    void affinity(int slot, int flame, int water, int electrical, int oxidation = 0, int reduction = 0, int oxP = 0) {
        auto& m = monsters.MonsterDataList[static_cast<size_t>(slot + 1)];
        m.Flame = flame;
        m.Water = water;
        m.Electrical = electrical;
        m.Oxidation = oxidation;
        m.Reduction = reduction;
        m.OxidationP = oxP;
    }
    void skillList(int slot, std::initializer_list<int> list) {
        auto& v = slot < 4 ? enemies.EnemyDataList[static_cast<size_t>(slot)].Skill
                           : allies.AllyDataList[static_cast<size_t>(slot - 4)].Skill;
        v.assign(list);
    }

    // The next shared draws made for battlers of one side come out as given, each
    // for its range (value, lo, hi).
    struct Draw {
        int value, lo, hi;
    };
    void script(bool allySide, const std::vector<Draw>& draws) {
        const int side = rng.side(allySide);
        int at = rng.randIndex[static_cast<size_t>(side)];
        for (const Draw& d : draws) {
            const double share = (static_cast<double>(d.value - d.lo) + 0.5) / static_cast<double>(d.hi - d.lo + 1);
            rng.random[static_cast<size_t>(side)][static_cast<size_t>(at)] =
                static_cast<int>(share * BattleRandom::kStreamScale);
            at = (at + 1) % (BattleRandom::kStreamLength - 1);
        }
    }
    // How many shared draws a side has made since the start.
    int drawsMade(bool allySide) const { return rng.randIndex[static_cast<size_t>(rng.side(allySide))]; }
    // Draws come from the seeded generator instead of the streams.
    void seeded(uint64_t seed) {
        rng.online = false;
        Random::global().reseed(seed);
    }
};

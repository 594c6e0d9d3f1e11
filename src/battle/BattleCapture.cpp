/*
 * Works out a capture from battle data alone: the odds of a catch, the owned monster built from
 * the enemy's stats, and its place in the party or the box. The box starts at entry 4 of the ally
 * list, an entry with ID -1 is free, and a negative party value marks an empty party slot.
 * placeCaptured asks sendAllowed first, so a refused choice leaves list and party untouched.
 */
#include "battle/BattleCapture.h"

#include <algorithm>

#include "battle/BattleGrowth.h"
#include "battle/BattleRandom.h"
#include "battle/BattleRules.h"
#include "data/EnemyDatas.h"
#include "data/MonsterStates.h"
#include "field/ExperienceTable.h"

int captureChance(const BattleDB& db, int t, int item, const EnemyData* e) {
    if (t < 0 || t > 3 || !e || e->GetDiff < -99) return 0;
    const auto& s = db.States[static_cast<size_t>(t)];
    const int maxHP = s[kMaxHP];
    // Lost HP in whole tenths, from 0 at full health to 10 at zero HP.
    const int hurt = maxHP > 0 ? 10 * (maxHP - s[kHP]) / maxHP : 0;
    // Item 26 cancels the 130 and each higher item adds 5. With GetDiff 0, item 26, half HP and
    // level 20, x is 5 and the result 900 * 6 / 26 = 207.
    const int x = std::max(0, e->GetDiff + 5 * item + hurt - 130);
    const int denominator = s[kLevel] + x + 1;
    if (denominator <= 0) return 1000;
    return 900 * (x + 1) / denominator;
}

AllyData capturedMonster(const BattleDB& db, int t, const EnemyData& e, const MonsterData& m, BattleRandom& rng) {
    const auto& s = db.States[static_cast<size_t>(t)];
    AllyData a;
    a.Name = e.Name;
    a.ID = e.ID;
    a.Level = e.Level;
    // A negative offset counts as 0, so it never raises the stat.
    const auto less = [](int value, int offset) { return value - std::max(offset, 0); };
    a.HP = std::min(less(s[kMaxHP], e.HP), m.HPMax);
    a.SP = std::min(less(s[kMaxSP], e.SP), m.SPMax);
    a.Attack = std::min(less(s[kAttack], e.Attack), m.AttackMax);
    a.Defence = std::min(less(s[kDefence], e.Defence), m.DefenceMax);
    a.Magic = std::min(less(s[kMagic], e.Magic), m.MagicMax);
    a.MagicDef = std::min(less(s[kMagicDef], e.MagicDef), m.MagicDefMax);
    a.Speed = std::min(less(s[kSpeed], e.Speed), m.SpeedMax);
    a.NowHP = a.HP;
    a.NowSP = a.SP;
    a.Equip = -1;
    a.CharaPt = a.Level;
    const ExperienceTable& table = ExperienceTable::instance();
    const int L = std::min(a.Level, kMaxLevel);
    a.Exp = 0;
    for (int k = 1; k <= L; ++k) a.Exp += table.at(k) - 20;
    a.NextExp = L < 1 ? 2 : table.at(L) - 20;
    if (L >= 1) {
        // v moves from NextExp to Exp, so their sum stays the same. With table.at(L) at 120,
        // NextExp starts at 100 and v is at most 99, which leaves at least 1 to earn.
        const int v = rng.RandomInt(0, std::max(0, table.at(L) - 21));
        a.Exp += v;
        a.NextExp -= v;
    }
    a.Skill = e.Skill;
    a.SkillUse.assign(a.Skill.size(), 0);
    a.Character.assign(m.Character.size(), 1);
    a.Grow = {m.HPGrow, m.SPGrow, m.AttackGrow, m.DefenceGrow, m.MagicGrow, m.MagicDefGrow, m.SpeedGrow};
    return a;
}

int freeBoxEntry(const AllyDatas& allies) {
    for (size_t i = 4; i < allies.AllyDataList.size(); ++i)
        if (allies.AllyDataList[i].ID == -1) return static_cast<int>(i);
    return -1;
}

bool partyFull(const PartySlots& party) {
    return std::all_of(party.begin(), party.end(), [](int p) { return p >= 0; });
}

bool captureRefused(const AllyDatas& allies, const PartySlots& party) {
    return partyFull(party) && freeBoxEntry(allies) < 0;
}

bool sendAllowed(const AllyDatas& allies, const PartySlots& party, int choice) {
    if (choice == kKeepInParty) return !partyFull(party);
    if (choice >= 4 && choice <= 7) {
        const size_t k = static_cast<size_t>(choice - 4);
        if (party[k] < 0 || k >= allies.AllyDataList.size()) return false;
    } else if (choice < 0 || choice > 3) {
        return false;
    }
    return freeBoxEntry(allies) >= 0;
}

bool placeCaptured(AllyDatas& allies, PartySlots& party, AllyData m, int choice) {
    if (!sendAllowed(allies, party, choice)) return false;
    auto& list = allies.AllyDataList;
    if (choice == kKeepInParty) {
        for (size_t k = 0; k < party.size(); ++k) {
            if (party[k] >= 0) continue;
            if (k >= list.size()) return false;
            party[k] = static_cast<int>(k);
            list[k] = std::move(m);
            return true;
        }
        return false;
    }
    // sendAllowed has already found a free entry, so -1 cannot reach this cast.
    const size_t box = static_cast<size_t>(freeBoxEntry(allies));
    if (choice >= 4) {
        const size_t k = static_cast<size_t>(choice - 4);
        // The old monster has to leave entry k before the new one overwrites it; party[k] keeps
        // its value.
        list[box] = std::move(list[k]);
        list[k] = std::move(m);
    } else {
        list[box] = std::move(m);
    }
    return true;
}

/*
 * Turns species-and-level pairs into the records a battle reads, places both sides in db_ and
 * figure_, then runs turns until one side wins or the cap is reached. play and playGroup differ
 * only in where side 0 comes from: records appended for its fighters, or a group the caller names.
 * Both then call setUp before run, because run plays on whatever db_ and figure_ hold. The trait
 * step and each turn wrap those same members in a RuleBattle, so the rule functions work on one
 * shared state.
 */
#include "battle/sim/SimBattle.h"

#include <algorithm>

#include "battle/BattleSetup.h"
#include "battle/rules/DamageApplication.h"
#include "battle/rules/RuleBattle.h"
#include "battle/rules/SkillResolve.h"
#include "battle/rules/StateRules.h"
#include "battle/rules/TurnRules.h"
#include "data/SkillLearning.h"

// Skills pair with learning levels by index, and the shorter list ends the loop. Level 12 gives 0,
// 1 and the species' first three skills, learned at 3, 6 and 10.
std::vector<int> learnedSkills(const MonsterData& species, int level) {
    std::vector<int> out{0, 1};
    for (size_t k = 0; k < species.Skill.size() && k < kSkillLearnLevels.size(); ++k)
        if (level >= kSkillLearnLevels[k]) out.push_back(species.Skill[k]);
    return out;
}

EnemyData fighterRecord(const MonsterData& species, const SimFighter& f) {
    EnemyData e;
    e.Name = species.Name;
    e.ID = f.species;
    e.Level = f.level;
    e.Skill = learnedSkills(species, f.level);
    // New monsters start with every trait at level 1.
    e.Character.assign(species.Character.size(), 1);
    return e;
}

// The roll goes into row 0 of a throwaway BattleDB, so the battle being set up is untouched; only
// rng is shared.
AllyData fighterAlly(const MonsterData& species, const SimFighter& f, BattleRandom& rng) {
    const EnemyData e = fighterRecord(species, f);
    BattleDB scratch;
    rollEnemyStates(scratch, 0, e, species, rng);
    const auto& s = scratch.States[0];
    AllyData a;
    a.Name = species.Name;
    a.ID = f.species;
    a.Level = f.level;
    a.HP = a.NowHP = s[kMaxHP];
    a.SP = a.NowSP = s[kMaxSP];
    a.Attack = s[kAttack];
    a.Defence = s[kDefence];
    a.Magic = s[kMagic];
    a.MagicDef = s[kMagicDef];
    a.Speed = s[kSpeed];
    a.Skill = e.Skill;
    a.Character = e.Character;
    return a;
}

SimBattle::SimBattle(const MonsterStates& monsters, const SkillDatas& skills) : monsters_(monsters), skills_(skills) {}

// enemies_ is a copy that play can extend, and shipped_ marks where the copied records end.
// monsters and skills are held by reference and must outlive this object.
SimBattle::SimBattle(const MonsterStates& monsters, const SkillDatas& skills, const EnemyDatas& enemies)
    : monsters_(monsters), skills_(skills), shipped_(enemies.EnemyDataList.size()), enemies_(enemies) {}

// The returned reference is to db_, so the next setUp overwrites what it shows.
const BattleDB& SimBattle::setUp(const SimGroup& group, const std::vector<SimFighter>& party) {
    db_ = BattleDB{};
    figure_.fill(false);
    allies_.AllyDataList.assign(4, AllyData{});
    for (size_t k = 0; k < party.size() && k < 4; ++k) {
        const SimFighter& f = party[k];
        // A skipped fighter leaves ID 0 at its own index; later fighters don't move up.
        if (f.species <= 0 || static_cast<size_t>(f.species) >= monsters_.MonsterDataList.size()) continue;
        allies_.AllyDataList[k] = fighterAlly(monsters_.MonsterDataList[static_cast<size_t>(f.species)], f, rng_);
    }
    if (db_.EnemyGroup.size() <= static_cast<size_t>(kGroup)) db_.EnemyGroup.resize(kGroup + 1, {-1, -1, -1, -1});
    db_.EnemyGroup[kGroup] = group;
    startBattleState(db_, kGroup);
    // Slot by slot as the battle places them: enemy i, then party slot i.
    for (int i = 0; i < 4; ++i) {
        const EnemyData* e = enemySlotRecord(db_, enemies_, kGroup, i);
        if (e && e->ID > 0 && static_cast<size_t>(e->ID) < monsters_.MonsterDataList.size()) {
            placeEnemyStates(db_, i, *e, monsters_.MonsterDataList[static_cast<size_t>(e->ID)], rng_);
            figure_[static_cast<size_t>(i)] = true;
        }
        const AllyData& a = allies_.AllyDataList[static_cast<size_t>(i)];
        if (a.ID > 0) {
            placePartyStates(db_, i + 4, a, monsters_.MonsterDataList[static_cast<size_t>(a.ID)], false);
            figure_[static_cast<size_t>(i + 4)] = true;
        }
    }
    return db_;
}

void SimBattle::battleStartTraits() {
    RuleBattle b{BattleTables{db_, monsters_, enemies_, allies_, kGroup}, figure_, rng_, skills_};
    // Level 3 passes on draws up to 60, level 0 on none. The draw comes last, so a slot without a
    // standing battler uses up no random number.
    auto fires = [&](int slot, int trait) {
        return b.hasFigure(slot) && b.attackable(slot) && b.level(slot, trait) * 20 >= b.draw(1, 100, slot);
    };
    for (int t = 2; t <= 5; ++t)
        for (int s = 0; s < 8; ++s)
            if (fires(s, t)) Buff(b, s, 11 + (t - 2), kNatureTurns);
    // Entry j belongs to trait 6 + j: trait 8 gives state 5 with a count of 5, while traits 12 and
    // 13 give 36 and 33 with a count of 2.
    constexpr int kBoost[] = {1, 3, 5, 7, 9, 24, 36, 33};
    for (int j = 0; j < 8; ++j)
        for (int s = 0; s < 8; ++s)
            if (fires(s, 6 + j)) Buff(b, s, kBoost[j], j < 6 ? 5 : 2);
}

SimResult SimBattle::play(const SimParties& parties, int maxTurns) {
    // Side 0's fighters become records of their own after the shipped ones.
    enemies_.EnemyDataList.resize(shipped_);
    SimGroup group{-1, -1, -1, -1};
    const auto& side0 = parties[0];
    for (size_t k = 0; k < side0.size() && k < 4; ++k) {
        const SimFighter& f = side0[k];
        if (f.species <= 0 || static_cast<size_t>(f.species) >= monsters_.MonsterDataList.size()) continue;
        // The index is taken before the push, so it names the new record: with 200 shipped
        // records, the first valid fighter gets 200.
        group[k] = static_cast<float>(enemies_.EnemyDataList.size());
        enemies_.EnemyDataList.push_back(fighterRecord(monsters_.MonsterDataList[static_cast<size_t>(f.species)], f));
    }
    setUp(group, parties[1]);
    return run(maxTurns);
}

SimResult SimBattle::playGroup(const SimGroup& group, const std::vector<SimFighter>& party, int maxTurns) {
    enemies_.EnemyDataList.resize(shipped_);
    setUp(group, party);
    return run(maxTurns);
}

SimResult SimBattle::run(int maxTurns) {
    SimResult result;
    battleStartTraits();
    // Checked before any turn, so a battle already decided ends with turns at 0.
    const BattleEnd start = endCheck(db_, figure_);
    if (start != BattleEnd::None) {
        result.winner = start == BattleEnd::Win ? 1 : 0;
    } else {
        while (result.turns < maxTurns) {
            const int winner = turn(result);
            ++result.turns;
            if (winner >= 0) {
                result.winner = winner;
                break;
            }
        }
    }
    long long hp = 0, most = 0;
    for (size_t s = 4; s < 8; ++s) {
        if (!figure_[s]) continue;
        hp += std::max(0, db_.States[s][kHP]);
        most += std::max(0, db_.States[s][kMaxHP]);
    }
    // Rounds down: 1 HP left of 300 gives 0, so 0 doesn't prove the party fell.
    result.hpLeft = most > 0 ? static_cast<int>(hp * 100 / most) : 0;
    return result;
}

int SimBattle::turn(SimResult& result) {
    RuleBattle b{BattleTables{db_, monsters_, enemies_, allies_, kGroup}, figure_, rng_, skills_};
    orderTurn(b, speed_);
    for (int i = 0; i < 8; ++i) {
        const int p = speed_[static_cast<size_t>(i)][0];
        if (p >= 0) {
            const ActorChoice choice = actorChoice(b, p);
            // This also skips the end check below, unlike a negative p, which still reaches it.
            if (choice.step == ActorStep::GaveUp || choice.step == ActorStep::Frozen) continue;
            if (choice.step == ActorStep::Acts) {
                resolveSkill(b, p, choice.target, choice.skill);
                ++result.actions;
            }
            // Both amounts are fixed before either lands, so the decay damage doesn't alter the
            // healing that follows.
            const AfterEffects after = afterEffects(b, p);
            if (after.decay > 0) landDamage(b, p, after.decay, kModeDecay, true);
            if (after.fertiliser > 0) landDamage(b, p, after.fertiliser, kModeHeal, true);
        }
        const BattleEnd end = endCheck(db_, figure_);
        if (end == BattleEnd::Win) return 1;
        if (end == BattleEnd::Lose) return 0;
    }
    // Reached only when nobody has won, so the deciding turn counts in result.turns but doesn't
    // advance db_.turn.
    db_.turn += 1;
    turnEndCountdown(db_);
    return -1;
}

#include "battle/sim/SimBattle.h"

#include "battle/rules/DamageApplication.h"
#include "battle/rules/RuleBattle.h"
#include "battle/rules/SkillResolve.h"
#include "battle/rules/StateRules.h"
#include "battle/rules/TurnRules.h"

namespace {
constexpr int kSkillLevels[] = {3, 6, 10, 17, 24, 32, 40, 50};
}  // namespace

std::vector<int> learnedSkills(const MonsterData& species, int level) {
    std::vector<int> out{0, 1};
    for (size_t k = 0; k < species.Skill.size() && k < std::size(kSkillLevels); ++k)
        if (level >= kSkillLevels[k]) out.push_back(species.Skill[k]);
    return out;
}

SimBattle::SimBattle(const MonsterStates& monsters, const SkillDatas& skills) : monsters_(monsters), skills_(skills) {
    enemies_.EnemyDataList.resize(4);
    allies_.AllyDataList.resize(4);
}

void SimBattle::place(const SimParties& parties) {
    db_ = BattleDB{};
    figure_.fill(false);
    db_.Group[kGroup] = {-1, -1, -1, -1};
    for (int side = 0; side < 2; ++side) {
        const auto& fighters = parties[static_cast<size_t>(side)];
        for (size_t k = 0; k < fighters.size() && k < 4; ++k) {
            const SimFighter& f = fighters[k];
            if (f.species <= 0 || static_cast<size_t>(f.species) >= monsters_.MonsterDataList.size()) continue;
            const MonsterData& m = monsters_.MonsterDataList[static_cast<size_t>(f.species)];
            const int slot = side * 4 + static_cast<int>(k);
            EnemyData e;
            e.ID = f.species;
            e.Level = f.level;
            e.Skill = learnedSkills(m, f.level);
            // New monsters start with every trait at level 1.
            e.Character.assign(m.Character.size(), 1);
            rollEnemyStates(db_, slot, e, m, rng_);
            ::statesCor(db_, slot);
            if (side == 0) {
                enemies_.EnemyDataList[k] = e;
                db_.Group[kGroup][k] = static_cast<int>(k);
            } else {
                AllyData& a = allies_.AllyDataList[k];
                a.ID = e.ID;
                a.Level = e.Level;
                a.Skill = e.Skill;
                a.Character = e.Character;
            }
            db_.behavior[static_cast<size_t>(slot)] = {-1, -1};
            figure_[static_cast<size_t>(slot)] = true;
        }
    }
    db_.turn = 1;
}

void SimBattle::battleStartTraits() {
    RuleBattle b{BattleTables{db_, monsters_, enemies_, allies_, kGroup}, figure_, rng_, skills_};
    auto fires = [&](int slot, int trait) {
        return b.hasFigure(slot) && b.attackable(slot) && b.level(slot, trait) * 20 >= b.draw(1, 100, slot);
    };
    for (int t = 2; t <= 5; ++t)
        for (int s = 0; s < 8; ++s)
            if (fires(s, t)) Buff(b, s, 11 + (t - 2), kNatureTurns);
    constexpr int kBoost[] = {1, 3, 5, 7, 9, 24, 36, 33};
    for (int j = 0; j < 8; ++j)
        for (int s = 0; s < 8; ++s)
            if (fires(s, 6 + j)) Buff(b, s, kBoost[j], j < 6 ? 5 : 2);
}

SimResult SimBattle::play(const SimParties& parties, int maxTurns) {
    SimResult result;
    place(parties);
    battleStartTraits();
    const BattleEnd start = endCheck(db_, figure_);
    if (start != BattleEnd::None) {
        result.winner = start == BattleEnd::Win ? 1 : 0;
        return result;
    }
    while (result.turns < maxTurns) {
        const int winner = turn(result);
        ++result.turns;
        if (winner >= 0) {
            result.winner = winner;
            return result;
        }
    }
    return result;
}

int SimBattle::turn(SimResult& result) {
    RuleBattle b{BattleTables{db_, monsters_, enemies_, allies_, kGroup}, figure_, rng_, skills_};
    orderTurn(b, speed_);
    for (int i = 0; i < 8; ++i) {
        const int p = speed_[static_cast<size_t>(i)][0];
        if (p >= 0) {
            const ActorChoice choice = actorChoice(b, p);
            if (choice.step == ActorStep::GaveUp || choice.step == ActorStep::Frozen) continue;
            if (choice.step == ActorStep::Acts) {
                resolveSkill(b, p, choice.target, choice.skill);
                ++result.actions;
            }
            const AfterEffects after = afterEffects(b, p);
            if (after.decay > 0) landDamage(b, p, after.decay, kModeDecay, true);
            if (after.fertiliser > 0) landDamage(b, p, after.fertiliser, kModeHeal, true);
        }
        const BattleEnd end = endCheck(db_, figure_);
        if (end == BattleEnd::Win) return 1;
        if (end == BattleEnd::Lose) return 0;
    }
    db_.turn += 1;
    turnEndCountdown(db_);
    return -1;
}

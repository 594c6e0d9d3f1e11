#include <algorithm>
#include <vector>

#include "data/lint/ContentFacts.h"
#include "data/lint/ContentRuleSet.h"
#include "data/lint/GroupSlot.h"

// The tutorial battle puts the new-game starter alone against group 0, and a
// defeat there returns to the title. This is the battle's damage formula for
// normal attacks, with every roll going against the player: the enemy at the
// top of its random stats, acting first each turn, countering every hit, and
// the starter missing once.
namespace {
constexpr std::string_view file = "BattleDB.json";

struct Fighter {
    std::string name;
    int hp = 0, attack = 0, defence = 0, magic = 0, magicDef = 0;
    int flame = 0;  // fire affinity, for fire counters
    const MonsterData* species = nullptr;
    const std::vector<int>* levels = nullptr;  // trait levels, aligned with the species' traits

    int trait(int id) const {
        const auto& traits = species->Character;
        for (size_t i = 0; i < traits.size() && traits[i] != -1; ++i)
            if (traits[i] == id) return std::clamp((levels && i < levels->size()) ? (*levels)[i] : 1, 0, 5);
        return 0;
    }
    bool anyTrait(std::initializer_list<int> ids) const {
        return std::any_of(ids.begin(), ids.end(), [&](int t) { return trait(t) >= 1; });
    }
};

// Content values are untrusted: every stat is held to a range where the
// formula cannot overflow or divide by zero.
constexpr long long statLimit = 1000000;
int clampStat(long long v) { return static_cast<int>(std::clamp(v, -statLimit, statLimit)); }

int part(int a, int d) {
    const long long attack = std::max(a, 0);
    const long long k = d >= 1 ? 3LL * d : 3;
    return static_cast<int>(attack * attack / (attack + k));
}

// Damage-factor range of trait 25: the low end helps the defender.
int spreadLow(int level) { return level >= 5 ? 70 : level == 4 ? 75 : level >= 1 ? 80 : 100; }
int spreadHigh(int level) { return level >= 5 ? 100 : level == 4 ? 105 : level == 3 ? 115 : level >= 1 ? 120 : 100; }

// A normal attack (physical 100, no attribute) of `a` on `d`; `againstPlayer`
// picks the defender's random spread that is worst for the player.
int normalAttack(const Fighter& a, const Fighter& d, bool againstPlayer, double natureFactor) {
    int p = part(a.attack, d.defence);
    p = static_cast<int>(p * natureFactor);
    if (int l = d.trait(23); l >= 1) p = (75 - 5 * l) * p / 100;
    int h = p;
    if (int l = d.trait(25); l >= 1) h = (againstPlayer ? spreadHigh(l) : spreadLow(l)) * h / 100;
    if (int l = d.trait(22); l >= 1) h = (75 - 5 * l) * h / 100;
    return h;
}

// Counter damage the attacker takes for one hit on `d` (traits 0 and 1, when present).
int counters(const Fighter& d, const Fighter& attacker) {
    int total = 0;
    if (d.trait(0) >= 1) total += part(d.attack, attacker.defence) * 40 / 100;
    if (d.trait(1) >= 1) {
        int h = part(d.magic, attacker.magicDef) * 40 / 100;
        if (int l = attacker.trait(26); l >= 1) h = (100 - 20 * l) * h / 100;
        if (attacker.flame > 0) h = h * 3 / 4;
        else if (attacker.flame < 0) h = h * 5 / 4;
        total += h;
    }
    return total;
}

int worstBase(int offset, int spread, int level, int grow, int base) {
    const long long scaled = 105LL * (static_cast<long long>(level) * grow + base) / 100;
    return clampStat(static_cast<long long>(offset) + spread + clampStat(scaled));
}
}  // namespace

void checkTutorialBattleRules(const GameDatabases& db, LintReport& report) {
    const auto& species = db.monsterStates.MonsterDataList;
    const auto& groups = db.battleDB.EnemyGroup;
    const auto& enemies = db.enemyDatas.EnemyDataList;
    if (groups.empty() || species.size() <= static_cast<size_t>(content::starterSpecies)) return;

    const MonsterData& s = species[content::starterSpecies];
    static const std::vector<int> starterLevels{1, 1, 1};
    Fighter player{s.Name,
                   clampStat(s.HPGrow + 50LL),
                   clampStat(s.AttackGrow + 30LL),
                   clampStat(s.DefenceGrow + 30LL),
                   clampStat(s.MagicGrow + 30LL),
                   clampStat(s.MagicDefGrow + 30LL),
                   s.Flame,
                   &s,
                   &starterLevels};

    std::vector<Fighter> foes;
    std::vector<size_t> foeIds;
    for (float slot : groups[0]) {
        const int id = enemyInSlot(slot);
        if (id < 0 || static_cast<size_t>(id) >= enemies.size()) continue;
        const EnemyData& e = enemies[static_cast<size_t>(id)];
        if (e.ID < 1 || static_cast<size_t>(e.ID) >= species.size()) continue;
        const MonsterData& m = species[static_cast<size_t>(e.ID)];
        const int l = e.Level;
        foes.push_back({e.Name, worstBase(e.HP, 5, l, m.HPGrow, 50), worstBase(e.Attack, 2, l, m.AttackGrow, 30),
                        worstBase(e.Defence, 2, l, m.DefenceGrow, 30), worstBase(e.Magic, 2, l, m.MagicGrow, 30),
                        worstBase(e.MagicDef, 2, l, m.MagicDefGrow, 30), m.Flame, &m, &e.Character});
        foeIds.push_back(static_cast<size_t>(id));
        for (int skill : e.Skill)
            if (skill > 1) {
                report.add("EnemyDatas.json", at("EnemyDataList", static_cast<size_t>(id), "Skill"),
                           "the tutorial enemy may only know skills 0 and 1, so the first battle stays a plain "
                           "exchange of normal attacks");
                break;
            }
    }
    if (foes.empty()) return;

    const auto natures = {2, 3, 4, 5};
    const bool naturesMeet = player.anyTrait(natures) &&
                             std::any_of(foes.begin(), foes.end(), [&](const Fighter& f) { return f.anyTrait(natures); });
    const double playerFactor = naturesMeet ? 0.5 : 1.0;
    const double foeFactor = naturesMeet ? 1.5 : 1.0;

    int hp = player.hp;
    bool missed = false;
    int turns = 0;
    std::vector<int> foeHp;
    for (const auto& f : foes) foeHp.push_back(f.hp);
    for (size_t target = 0; target < foes.size() && hp > 0 && turns < 100; ++turns) {
        for (size_t f = target; f < foes.size(); ++f) hp -= normalAttack(foes[f], player, true, foeFactor);
        if (hp <= 0) break;
        if (!missed) {
            missed = true;
            continue;
        }
        const int dealt = normalAttack(player, foes[target], false, playerFactor);
        foeHp[target] -= std::max(dealt, 0);
        hp -= counters(foes[target], player);
        if (dealt <= 0) {
            turns = 100;
            break;
        }
        while (target < foes.size() && foeHp[target] <= 0) ++target;
    }
    if (hp <= 0 || turns >= 100)
        report.add(file, at("EnemyGroup", 0),
                   "the starter " + inQuotes(player.name) + " (level 1, HP " + std::to_string(player.hp) + ", attack " +
                       std::to_string(player.attack) + ", defence " + std::to_string(player.defence) +
                       ") can lose the tutorial battle against enemy " + std::to_string(foeIds.front()) + " " +
                       inQuotes(foes.front().name) + " (HP up to " + std::to_string(foes.front().hp) + ", attack up to " +
                       std::to_string(foes.front().attack) + "); a defeat there returns to the title");
}

/*
 * Works out what a victory brings: spoils from the defeated enemies, experience shares, level
 * gains, newly learned skills and the texts that show them. gainExperience() counts the levels,
 * levelUp() then applies them, and the resulting Growth feeds levelUpText(). Stats are handled by
 * position, so the order HP, SP, Attack, Defence, Magic, MagicDef, Speed has to match across the
 * arrays and the text. The last functions deal with forgetting, where the first two skills are
 * always kept.
 */
#include "battle/BattleGrowth.h"

#include <algorithm>

#include "battle/BattleRandom.h"
#include "data/AllyDatas.h"
#include "data/EnemyDatas.h"
#include "data/ItemDatas.h"
#include "data/MonsterStates.h"
#include "data/SkillLearning.h"
#include "field/ExperienceTable.h"

int expNeed(int level) { return ExperienceTable::instance().at(level) - 20; }

// The widest gap is tested first, so the largest fitting factor wins. With a top level of 20, a
// level 12 member misses 12 + 10 but reaches 12 + 5, so 100 becomes 200.
int expShare(int exp, int topLevel, int level) {
    if (topLevel >= level + 30) return exp * 5;
    if (topLevel >= level + 20) return exp * 4;
    if (topLevel >= level + 10) return exp * 3;
    if (topLevel >= level + 5) return exp * 2;
    return exp;
}

// NextExp holds what is still missing for the next level, and reaching exactly 0 counts as a
// level. With 30 missing and a share of 50, one level is gained and the remaining 20 are taken off
// the next requirement, which may give further levels. At the maximum level NextExp becomes 0,
// while Exp still grows.
int gainExperience(AllyData& a, int share) {
    a.Exp += share;
    int c = share;
    int up = 0;
    while (a.Level + up < kMaxLevel) {
        a.NextExp -= c;
        if (a.NextExp > 0) return up;
        ++up;
        const int overflow = -a.NextExp;
        if (a.Level + up >= kMaxLevel) break;
        a.NextExp = expNeed(a.Level + up) - 10;
        c = overflow;
    }
    a.NextExp = 0;
    return up;
}

std::array<int*, kGrowthStats> growthStats(AllyData& a) {
    return {&a.HP, &a.SP, &a.Attack, &a.Defence, &a.Magic, &a.MagicDef, &a.Speed};
}

std::array<int, kGrowthStats> growthMaxima(const MonsterData& m) {
    return {m.HPMax, m.SPMax, m.AttackMax, m.DefenceMax, m.MagicMax, m.MagicDefMax, m.SpeedMax};
}

// The gain stops at the species maximum and never falls below 0. With grow 3, two levels and a
// roll of -2 it is 4, but only 2 if the stat stands at 98 of 100.
int statGain(int current, int maximum, int grow, int up, int roll) {
    return std::max(0, std::min(maximum - current, roll + grow * up));
}

Growth levelUp(AllyData& a, const MonsterData& species, int up, BattleRandom& rng) {
    Growth g;
    const auto stats = growthStats(a);
    const auto maxima = growthMaxima(species);
    for (int k = 0; k < kGrowthStats; ++k) {
        const size_t i = static_cast<size_t>(k);
        const int grow = i < a.Grow.size() ? a.Grow[i] : 0;
        // Stored before the stat changes, because levelUpText() shows the old value and adds the
        // gain to it.
        g.before[i] = *stats[i];
        g.gain[i] = statGain(*stats[i], maxima[i], grow, up, rng.RandomInt(-up, up));
        *stats[i] += g.gain[i];
    }
    a.NowHP += g.gain[0];
    a.NowSP += g.gain[1];
    a.Level += up;
    a.CharaPt += up;
    return g;
}

std::vector<int> skillsLearned(const MonsterData& species, const std::vector<int>& known, int oldLevel, int newLevel) {
    std::vector<int> learned;
    const size_t n = std::min(species.Skill.size(), kSkillLearnLevels.size());
    for (size_t i = 0; i < n; ++i) {
        const int level = kSkillLearnLevels[i];
        // Stopping here relies on kSkillLearnLevels being in ascending order.
        if (level > newLevel) break;
        const int s = species.Skill[i];
        if (s < 0 || level <= oldLevel) continue;
        if (std::find(known.begin(), known.end(), s) != known.end()) continue;
        // A species may list a skill twice within the levels gained; it is taught once.
        if (std::find(learned.begin(), learned.end(), s) != learned.end()) continue;
        learned.push_back(s);
    }
    return learned;
}

Spoils collectSpoils(const std::vector<const EnemyData*>& enemies, ItemDatas& items, BattleRandom& rng) {
    Spoils s;
    for (const EnemyData* e : enemies) {
        if (!e) continue;
        s.money += e->Money;
        s.exp += e->Exp;
        for (size_t k = 0; k < e->Item.size(); ++k) {
            const int id = e->Item[k];
            if (id < 0) continue;
            // A drop without its rate never drops; an unknown item is skipped.
            const int rate = k < e->Rate.size() ? e->Rate[k] : 0;
            // A rate of 30 passes on rolls of 30 or less.
            if (rate < rng.RandomInt(1, 100)) continue;
            if (static_cast<size_t>(id) >= items.ItemDataList.size()) continue;
            ItemData& item = items.ItemDataList[static_cast<size_t>(id)];
            item.Possess += 1;
            s.loot.push_back(item.Name);
        }
    }
    return s;
}

std::string spoilsText(const Spoils& s) {
    return "戦闘に勝利！\n経験値を" + std::to_string(s.exp) + "獲得\n" + std::to_string(s.money) + "G" +
           (s.loot.empty() ? "" : "と戦利品") + "を獲得";
}

std::string lootText(const Spoils& s) {
    if (s.loot.empty()) return {};
    std::string t = "▼戦利品▼";
    for (const std::string& name : s.loot) t += "\n" + name;
    return t;
}

LevelUpText levelUpText(int oldLevel, int newLevel, const Growth& g) {
    LevelUpText t;
    t.name = "Level\n\n最大HP\n最大SP\n攻撃力\n防御力\n魔法力\n魔防力\n素早さ";
    t.arrow = "→\n\n";
    t.value1 = std::to_string(oldLevel) + "\n\n";
    t.value2 = std::to_string(newLevel) + "\n\n";
    t.up = "(+" + std::to_string(newLevel - oldLevel) + ")\n\n";
    for (size_t k = 0; k < kGrowthStats; ++k) {
        t.arrow += "→\n";
        t.value1 += std::to_string(g.before[k]) + "\n";
        t.value2 += std::to_string(g.before[k] + g.gain[k]) + "\n";
        // A stat without a gain still gets its line break, which keeps the columns aligned.
        t.up += g.gain[k] > 0 ? "(+" + std::to_string(g.gain[k]) + ")\n" : "\n";
    }
    return t;
}

int forgettable(const std::vector<int>& skills) { return skills.size() > 2 ? static_cast<int>(skills.size()) - 2 : 0; }

// Eight besides the two fixed skills may stay. Twelve skills with one marked give 10 - 1 - 8 = 1
// still to choose.
int forgetCounter(const std::vector<int>& skills, int marked) { return forgettable(skills) - marked - 8; }

std::vector<int> keptSkills(const std::vector<int>& skills, const std::vector<bool>& markedAfterTwo) {
    // The limit by size keeps the range valid for lists of fewer than two skills.
    std::vector<int> kept(skills.begin(), skills.begin() + static_cast<long>(std::min<size_t>(2, skills.size())));
    for (size_t i = 2; i < skills.size(); ++i) {
        const size_t m = i - 2;
        // Skills beyond the end of the marks are kept.
        if (m < markedAfterTwo.size() && markedAfterTwo[m]) continue;
        kept.push_back(skills[i]);
    }
    return kept;
}

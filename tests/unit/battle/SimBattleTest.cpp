/*
 * Plays whole battles without a scene and checks that they repeat for a seed, that they end, and
 * how the turn cap and empty sides are reported. The broad tests use the shipped content with
 * random parties; the narrow ones build a tiny species table by hand. Draws come from one global
 * generator, so a test that needs repeatable battles reseeds it first. A result holds the winning
 * side, or -1 when the cap stopped the battle.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/sim/SimBattle.h"
#include "data/GameDatabases.h"
#include "data/SysDB.h"
#include "engine/core/Random.h"

namespace {

// Loaded on first use and kept for the whole run, since the tests play many battles on the same
// content.
const GameDatabases& shipped() {
    static const GameDatabases data = loadGameDatabases(LUMINATA_DEFAULT_CONTENT_DIR);
    return data;
}

SimParties randomParties(const MonsterStates& m) {
    SimParties p;
    for (auto& side : p)
        for (int k = 0; k < 4; ++k)
            side.push_back({SysDB.randomInt(1, static_cast<int>(m.MonsterDataList.size()) - 1), SysDB.randomInt(5, 40)});
    return p;
}

std::vector<SimResult> playMany(uint64_t seed, int n) {
    const GameDatabases& data = shipped();
    // Reseeding comes before the first party is drawn, because the line-ups have to repeat along
    // with the battles.
    Random::global().reseed(seed);
    SimBattle sim(data.monsterStates, data.skillDatas);
    std::vector<SimResult> out;
    for (int i = 0; i < n; ++i) out.push_back(sim.play(randomParties(data.monsterStates), 200));
    return out;
}

bool same(const std::vector<SimResult>& a, const std::vector<SimResult>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].winner != b[i].winner || a[i].turns != b[i].turns || a[i].actions != b[i].actions) return false;
    return true;
}

TEST(SimBattle, TheSameSeedPlaysTheSameBattles) {
    EXPECT_TRUE(same(playMany(11, 60), playMany(11, 60)));
    EXPECT_FALSE(same(playMany(11, 60), playMany(12, 60)));
}

// The cap in playMany is 200 turns, so a winner below zero means that a pairing of shipped species
// could not finish within it.
TEST(SimBattle, AThousandRandomBattlesOfTheShippedContentAllEnd) {
    int capped = 0, wins[2] = {0, 0};
    for (const SimResult& r : playMany(7, 1000)) {
        if (r.winner < 0)
            ++capped;
        else
            ++wins[r.winner];
        EXPECT_GE(r.turns, 1);
    }
    EXPECT_EQ(capped, 0);
    // Random sides of the same level range: neither side may win nearly always.
    EXPECT_GT(wins[0], 300);
    EXPECT_GT(wins[1], 300);
}

// A hand-made species: enormous HP, nothing to hurt with but the normal attack.
struct Wall {
    MonsterStates monsters;
    SkillDatas skills;
    Wall(int hpGrow) {
        monsters.MonsterDataList.resize(2);
        MonsterData& m = monsters.MonsterDataList[1];
        m.Name = "壁";
        m.HPGrow = hpGrow;
        m.AttackGrow = m.DefenceGrow = m.MagicGrow = m.MagicDefGrow = m.SpeedGrow = 1;
        // Blank entries up to index 101 keep skill lookups inside the table while adding no skill
        // data.
        skills.SkillDataList.resize(102);
    }
};

// Growth of 100000 per level gives HP that a normal attack cannot wear down in three turns. With
// growth 0 both fighters are frail, and the test asks only that some side wins before turn 500,
// not which one.
TEST(SimBattle, TheTurnCapStopsABattleAndSaysSo) {
    struct Case {
        const char* what;
        int hpGrow, cap;
        int winner, turns;  // turns -1: fewer than the cap
    };
    const Case cases[] = {
        {"walls outlast the cap", 100000, 3, -1, 3},
        {"a cap of one turn", 100000, 1, -1, 1},
        {"frail fighters end it first", 0, 500, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Wall w(c.hpGrow);
        Random::global().reseed(3);
        SimBattle sim(w.monsters, w.skills);
        const SimResult r = sim.play({std::vector<SimFighter>{{1, 50}}, std::vector<SimFighter>{{1, 1}}}, c.cap);
        if (c.turns >= 0) {
            EXPECT_EQ(r.winner, c.winner);
            EXPECT_EQ(r.turns, c.turns);
        } else {
            EXPECT_GE(r.winner, 0);
            EXPECT_LT(r.turns, c.cap);
        }
    }
}

TEST(SimBattle, AnEmptySideLosesWithoutATurn) {
    Wall w(10);
    SimBattle sim(w.monsters, w.skills);
    const SimResult r = sim.play({std::vector<SimFighter>{}, std::vector<SimFighter>{{1, 5}}}, 10);
    EXPECT_EQ(r.winner, 1);
    EXPECT_EQ(r.turns, 0);
}

// Skills 0 and 1 are known from the start and the species list is added in order. Level 6 has
// reached two of its nine entries; level 50 has reached eight, so 34 is still missing.
TEST(SimBattle, LearnedSkillsFollowTheLevels) {
    MonsterData m;
    m.Skill = {10, 13, 16, 19, 22, 25, 28, 31, 34};
    EXPECT_EQ(learnedSkills(m, 1), (std::vector<int>{0, 1}));
    EXPECT_EQ(learnedSkills(m, 6), (std::vector<int>{0, 1, 10, 13}));
    EXPECT_EQ(learnedSkills(m, 50), (std::vector<int>{0, 1, 10, 13, 16, 19, 22, 25, 28, 31}));
}

}  // namespace

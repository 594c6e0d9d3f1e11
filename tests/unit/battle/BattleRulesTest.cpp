/*
 * Runs the battle's rules directly on a BattleDB: turn order, turn-end counters, win or loss,
 * escape, random draws, enemy stats, traits and decay damage. Slots 0 to 3 are the enemies and 4
 * to 7 the party, and a slot takes part only if its figure flag is set. For the order, speedCaps
 * is worked out first, its result goes into orderValue or orderSpeed, and sortOrder ranks the
 * values. Order and stat tests that roll reseed the global generator first, while the online
 * stream tests fill the streams by hand to get exact results.
 */
#include <gtest/gtest.h>

#include "battle/BattleRandom.h"
#include "battle/BattleRules.h"
#include "data/AllyDatas.h"
#include "data/EnemyDatas.h"
#include "data/MonsterStates.h"
#include "data/SysDB.h"
#include "engine/core/Random.h"

namespace {

// A battle with every slot filled and standing, speeds given per slot.
struct Battle {
    BattleDB db;
    FigureSet figure{};
    BattleRandom rng;

    // In a States row, level is at index 1, maximum HP and HP at 2 and 3, maximum SP and SP at 4
    // and 5, and speed comes last. statesCor must follow each write to bring the corrected row
    // into line.
    explicit Battle(std::array<int, 8> speeds = {10, 20, 30, 40, 50, 60, 70, 80}) {
        for (int s = 0; s < 8; ++s) {
            figure[static_cast<size_t>(s)] = true;
            db.States[static_cast<size_t>(s)] = {1, 1, 100, 100, 10, 10, 10, 10, 10, 10, speeds[static_cast<size_t>(s)]};
            statesCor(db, s);
        }
    }
    // Fells a battler through its HP alone and leaves the figure in place, so the slot still
    // counts as filled but no longer as standing.
    void down(int s) {
        db.States[static_cast<size_t>(s)][kHP] = 0;
        statesCor(db, s);
    }
};

TEST(BattleOrder, APrioritySkillGoesBeforeEveryFasterBattler) {
    Random::global().reseed(11);
    Battle b;
    b.db.priority[0] = 1;  // the slowest battler guards
    OrderTable speed{};
    const SpeedCaps caps = speedCaps(b.db, b.figure);
    // Each row pairs a slot with its value, and sortOrder ranks on the value, highest first.
    // Priority 1 is worth 10000, so slot 0 with speed 10 still beats slot 7, whose best roll is
    // 88.
    for (int s = 0; s < 8; ++s) speed[static_cast<size_t>(s)] = {s, orderValue(b.db, s, caps, b.rng)};
    sortOrder(speed, b.rng);
    EXPECT_EQ(speed[0][0], 0);
    for (size_t r = 0; r + 1 < speed.size(); ++r) EXPECT_GE(speed[r][1], speed[r + 1][1]);
}

TEST(BattleOrder, OrderValueIsPriorityThenSpeedTimesARollOf90To111Percent) {
    Random::global().reseed(3);
    Battle b;
    const SpeedCaps caps;
    for (int run = 0; run < 200; ++run) {
        // Default caps hold nobody back, so speed 80 gives 80 x 0.90 = 72 at the least and 80 x
        // 1.11 = 88.8, cut to 88, at the most.
        const int v = orderValue(b.db, 7, caps, b.rng);  // speed 80
        EXPECT_GE(v, 72);
        EXPECT_LE(v, 88);
    }
    b.db.priority[7] = 2;
    // Priority 2 adds 20000 to the lowest roll of 72.
    EXPECT_GE(orderValue(b.db, 7, caps, b.rng), 20072);
}

TEST(BattleOrder, EqualValuesAreSettledByACoinTossSoEachGoesFirstSometimes) {
    int firstA = 0;
    int firstB = 0;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        Random::global().reseed(seed);
        BattleRandom rng;
        OrderTable speed{};
        // The six unused rows get -1 so that the two rows at 500 are sure to come out on top.
        for (auto& row : speed) row = {-1, -1};
        speed[2] = {2, 500};
        speed[5] = {5, 500};
        sortOrder(speed, rng);
        ASSERT_EQ(speed[0][1], 500);
        (speed[0][0] == 2 ? firstA : firstB)++;
    }
    // A fair toss gives each about 100 of the 200 seeds; 40 leaves wide room for chance yet
    // catches a sort that favours one row.
    EXPECT_GT(firstA, 40);
    EXPECT_GT(firstB, 40);
}

// A state of -1 means the battler carries none, and the counter is then ignored.
struct SpeedCase {
    const char* what;
    int slot;
    int state;
    int counter;
    int expected;  // speed for the order, before the roll
};

class SpeedStates : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(SpeedStates, ChangeTheOrderSpeed) {
    const SpeedCase& c = GetParam();
    // Slot 7 has 81 rather than 80 so that truncation shows: 81 x 3/2 = 121.5 becomes 121, where
    // 80 would give an exact 120.
    Battle b({10, 20, 30, 40, 50, 60, 70, 81});
    if (c.state >= 0) b.db.monsterBuff[static_cast<size_t>(c.slot)][static_cast<size_t>(c.state)] = c.counter;
    EXPECT_EQ(orderSpeed(b.db, c.slot, speedCaps(b.db, b.figure)), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, SpeedStates,
                         ::testing::Values(SpeedCase{"plain", 7, -1, 0, 81},
                                           SpeedCase{"speed up: 3/2, truncated", 7, kSpeedUp, 1, 121},
                                           SpeedCase{"speed down: 2/3, truncated", 7, kSpeedDown, 3, 54},
                                           SpeedCase{"supercritical: 3/2", 7, kSupercritical, 2, 121},
                                           SpeedCase{"rate-limiting caps its own side at its speed", 7, kRateLimit, 5, 81}));

TEST(BattleOrder, RateLimitingOnASlowEnemyCapsItsWholeSideOnly) {
    Battle b({10, 20, 30, 40, 50, 60, 70, 80});
    b.db.monsterBuff[0][kRateLimit] = 5;
    // Slot 3 would reach 40 x 3/2 = 60, so the cap of 10 has to be applied after the speed-up, not
    // before it.
    b.db.monsterBuff[3][kSpeedUp] = 2;  // even a sped-up enemy
    const SpeedCaps caps = speedCaps(b.db, b.figure);
    EXPECT_EQ(caps.enemy, 10);
    EXPECT_EQ(caps.ally, SpeedCaps::kNone);
    for (int s = 0; s < 4; ++s) EXPECT_LE(orderSpeed(b.db, s, caps), 10) << "enemy slot " << s;
    EXPECT_EQ(orderSpeed(b.db, 4, caps), 50);
    // A rate-limiting battler with no figure caps nothing.
    b.figure[0] = false;
    EXPECT_EQ(speedCaps(b.db, b.figure).enemy, SpeedCaps::kNone);
}

TEST(BattleTurnEnd, PermanentCountersStayAndShortOnesRunOut) {
    BattleDB db;
    db.monsterBuff[4][12] = kNatureTurns;
    db.monsterBuff[4][3] = 2;
    db.monsterBuff[1][kATP] = 1;  // "ATP" lasts until its attack
    // A large counter is not permanent in itself: 1 + 20 = 21 turn ends take 999 down to 978.
    db.monsterBuff[2][9] = 999;
    // The chosen action and its priority belong to one turn only, so a single turn end must wipe
    // both.
    db.behavior[5] = {1, 0};
    db.priority[5] = 1;
    turnEndCountdown(db);
    EXPECT_EQ(db.monsterBuff[4][3], 1);
    EXPECT_EQ(db.behavior[5], (std::array<int, 2>{-1, -1}));
    EXPECT_EQ(db.priority[5], 0);
    // Twenty more turn ends also show that a counter which has reached 0 stays there instead of
    // going negative.
    for (int t = 0; t < 20; ++t) turnEndCountdown(db);
    EXPECT_EQ(db.monsterBuff[4][12], kNatureTurns);
    EXPECT_EQ(db.monsterBuff[4][3], 0);
    EXPECT_EQ(db.monsterBuff[1][kATP], 1);
    EXPECT_EQ(db.monsterBuff[2][9], 978);
}

TEST(BattleTurnEnd, ACounterAtTwoIsGoneAfterTwoTurnEnds) {
    BattleDB db;
    db.monsterBuff[0][17] = 2;
    turnEndCountdown(db);
    EXPECT_GT(db.monsterBuff[0][17], 0);
    turnEndCountdown(db);
    EXPECT_EQ(db.monsterBuff[0][17], 0);
}

struct EndCase {
    const char* what;
    std::vector<int> down;
    BattleEnd expected;
};

class EndCheck : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndCheck, DecidesTheBattle) {
    const EndCase& c = GetParam();
    Battle b;
    for (int s : c.down) b.down(s);
    EXPECT_EQ(endCheck(b.db, b.figure), c.expected) << c.what;
}

// In the last row both sides are down, so the enemies' defeat has to be tested before the party's
// for it to count as a win.
INSTANTIATE_TEST_SUITE_P(Table, EndCheck,
                         ::testing::Values(EndCase{"both stand", {0, 4}, BattleEnd::None},
                                           EndCase{"every enemy down", {0, 1, 2, 3}, BattleEnd::Win},
                                           EndCase{"the party down", {4, 5, 6, 7}, BattleEnd::Lose},
                                           EndCase{"both wiped out at once: a win", {0, 1, 2, 3, 4, 5, 6, 7}, BattleEnd::Win}));

TEST(BattleEnd, EmptySlotsAreIgnored) {
    Battle b;
    // The emptied slots keep 100 HP in States; only the figure flag takes them out, which is why
    // felling slot 1 alone wins.
    b.figure[0] = b.figure[2] = b.figure[3] = false;  // one enemy, as an encounter of one places it
    EXPECT_EQ(endCheck(b.db, b.figure), BattleEnd::None);
    b.down(1);
    EXPECT_EQ(endCheck(b.db, b.figure), BattleEnd::Win);
    EXPECT_FALSE(Attackable(b.db, b.figure, 0));
    // Slots outside 0 to 7 must answer false rather than index past the arrays.
    EXPECT_FALSE(Attackable(b.db, b.figure, 8));
    EXPECT_FALSE(Attackable(b.db, b.figure, -1));
}

struct RefusalCase {
    int kind;
    const char* name;  // nullptr: escape allowed
    const char* text;
};

class EscapeRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(EscapeRefusal, ByBattleKind) {
    const RefusalCase& c = GetParam();
    const auto r = escapeRefusal(c.kind);
    if (!c.name) {
        EXPECT_FALSE(r.has_value()) << "kind " << c.kind;
        return;
    }
    // This has to be an ASSERT: going on with an empty optional would dereference nothing below.
    ASSERT_TRUE(r.has_value()) << "kind " << c.kind;
    EXPECT_EQ(r->name, c.name);
    EXPECT_EQ(r->text, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EscapeRefusal,
    ::testing::Values(RefusalCase{0, nullptr, nullptr}, RefusalCase{-1, nullptr, nullptr},
                      RefusalCase{16, nullptr, nullptr}, RefusalCase{1, "村の子供", "逃げるな、怪しい奴め！"},
                      RefusalCase{2, "", "逃げられない！"}, RefusalCase{15, "", "逃げられない！"},
                      RefusalCase{3, "テトラ博士", "なんとかこいつを倒してくれ！"}, RefusalCase{4, "王水", "逃がしません…"},
                      RefusalCase{6, "謎の男", "…逃さん。"}, RefusalCase{7, "モノ博士", "倒してくれ！"},
                      RefusalCase{11, "ステンレス鋼", "逃さん！"}, RefusalCase{12, "ペンタ博士", "何とか暴走を止めよう！"},
                      RefusalCase{13, "ペンタ博士", "できるだけ時間を稼いで！"}));

TEST(BattleRandomStreams, OfflineEveryFormDrawsLocally) {
    BattleRandom rng;
    rng.random[0].fill(0);
    for (int i = 0; i < 50; ++i) {
        const int v = rng.RandomInt(1, 6, true, true);
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 6);
    }
    // The range check alone could not tell a local draw from a stream read, since a stream of
    // zeros also gives a number in range. The untouched positions prove it.
    EXPECT_EQ(rng.randIndex, (std::array<int, 2>{0, 0}));
}

TEST(BattleRandomStreams, OnlineReadsPositions0To98ThenStartsOver) {
    BattleRandom rng;
    rng.online = true;
    rng.me = 0;
    for (int i = 0; i < BattleRandom::kStreamLength; ++i) {
        // Stream numbers run up to 2000000000, so position 37 holds 740100000, a share of 0.37005,
        // and over 100 values that reads as 37. The extra 100000 keeps rounding from dropping it
        // to 36.
        rng.random[0][static_cast<size_t>(i)] = i * 20000000 + 100000;  // position i reads as i % of the range
        rng.random[1][static_cast<size_t>(i)] = 1999999999;
    }
    // Not the master: a draw for an enemy reads stream 0.
    for (int read = 1; read <= 99; ++read) EXPECT_EQ(rng.RandomInt(0, 99, false), read - 1) << "read " << read;
    EXPECT_EQ(rng.RandomInt(0, 99, false), 0) << "the 100th read reuses position 0";
    // The wrapped read took position 0, so the next one is position 1, not 100.
    EXPECT_EQ(rng.randIndex[0], 1);
    // The party's draws read the other stream; a local draw reads none. The top
    // number of a stream rounds to a share of 1 and still stays in range.
    EXPECT_EQ(rng.RandomInt(1, 100, true), 100);
    EXPECT_EQ(rng.randIndex[1], 1);
    (void)rng.RandomInt(1, 100, true, false);
    EXPECT_EQ(rng.randIndex[1], 1);
    rng.rewind();
    EXPECT_EQ(rng.randIndex, (std::array<int, 2>{0, 0}));
}

TEST(BattleRandomStreams, TheLargestNumbersStayInsideTheRange) {
    BattleRandom rng;
    rng.online = true;
    for (int v : {2000000000, 1999999999, 1999999950}) {
        rng.random[0].fill(v);
        rng.rewind();
        // A share of 1 would give 1 + 100 = 101 here and 90 + 22 = 112 below, so the result has to
        // be held at the top of the range.
        EXPECT_EQ(rng.RandomInt(1, 100, false), 100) << v;
        EXPECT_EQ(rng.RandomInt(90, 111, false), 111) << v;
    }
    rng.random[0].fill(1);
    EXPECT_EQ(rng.RandomInt(-5, 5, false), -5);
}

TEST(BattleRandomStreams, ThePeersReadTheSameStreamForTheSameMonster) {
    BattleRandom master, other;
    master.online = other.online = true;
    // With me = 1 the own side reads stream 0, and with me = 0 it reads stream 1, so both peers
    // take a given monster's draws from the same stream.
    master.me = 1;
    other.me = 0;
    // The master's own monster is an ally there and an enemy on the other peer.
    EXPECT_EQ(master.side(true), other.side(false));
    EXPECT_EQ(master.side(false), other.side(true));
    EXPECT_EQ(other.side(false), 0);
}

TEST(BattleSetup, EnemyStatsAreOffsetNoiseAndGrowth) {
    EnemyData e;
    e.ID = 1;
    e.Level = 10;
    e.HP = 5;
    e.Attack = 3;
    MonsterData m;
    m.HPGrow = 6;
    m.AttackGrow = 4;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        Random::global().reseed(seed);
        BattleDB db;
        BattleRandom rng;
        rollEnemyStates(db, 2, e, m, rng);
        const auto& s = db.States[2];
        // HP: 5 + (-5..5) + (95..105)% of (10 x 6 + 50) = 110.
        EXPECT_GE(s[kMaxHP], 5 - 5 + 104);
        EXPECT_LE(s[kMaxHP], 5 + 5 + 115);
        EXPECT_EQ(s[kHP], s[kMaxHP]);
        // Attack is 3 + (-2..2) plus 95 to 105% of 70, which is 66.5 to 73.5, cut to 66 and 73.
        EXPECT_GE(s[kAttack], 3 - 2 + 66);
        EXPECT_LE(s[kAttack], 3 + 2 + 73);
        EXPECT_EQ(db.StatesCor[2][kAttack], s[kAttack]);
        EXPECT_EQ(s[kLevel], 10);
    }
}

TEST(BattleSetup, GroupsAreTruncatedAndAGroupOutsideTheTableIsEmpty) {
    BattleDB db;
    // Truncation goes towards zero: 38.9 becomes 38 and -0.5 becomes 0, not -1.
    db.EnemyGroup = {{-1.0f, 38.9f, 65.0f, -0.5f}};
    loadGroup(db, 0);
    EXPECT_EQ(db.Group[0], (std::array<int, 4>{-1, 38, 65, 0}));
    // The table has one row, so group 5 loads as empty, and -1 is the answer for a place with no
    // enemy. Group 500 was never loaded and must answer the same.
    loadGroup(db, 5);
    EXPECT_EQ(groupEnemy(db, 5, 1), -1);
    EXPECT_EQ(groupEnemy(db, 500, 1), -1);
}

TEST(BattleTraits, CharaLevLooksUpTheTraitByItsPlaceInTheSpecies) {
    MonsterStates monsters;
    monsters.MonsterDataList.resize(3);
    // Trait 42 stands at place 1 in the species, so its level is read from place 1 of the
    // battler's own list: 4 for enemy 9 in slot 0, and 3 for ally 1, who stands in slot 5.
    monsters.MonsterDataList[2].Character = {7, 42, 5};
    EnemyDatas enemies;
    enemies.EnemyDataList.resize(10);
    enemies.EnemyDataList[9].Character = {1, 4};  // no level for the third trait
    AllyDatas allies;
    allies.AllyDataList.resize(4);
    allies.AllyDataList[1].Character = {0, 3, 2};
    BattleDB db;
    db.Group[6] = {9, -1, -1, -1};
    db.States[0][kID] = 2;
    db.States[5][kID] = 2;
    const BattleTables t{db, monsters, enemies, allies, 6};
    EXPECT_EQ(charaLev(t, 0, 42), 4);
    EXPECT_EQ(charaLev(t, 0, 5), 1) << "a missing level counts as 1";
    EXPECT_EQ(charaLev(t, 0, 13), -1) << "the species lacks the trait";
    EXPECT_EQ(charaLev(t, 5, 42), 3);
    // A stored level of 0 is returned as 0; only a missing entry counts as 1, and only a missing
    // trait, slot or species gives -1.
    EXPECT_EQ(charaLev(t, 5, 7), 0);
    EXPECT_EQ(charaLev(t, 9, 42), -1);
    db.States[1][kID] = 77;  // no such species
    EXPECT_EQ(charaLev(t, 1, 42), -1);
}

// Up to 16 HP the base is HP / 14 in whole numbers; above that it is sqrt(HP + 32) - 7 + 1.214.
// Half as much again is added and the result rounded, so 200 HP gives 9.45, then 14.17, then 14.
// At 0 HP the amount is still 1.
TEST(BattleAfterEffects, DecayDamageFollowsTheBattlersHP) {
    EXPECT_EQ(afterEffectAmount(0), 1);
    EXPECT_EQ(afterEffectAmount(16), 2);  // 16 / 14 = 1 -> 1.5 rounds to 2
    EXPECT_EQ(afterEffectAmount(17), 2);  // sqrt(49) - 7 + 1.214 -> 1.82
    EXPECT_EQ(afterEffectAmount(200), 14);  // sqrt(232) - 7 + 1.214 -> 9.45
}

}  // namespace

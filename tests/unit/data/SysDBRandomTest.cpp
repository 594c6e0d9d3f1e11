/*
 * Checks SysDB's inclusive integer draw and its percentage roll against the global random
 * generator they consume. Several tests copy that generator before a call, make the same draw on
 * the copy and compare, which pins down both the result and the number of draws. The fixture
 * reseeds before each test, so the sequences repeat from run to run.
 */
#include <gtest/gtest.h>

#include <set>

#include "DataTestSupport.h"
#include "engine/core/Random.h"

namespace {
class SysDBRandom : public ::testing::Test {
protected:
    void SetUp() override { Random::global().reseed(20240611); }
    GlobalStateReset globals;
};

TEST_F(SysDBRandom, RandomIntOfOneValueAlwaysReturnsIt) {
    for (int i = 0; i < 200; ++i) ASSERT_EQ(SysDB.randomInt(3, 3), 3);
}

TEST_F(SysDBRandom, RandomIntIncludesBothEnds) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = SysDB.randomInt(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST_F(SysDBRandom, RandomIntIsOneDrawOverTheHalfOpenRange) {
    // Both generators advance in step, so an extra draw inside randomInt would shift one against
    // the other. rangeInt excludes its upper bound, hence 161.
    Random copy = Random::global();
    for (int i = 0; i < 100; ++i) ASSERT_EQ(SysDB.randomInt(1, 160), copy.rangeInt(1, 161));
}

TEST_F(SysDBRandom, RandomIntAtTheTopOfTheIntRangeDoesNotOverflow) {
    for (int i = 0; i < 100; ++i) {
        // INT_MAX + 1, the matching exclusive bound, does not fit in an int.
        const int v = SysDB.randomInt(INT_MAX - 3, INT_MAX);
        ASSERT_GE(v, INT_MAX - 3);
    }
}

// Each call makes exactly one draw from 0..100 and succeeds when rate >= it.
TEST_F(SysDBRandom, DiceSucceedsWhenTheRateReachesTheDraw) {
    for (int rate : {-1, 0, 1, 50, 99, 100, 101}) {
        for (int i = 0; i < 300; ++i) {
            Random copy = Random::global();
            const int draw = copy.rangeInt(0, 101);
            ASSERT_EQ(SysDB.dice(rate), rate >= draw) << "rate " << rate << ", draw " << draw;
            ASSERT_EQ(Random::global().nextU32(), copy.nextU32()) << "more than one draw";
        }
    }
}

TEST_F(SysDBRandom, DiceOfZeroHitsOnlyOnTheDrawZero) {
    std::set<int> winningDraws;
    std::set<int> allDraws;
    for (int i = 0; i < 20000; ++i) {
        Random copy = Random::global();
        const int draw = copy.rangeInt(0, 101);
        allDraws.insert(draw);
        if (SysDB.dice(0)) winningDraws.insert(draw);
    }
    // With 20000 draws each of the 101 values is expected about 198 times.
    EXPECT_EQ(allDraws.size(), 101u);
    EXPECT_EQ(winningDraws, (std::set<int>{0}));
}

TEST_F(SysDBRandom, NegativeRateNeverAndFullRateAlwaysSucceeds) {
    for (int i = 0; i < 5000; ++i) {
        ASSERT_FALSE(SysDB.dice(-1));
        ASSERT_TRUE(SysDB.dice(100));
    }
}
}  // namespace

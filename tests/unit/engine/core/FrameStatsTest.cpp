#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/FrameStats.h"

namespace {

struct PercentileCase {
    std::vector<double> samples;
    double q;
    double want;
};

// Nearest rank: the smallest sample with at least q of all samples at or below it.
TEST(FrameStats, PercentileIsTheNearestRank) {
    const std::vector<double> hundred = [] {
        std::vector<double> v;
        for (int i = 100; i >= 1; --i) v.push_back(i);  // unsorted on purpose
        return v;
    }();
    const PercentileCase cases[] = {
        {{}, 0.5, 0.0},
        {{7}, 0.5, 7},
        {{7}, 0.99, 7},
        {{3, 1, 2}, 0.5, 2},
        {{4, 1, 3, 2}, 0.5, 2},
        {hundred, 0.5, 50},
        {hundred, 0.99, 99},
        {hundred, 1.0, 100},
        {hundred, 0.0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrameStats::percentile(c.samples, c.q), c.want) << c.samples.size() << " samples, q " << c.q;
}

TEST(FrameStats, OneSlowFrameShowsInTheTailNotTheMedian) {
    FrameStats stats;
    for (int i = 0; i < 199; ++i) stats.add(1.0, 2.0);
    stats.add(1.0, 40.0);
    EXPECT_EQ(stats.draw().median, 2.0);
    EXPECT_EQ(stats.draw().p99, 2.0);
    EXPECT_EQ(stats.draw().worst, 40.0);
    EXPECT_EQ(stats.frame().worst, 41.0);
    EXPECT_EQ(stats.update().median, 1.0);
    const std::string line = stats.report();
    EXPECT_NE(line.find("over 200 frames"), std::string::npos) << line;
    EXPECT_NE(line.find("draw median 2.000 ms, p99 2.000 ms, worst 40.000 ms"), std::string::npos) << line;
}

}  // namespace

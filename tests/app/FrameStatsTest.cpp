/*
 * Checks the summary of recorded frames: percentiles and maximum of the frame times, the highest
 * number of draw calls, and the build time. Frames are added one by one, and the summary is
 * computed from them on request.
 */
#include "app/FrameStats.h"

#include <gtest/gtest.h>

#include <vector>

namespace wr {
namespace {

struct PercentileCase {
    std::vector<double> frames;
    double p50, p99, max;
};

class FrameStatsPercentiles : public testing::TestWithParam<PercentileCase> {};

// Nearest rank: a single slow frame in a hundred sets the max, not the 99th percentile.
TEST_P(FrameStatsPercentiles, AreNearestRanksOfTheFrames) {
    FrameStats stats;
    for (double ms : GetParam().frames)
        stats.AddFrame(ms, 1);
    FrameStats::Summary summary = stats.Summarize();
    EXPECT_EQ(summary.frames, static_cast<int>(GetParam().frames.size()));
    EXPECT_DOUBLE_EQ(summary.p50, GetParam().p50);
    EXPECT_DOUBLE_EQ(summary.p99, GetParam().p99);
    EXPECT_DOUBLE_EQ(summary.max, GetParam().max);
}

// The slow frame is the hundredth in order, while the 99th percentile takes the 99th, which is
// still 1 ms.
std::vector<double> HundredFramesOneSlow() {
    std::vector<double> frames(99, 1.0);
    frames.push_back(50);
    return frames;
}

// No frames give zeros. For 4, 1, 3, 2 the sorted order is 1, 2, 3, 4: the median takes rank 0.5 *
// 4 = 2, value 2, and the 99th percentile rounds 3.96 up to rank 4, value 4.
INSTANTIATE_TEST_SUITE_P(Cases, FrameStatsPercentiles,
                         testing::Values(PercentileCase{{}, 0, 0, 0}, PercentileCase{{3}, 3, 3, 3},
                                         PercentileCase{{4, 1, 3, 2}, 2, 4, 4},
                                         PercentileCase{HundredFramesOneSlow(), 1, 1, 50}));

TEST(FrameStats, KeepsTheMostDrawCallsOfAnyFrameAndTheBuildTime) {
    FrameStats stats;
    stats.AddFrame(1, 7);
    // The peak sits in the middle, so neither the first nor the last frame's count would pass for
    // it.
    stats.AddFrame(1, 12);
    stats.AddFrame(1, 3);
    stats.SetBuildMs(4.5);
    EXPECT_EQ(stats.Summarize().drawCalls, 12);
    EXPECT_DOUBLE_EQ(stats.Summarize().buildMs, 4.5);
}

}  // namespace
}  // namespace wr

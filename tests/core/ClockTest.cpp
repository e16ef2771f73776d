/*
 * Steps an engine and reads time back, either through the static Time calls or from the engine's
 * own clocks, to pin down scaling, capping and odd frame lengths. A separate test checks that a
 * seeded random sequence repeats and keeps to its ranges.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/Engine.h"
#include "core/Random.h"
#include "core/Time.h"

namespace wr {
namespace {

TEST(ClockTest, ScaledClockStandsStillAtScaleZeroWhileRealTimeRuns) {
    Engine engine;
    engine.RunFrames(30);
    // The first 30 frames of 1/60 s bring both clocks to 0.5 s; the next 30 add to the unscaled
    // clock alone, which ends at 1.0.
    Time::SetScale(0);
    engine.RunFrames(30);
    EXPECT_NEAR(Time::Seconds(), 0.5f, 1e-5f);
    EXPECT_NEAR(Time::UnscaledSeconds(), 1.0f, 1e-5f);
    EXPECT_EQ(Time::DeltaSeconds(), 0);
    EXPECT_NEAR(Time::UnscaledDeltaSeconds(), 1.0f / 60, 1e-7f);
    Time::SetScale(-3);
    EXPECT_EQ(Time::Scale(), 0);
}

TEST(ClockTest, LongFramesAreCapped) {
    Engine engine;
    engine.Step(5.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaSeconds(), static_cast<float>(Engine::MaxFrameSeconds));
}

struct OddFrame {
    double seconds;
    double counted;
};

class OddFrameTest : public testing::TestWithParam<OddFrame> {};

TEST_P(OddFrameTest, CountsAsAFrameTheClocksCanTake) {
    Engine engine;
    engine.Step(GetParam().seconds);
    // One ordinary frame follows the odd one, because a NaN that had reached the clocks would
    // spoil this sum too.
    engine.Step();
    EXPECT_DOUBLE_EQ(engine.Clock().unscaledSeconds, GetParam().counted + Engine::DefaultFrameSeconds);
    EXPECT_DOUBLE_EQ(engine.Clock().gameSeconds, GetParam().counted + Engine::DefaultFrameSeconds);
}

INSTANTIATE_TEST_SUITE_P(
    , OddFrameTest,
    testing::Values(OddFrame{std::numeric_limits<double>::quiet_NaN(), 0}, OddFrame{-1, 0},
                    OddFrame{std::numeric_limits<double>::infinity(), Engine::MaxFrameSeconds}));

TEST(RandomTest, SeededSequencesRepeatAndStayInRange) {
    Random::Seed(42);
    float a = Random::Range(2.0f, 5.0f);
    int b = Random::Range(3, 6);
    Random::Seed(42);
    // Both ranges draw from one sequence, so the draws must come in the same order as after the
    // first seeding.
    EXPECT_EQ(Random::Range(2.0f, 5.0f), a);
    EXPECT_EQ(Random::Range(3, 6), b);
    for (int i = 0; i < 1000; ++i) {
        int v = Random::Range(3, 6);
        EXPECT_TRUE(v >= 3 && v < 6);
        float f = Random::Value();
        EXPECT_TRUE(f >= 0 && f <= 1);
    }
    EXPECT_EQ(Random::Range(4, 4), 4) << "an empty range gives its start";
}

}  // namespace
}  // namespace wr

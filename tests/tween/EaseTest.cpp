/*
 * Checks each easing curve at its two ends, beyond them and at two points between, with one
 * parameterised test fed from a table of expected values.
 */
#include "tween/Ease.h"

#include <gtest/gtest.h>

namespace wr {
namespace {

// The two samples tell a curve from its mirror image: at a quarter InQuad gives 0.25 * 0.25 =
// 0.0625, and OutQuad gives 1 - 0.75 * 0.75 = 0.4375.
struct EaseCase {
    Ease ease;
    float atQuarter;
    float atHalf;
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, RunsFromZeroToOneThroughTheCurvesStandardValues) {
    const EaseCase& c = GetParam();
    EXPECT_EQ(ApplyEase(c.ease, 0), 0);
    EXPECT_EQ(ApplyEase(c.ease, 1), 1) << "the end is exact, so tweens land on their end values";
    // Time outside 0..1 is clamped to the ends, even for the Back curves, whose overshoot happens
    // only inside the range.
    EXPECT_EQ(ApplyEase(c.ease, -0.5f), 0);
    EXPECT_EQ(ApplyEase(c.ease, 1.5f), 1);
    EXPECT_NEAR(ApplyEase(c.ease, 0.25f), c.atQuarter, 1e-5f);
    EXPECT_NEAR(ApplyEase(c.ease, 0.5f), c.atHalf, 1e-5f);
}

// Back curves overshoot by Penner's s = 1.70158 (in-out: s x 1.525), hence the values outside 0..1.
INSTANTIATE_TEST_SUITE_P(
    AllCurves, EaseTest,
    ::testing::Values(
        EaseCase{Ease::Linear, 0.25f, 0.5f}, EaseCase{Ease::InQuad, 0.0625f, 0.25f},
        EaseCase{Ease::OutQuad, 0.4375f, 0.75f}, EaseCase{Ease::InOutQuad, 0.125f, 0.5f},
        EaseCase{Ease::InCubic, 0.015625f, 0.125f}, EaseCase{Ease::OutCubic, 0.578125f, 0.875f},
        EaseCase{Ease::InOutCubic, 0.0625f, 0.5f}, EaseCase{Ease::InSine, 0.0761205f, 0.2928932f},
        EaseCase{Ease::OutSine, 0.3826834f, 0.7071068f}, EaseCase{Ease::InOutSine, 0.1464466f, 0.5f},
        EaseCase{Ease::InBack, -0.0641366f, -0.0876975f}, EaseCase{Ease::OutBack, 0.8174097f, 1.0876975f},
        EaseCase{Ease::InOutBack, -0.0996818f, 0.5f}));

}  // namespace
}  // namespace wr

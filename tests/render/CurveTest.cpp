/*
 * Checks evaluation of a keyframe curve against values worked out by hand, and the query that
 * tells which spans change. Each case carries its own curve, a time and the expected value, and
 * one parameterised test evaluates them. The cases cover interpolation as well as times outside
 * the keys and unusual key lists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "render/Curve.h"

namespace wr {
namespace {

struct CurveCase {
    const char* name;
    Curve curve;
    float time;
    float expected;
};

class CurveEvaluateTest : public testing::TestWithParam<CurveCase> {};

TEST_P(CurveEvaluateTest, GivesTheHermiteValue) {
    const CurveCase& c = GetParam();
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f);
}

const float Nan = std::numeric_limits<float>::quiet_NaN();

// Keys read time, value, incoming slope, outgoing slope. FlatScaledSpan: s = (2.5 - 2) / 2 = 0.25,
// the ease gives 3/16 - 2/64 = 0.15625, and 1 + 2 * 0.15625 = 1.3125. Overshoot: both keys are 0,
// so only the slopes add, 4 * 0.140625 - 4 * 0.046875 = 0.375.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurveEvaluateTest,
    testing::Values(
        // Flat tangents ease: the value follows 3s^2 - 2s^3 between keys.
        CurveCase{"FlatMiddle", Curve::Flat({{0, 0}, {1, 1}}), 0.5f, 0.5f},
        CurveCase{"FlatQuarter", Curve::Flat({{0, 0}, {1, 1}}), 0.25f, 0.15625f},
        CurveCase{"FlatScaledSpan", Curve::Flat({{2, 1}, {4, 3}}), 2.5f, 1.3125f},
        // Tangents are slopes per unit of time, so a two-unit span with slope 1 stays a straight line.
        CurveCase{"SlopesMakeALine", Curve({{0, 0, 0, 1}, {2, 2, 1, 0}}), 0.5f, 0.5f},
        CurveCase{"OvershootsWithSteepTangents", Curve({{0, 0, 0, 4}, {1, 0, 4, 0}}), 0.25f, 0.375f},
        CurveCase{"ThreeKeysSecondSpan", Curve::Flat({{0, 0.35f}, {0.2f, 1}, {1, 1}}), 0.6f, 1},
        CurveCase{"HoldsBeforeFirstKey", Curve::Flat({{0.2f, 3}, {1, 5}}), -4, 3},
        CurveCase{"HoldsAfterLastKey", Curve::Flat({{0.2f, 3}, {1, 5}}), 9, 5},
        CurveCase{"NanTimeReadsFirstKey", Curve::Flat({{0, 3}, {1, 5}}), Nan, 3},
        CurveCase{"NoKeysReadsOne", Curve(), 0.4f, 1},
        CurveCase{"KeysAreSorted", Curve::Flat({{1, 1}, {0, 0}}), 0.25f, 0.15625f},
        CurveCase{"NonFiniteKeysAreDropped", Curve({{0.5f, Nan, 0, 0}, {0, 2, 0, 0}}), 0.5f, 2},
        CurveCase{"SameTimeKeysJump", Curve::Flat({{0, 0}, {0.5f, 0}, {0.5f, 1}, {1, 1}}), 0.75f, 1}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(CurveTest, KnowsWhichSpansVary) {
    Curve curve = Curve::Flat({{0, 0.35f}, {0.2f, 1}, {1, 1}});
    EXPECT_TRUE(curve.VariesAfter(0));
    EXPECT_FALSE(curve.VariesAfter(1)) << "equal values with flat tangents stay put";
    // Index i names the span from key i to key i + 1. Key 2 is the last one, and the curve holds
    // its value from there on.
    EXPECT_FALSE(curve.VariesAfter(2));
    EXPECT_TRUE(Curve({{0, 1, 0, 1}, {1, 1, 0, 0}}).VariesAfter(0)) << "a tangent bends an equal span";
}

}  // namespace
}  // namespace wr

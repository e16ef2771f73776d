/*
 * Checks the exact shape tests (ray casts against capsules and boxes, overlaps, and points in
 * shapes) against answers worked out by hand. The casts and the box-capsule overlaps are tables of
 * named cases run through one parameterised test each; the remaining checks are plain tests.
 * Shapes are closed throughout, so touching counts as a hit, and a ray that starts inside a shape
 * meets it at distance 0 with a zero normal. The scans in the broad-phase test rely on the same
 * Cast and Overlaps functions, so an error in them could go unnoticed there and has to be caught
 * here.
 */
#include "physics/Geometry.h"
#include "support/MathPrinters.h"

#include <gtest/gtest.h>

namespace wr::geometry {
namespace {

struct CapsuleCastCase {
    // Becomes part of the test's name, so it must be unique within its table and hold only
    // letters, digits and underscores.
    const char* name;
    Ray ray;
    Capsule capsule;
    // Empty when the ray must miss; normal is then not looked at.
    std::optional<float> distance;
    Vector2 normal;
};

// A capsule along the x axis from (0, 0) to (4, 0) with radius 0.5, unless a case says otherwise.
constexpr Capsule Horizontal{{0, 0}, {4, 0}, 0.5f};

class CapsuleCast : public testing::TestWithParam<CapsuleCastCase> {};

// Hit or miss is asserted first, so that neither optional is read while empty. An expected miss
// ends the test there.
TEST_P(CapsuleCast, MeetsTheRoundedSegmentExactly) {
    const auto& c = GetParam();
    auto contact = Cast(c.ray, c.capsule);
    ASSERT_EQ(contact.has_value(), c.distance.has_value());
    if (!contact)
        return;
    EXPECT_NEAR(contact->distance, *c.distance, 1e-5f);
    EXPECT_NEAR(contact->normal.x, c.normal.x, 1e-5f);
    EXPECT_NEAR(contact->normal.y, c.normal.y, 1e-5f);
}

// CrossesFlatSide starts 3 above the segment and stops a radius short of it, at 3 - 0.5 = 2.5, so
// the ray of length 2.4 misses. In DiagonalSegmentSide the ray at y 3 would meet the line y = x at
// x 3. It reaches the side when (3 - x) / sqrt(2) = 0.5, about 0.707 earlier. A capsule with equal
// ends is a circle: PointIsACircle enters at x 0, 3 from its start.
INSTANTIATE_TEST_SUITE_P(
    Cases, CapsuleCast,
    testing::Values(
        // Passing 0.4 from the segment's line, inside the radius: it meets the end cap at x = -0.3.
        CapsuleCastCase{
            "PassesInsideRadiusHitsCap", {{-2, 0.4f}, {1, 0}, 10}, Horizontal, 1.7f, {-0.6f, 0.8f}},
        CapsuleCastCase{"PassesOutsideRadiusMisses", {{-2, 0.6f}, {1, 0}, 10}, Horizontal, std::nullopt, {}},
        CapsuleCastCase{"CrossesFlatSide", {{2, 3}, {0, -1}, 10}, Horizontal, 2.5f, {0, 1}},
        CapsuleCastCase{"CrossesFlatSideFromBelow", {{2, -3}, {0, 1}, 10}, Horizontal, 2.5f, {0, -1}},
        CapsuleCastCase{"StartsInsideAtZero", {{3, 0.2f}, {1, 0}, 10}, Horizontal, 0.0f, {0, 0}},
        CapsuleCastCase{"TooShortMisses", {{2, 3}, {0, -1}, 2.4f}, Horizontal, std::nullopt, {}},
        CapsuleCastCase{"PointingAwayMisses", {{2, 3}, {0, 1}, 10}, Horizontal, std::nullopt, {}},
        CapsuleCastCase{"DiagonalSegmentSide",
                        {{0, 3}, {1, 0}, 10},
                        {{0, 0}, {4, 4}, 0.5f},
                        3 - 0.5f * std::sqrt(2.0f),
                        {-std::sqrt(0.5f), std::sqrt(0.5f)}},
        CapsuleCastCase{"PointIsACircle", {{-3, 0}, {1, 0}, 10}, {{1, 0}, {1, 0}, 1}, 3.0f, {-1, 0}},
        CapsuleCastCase{"ZeroRadiusIsTheSegment", {{2, 3}, {0, -1}, 10}, {{0, 0}, {4, 0}, 0}, 3.0f, {0, 1}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

struct BoxCastCase {
    const char* name;
    Ray ray;
    std::optional<float> distance;
    Vector2 normal;
};

// The box spans [-1, 1] x [-1, 1].
constexpr AxisBox UnitBox{{0, 0}, {1, 1}};

class BoxCast : public testing::TestWithParam<BoxCastCase> {};

// Distances get a tolerance for the diagonal ray's rounding. Normals are compared exactly, since
// each face of an axis-aligned box has a unit axis as its normal.
TEST_P(BoxCast, EntersThroughTheNearFace) {
    const auto& c = GetParam();
    auto contact = Cast(c.ray, UnitBox);
    ASSERT_EQ(contact.has_value(), c.distance.has_value());
    if (!contact)
        return;
    EXPECT_NEAR(contact->distance, *c.distance, 1e-5f);
    EXPECT_EQ(contact->normal, c.normal);
}

// The ray enters the box when it has entered both the x and the y range. Diagonal reaches y -1
// after one unit along each axis and x -1 after two, so the left face decides: 2 * sqrt(2) and
// normal (-1, 0). PassesCornerMisses leaves the y range at x -2, before it reaches x -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxCast,
    testing::Values(
        BoxCastCase{"FromLeft", {{-5, 0.5f}, {1, 0}, 10}, 4.0f, {-1, 0}},
        BoxCastCase{"FromAbove", {{0.5f, 4}, {0, -1}, 10}, 3.0f, {0, 1}},
        BoxCastCase{
            "Diagonal", {{-3, -2}, {std::sqrt(0.5f), std::sqrt(0.5f)}, 10}, 2 * std::sqrt(2.0f), {-1, 0}},
        BoxCastCase{"GrazingEdgeHits", {{-5, 1}, {1, 0}, 10}, 4.0f, {-1, 0}},
        BoxCastCase{"ParallelOutsideMisses", {{-5, 1.01f}, {1, 0}, 10}, std::nullopt, {}},
        BoxCastCase{"TooShortMisses", {{-5, 0}, {1, 0}, 3.9f}, std::nullopt, {}},
        BoxCastCase{
            "PassesCornerMisses", {{-3, 0}, {std::sqrt(0.5f), std::sqrt(0.5f)}, 10}, std::nullopt, {}},
        BoxCastCase{"StartsInsideAtZero", {{0.5f, 0.5f}, {1, 0}, 10}, 0.0f, {0, 0}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

struct BoxCapsuleCase {
    const char* name;
    Capsule capsule;
    bool overlaps;
};

class BoxCapsuleOverlap : public testing::TestWithParam<BoxCapsuleCase> {};

TEST_P(BoxCapsuleOverlap, ComparesSegmentDistanceWithRadius) {
    EXPECT_EQ(Overlaps(UnitBox, GetParam().capsule), GetParam().overlaps);
}

// CrossesWithEndsOutside fails if only the ends are tested against the box. The parallel cases run
// 0.4, 0.6 and exactly 0.5 above the top face with a radius of 0.5. The corner cases bracket
// sqrt(2), about 1.414, with 1.5 and 1.3, and sqrt(0.5), about 0.707, with 0.71 and 0.70.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxCapsuleOverlap,
    testing::Values(BoxCapsuleCase{"CrossesWithEndsOutside", {{-5, 0}, {5, 0}, 0}, true},
                    BoxCapsuleCase{"EndInside", {{0, 0}, {5, 5}, 0}, true},
                    BoxCapsuleCase{"ParallelWithinRadius", {{-5, 1.4f}, {5, 1.4f}, 0.5f}, true},
                    BoxCapsuleCase{"ParallelBeyondRadius", {{-5, 1.6f}, {5, 1.6f}, 0.5f}, false},
                    // The corner (1, 1) is sqrt(2) from the segment's end at (2, 2).
                    BoxCapsuleCase{"NearCornerWithinRadius", {{2, 2}, {3, 3}, 1.5f}, true},
                    BoxCapsuleCase{"NearCornerBeyondRadius", {{2, 2}, {3, 3}, 1.3f}, false},
                    // The corner (1, 1) is sqrt(0.5) from the line x + y = 3, nearest inside the segment.
                    BoxCapsuleCase{"CornerToSegmentMiddle", {{3, 0}, {0, 3}, 0.71f}, true},
                    BoxCapsuleCase{"CornerToSegmentMiddleBeyond", {{3, 0}, {0, 3}, 0.70f}, false},
                    BoxCapsuleCase{"TouchingCounts", {{-5, 1.5f}, {5, 1.5f}, 0.5f}, true}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(BoxOverlap, TouchingCountsAndAGapSeparates) {
    // The second box spans x 1..3 and shares the face x = 1. Moving it by 0.01 opens a gap, and a
    // gap on one axis is enough to separate them.
    EXPECT_TRUE(Overlaps(UnitBox, AxisBox{{2, 0}, {1, 1}}));
    EXPECT_FALSE(Overlaps(UnitBox, AxisBox{{2.01f, 0}, {1, 1}}));
    EXPECT_FALSE(Overlaps(UnitBox, AxisBox{{0, 2.01f}, {1, 1}}));
    EXPECT_TRUE(Overlaps(UnitBox, AxisBox{{0.5f, 0.5f}, {0.1f, 0.1f}}));
}

TEST(PointTests, BoxAndCapsuleAreClosed) {
    EXPECT_TRUE(Contains(UnitBox, {1, -1}));
    EXPECT_FALSE(Contains(UnitBox, {1.01f, 0}));
    EXPECT_TRUE(Contains(Horizontal, {4.3f, 0.3f}));  // past the end (4, 0), within its cap
    // The offset (0.4, 0.4) from the end is 0.57 long, more than the radius, though the point is
    // inside the capsule's bounding box. The offset (0.3, 0.3) above is 0.42 long.
    EXPECT_FALSE(Contains(Horizontal, {4.4f, 0.4f}));
    EXPECT_TRUE(Contains(Horizontal, {2, -0.5f}));
}

}  // namespace
}  // namespace wr::geometry

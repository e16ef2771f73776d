/*
 * Runs tweens on scene objects for set spans of simulated time and compares the pose midway and at
 * the end with values worked out by hand. Rotations, world-space moves and jumps are checked
 * against exact points on their path, while punches and shakes are checked for bounds and for
 * coming back to rest. The parameterised tests set a start pose, start a tween, run the clock and
 * read the object again, so each expected number depends on both the duration and the time run.
 * Shakes draw random numbers, so their tests seed the generator first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "core/Random.h"
#include "support/MathPrinters.h"
#include "support/TweenFixture.h"

namespace wr {
namespace {

// Angles are in degrees and are compared as stored, not modulo 360, so a turn past 360 is expected
// to read 370 and not 10.
struct RotationCase {
    float start, end;
    RotateMode mode;
    float halfway, last;
};

class RotationTest : public TweenFixture, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(RotationTest, TurnsTheShortWayOrThroughTheFullAngle) {
    const RotationCase& c = GetParam();
    object.SetLocalRotation(c.start);
    // Linear easing makes half the time half the angle, which is what the halfway column holds.
    Tweens::RotateLocal(object, c.end, 0.5f, c.mode).SetEase(Ease::Linear);
    Run(0.25f);
    EXPECT_NEAR(object.LocalRotation(), c.halfway, 1e-4f);
    Run(0.25f);
    EXPECT_NEAR(object.LocalRotation(), c.last, 1e-4f);
}

// Shortest from 350 to 10 takes the difference of -340 as +20, giving 360 halfway and 370 at the
// end; Full keeps -340 and passes 180. From -180 to -360 both ways round are half a turn, and
// Shortest is expected to go up, through -90 to 0.
INSTANTIATE_TEST_SUITE_P(Angles, RotationTest,
                         ::testing::Values(RotationCase{0, -90, RotateMode::Shortest, -45, -90},
                                           RotationCase{350, 10, RotateMode::Shortest, 360, 370},
                                           RotationCase{350, 10, RotateMode::Full, 180, 10},
                                           RotationCase{-180, -360, RotateMode::Full, -270, -360},
                                           RotationCase{-180, -360, RotateMode::Shortest, -90, 0}));

TEST_F(TweenFixture, WorldTweensAimAtWorldValuesUnderATransformedParent) {
    SceneObject& parent = SceneObject::Create("Parent");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalRotation(30);
    SceneObject& child = SceneObject::Create("Child", &parent);
    Tweens::Rotate(child, 90, 0.25f);
    Tweens::Move(child, {0, 5, 0}, 0.25f);
    Run(0.25f);
    EXPECT_NEAR(child.Rotation(), 90, 1e-4f);
    // The parent already contributes 30 of the 90 degrees, so the child's own share is 60.
    EXPECT_NEAR(child.LocalRotation(), 60, 1e-4f);
    ExpectNear(child.Position(), {0, 5, 0}, 1e-4f);
}

TEST_F(TweenFixture, JumpFollowsParabolicArcsAboveTheStraightLine) {
    SceneObject& twice = SceneObject::Create("Twice");
    Tweens::Jump(object, {4, 0, 0}, 1.2f, 1, 0.5f).SetEase(Ease::Linear);
    Tweens::Jump(twice, {4, 0, 0}, 1.2f, 2, 0.5f).SetEase(Ease::Linear);
    Run(0.125f);
    // A quarter of the way along, one arc of height 1.2 stands at 4 * 1.2 * 0.25 * 0.75 = 0.9. Two
    // jumps in the same time take 0.25 s each, so the other object is at the top of its first.
    ExpectNear(object.Position(), {1, 0.9f, 0});
    ExpectNear(twice.Position(), {1, 1.2f, 0});
    Run(0.125f);
    ExpectNear(object.Position(), {2, 1.2f, 0});
    ExpectNear(twice.Position(), {2, 0, 0});  // between the two jumps
    Run(0.25f);
    EXPECT_EQ(object.Position(), Vector3(4, 0, 0));
    EXPECT_EQ(twice.Position(), Vector3(4, 0, 0));
}

// Punches and shakes: each must move the object and then leave it exactly where it was.
struct RestCase {
    std::string name;
    std::function<Tween(SceneObject&)> start;
    std::function<Vector3(const SceneObject&)> read;

    // GoogleTest would otherwise print a parameter holding std::function members as raw bytes.
    friend void PrintTo(const RestCase& c, std::ostream* out) { *out << c.name; }
};

class RestTest : public TweenFixture, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RestTest, MovesAndReturnsExactlyToRest) {
    const RestCase& c = GetParam();
    Random::Seed(3);
    // Rest is away from the default pose, so a motion that returned to zero or to unit scale would
    // fail.
    object.SetLocalPosition({2, 3, 1});
    object.SetLocalScale({2, 2, 2});
    object.SetLocalRotation(40);
    Vector3 rest = c.read(object);
    float largestOffset = 0;
    c.start(object).OnUpdate(
        [&] { largestOffset = std::max(largestOffset, (c.read(object) - rest).Length()); });
    // Outlasts the longest motion in the list, 0.3 s, so the comparison with rest needs no
    // tolerance.
    Run(0.375f);
    EXPECT_GT(largestOffset, 0.02f);
    EXPECT_EQ(c.read(object), rest);

    c.start(object);
    // Shorter than the briefest motion, 0.25 s, so the kill meets a tween still under way.
    Run(0.125f);
    Tweens::Kill(object, true);
    EXPECT_EQ(c.read(object), rest) << "completing a punch or shake snaps back to rest";
}

Vector3 ReadPosition(const SceneObject& o) {
    return o.LocalPosition();
}
Vector3 ReadScale(const SceneObject& o) {
    return o.LocalScale();
}
// The angle goes into z so that the same vector length measures offsets of position, scale and
// rotation.
Vector3 ReadRotation(const SceneObject& o) {
    return {0, 0, o.LocalRotation()};
}

INSTANTIATE_TEST_SUITE_P(
    Motions, RestTest,
    ::testing::Values(
        RestCase{"PunchPosition",
                 [](SceneObject& o) {
                     return Tweens::PunchPosition(o, {0.3f, 0, 0}, 0.3f, 6);
                 },
                 ReadPosition},
        RestCase{"PunchScale",
                 [](SceneObject& o) {
                     return Tweens::PunchScale(o, {0.25f, -0.15f, 0}, 0.3f, 6, 1);
                 },
                 ReadScale},
        RestCase{"PunchRotation", [](SceneObject& o) { return Tweens::PunchRotation(o, 20, 0.3f, 6); },
                 ReadRotation},
        RestCase{"ShakePosition",
                 [](SceneObject& o) {
                     return Tweens::ShakePosition(o, {0.08f, 0.08f, 0}, 0.25f, 25, 90, false, true);
                 },
                 ReadPosition},
        RestCase{"ShakeScale",
                 [](SceneObject& o) {
                     return Tweens::ShakeScale(o, {0.2f, 0.2f, 0}, 0.3f, 20);
                 },
                 ReadScale},
        RestCase{"ShakeRotation", [](SceneObject& o) { return Tweens::ShakeRotation(o, 15, 0.3f, 20); },
                 ReadRotation}),
    [](const auto& caseInfo) { return caseInfo.param.name; });

class PunchElasticityTest : public TweenFixture, public ::testing::WithParamInterface<float> {};

TEST_P(PunchElasticityTest, SwingsPastRestOnlyAsFarAsTheElasticityAllows) {
    float elasticity = GetParam();
    float lowest = 1, highest = 1;
    Tweens::PunchScale(object, {0.25f, 0, 0}, 0.3f, 6, elasticity).OnUpdate([&] {
        lowest = std::min(lowest, object.LocalScale().x);
        highest = std::max(highest, object.LocalScale().x);
    });
    // Fine steps, about 72 over the punch, let the update callback sample close to the extremes of
    // each swing.
    engine.RunSeconds(0.3f, 1.0f / 240);
    EXPECT_GT(highest, 1.2f);
    EXPECT_LE(highest, 1.25f);
    // Swings shrink as the punch dies away, hence the wide tolerance. At elasticity 0.6 the scale
    // may dip to 1 - 0.25 * 0.6 = 0.85 at the lowest, and at 0 it may not go below 1 at all.
    EXPECT_NEAR(1 - lowest, (highest - 1) * elasticity, 0.12f);
    EXPECT_GE(lowest, 1 - 0.25f * elasticity);
}

INSTANTIATE_TEST_SUITE_P(Elasticities, PunchElasticityTest, ::testing::Values(0.0f, 0.6f, 1.0f));

TEST_F(TweenFixture, ShakeStaysWithinItsStrengthPerAxisAndSnapsWhenAsked) {
    Random::Seed(11);
    SceneObject& snapped = SceneObject::Create("Snapped");
    snapped.SetLocalPosition({10, 20, 0});
    bool withinStrength = true, whole = true;
    // Unequal strengths show up an axis that borrows the other's, and z has none, so it must stay
    // exactly 0.
    Tweens::ShakePosition(object, {0.08f, 0.02f, 0}, 0.5f, 30, 90, false, false).OnUpdate([&] {
        Vector3 p = object.LocalPosition();
        withinStrength =
            withinStrength && std::abs(p.x) <= 0.08f + 1e-6f && std::abs(p.y) <= 0.02f + 1e-6f && p.z == 0;
    });
    // The rest position is whole too, so whole offsets keep x and y whole in every update.
    Tweens::ShakePosition(snapped, {3, 3, 0}, 0.5f, 30, 90, true).OnUpdate([&] {
        Vector3 p = snapped.LocalPosition();
        whole = whole && p.x == std::round(p.x) && p.y == std::round(p.y);
    });
    engine.RunSeconds(0.5f, 1.0f / 240);
    EXPECT_TRUE(withinStrength);
    EXPECT_TRUE(whole);
}

}  // namespace
}  // namespace wr

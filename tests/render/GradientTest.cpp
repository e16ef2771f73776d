/*
 * Checks how a gradient turns a position into a colour, in the blending mode and in the fixed mode
 * that jumps between keys. Colour keys and alpha keys are separate lists, so the expected values
 * combine two independent lookups. Positions outside the keys take the nearest end, and a gradient
 * without keys reads white.
 */
#include <gtest/gtest.h>

#include "core/Random.h"
#include "render/Gradient.h"
#include "support/ExpectNear.h"

namespace wr {
namespace {

const Color Red{1, 0, 0}, Green{0, 1, 0}, Blue{0, 0, 1};

TEST(GradientTest, BlendsColourAndAlphaKeysSeparately) {
    Gradient gradient({{0, Red}, {0.5f, Green}, {1, Blue}}, {{0, 1}, {0.5f, 0.4f}, {1, 0}});
    ExpectNear(gradient.Evaluate(0), Red);
    // Halfway between the first two keys of both lists: red and green mix evenly, and alpha is (1
    // + 0.4) / 2 = 0.7.
    ExpectNear(gradient.Evaluate(0.25f), {0.5f, 0.5f, 0, 0.7f});
    ExpectNear(gradient.Evaluate(0.75f), {0, 0.5f, 0.5f, 0.2f});
    ExpectNear(gradient.Evaluate(1), Blue.WithAlpha(0));
    ExpectNear(gradient.Evaluate(-1), Red);
    ExpectNear(gradient.Evaluate(2), Blue.WithAlpha(0));
}

TEST(GradientTest, FixedModeHoldsEachKeyUpToItsTime) {
    Gradient steps = Gradient::Steps({Red, Green, Blue});
    EXPECT_EQ(steps.Mode(), GradientMode::Fixed);
    ExpectNear(steps.Evaluate(0), Red);
    ExpectNear(steps.Evaluate(0.3f), Red);
    // Three steps end at 1/3, 2/3 and 1, and a step still owns its end time, so exactly 1/3 is
    // red.
    ExpectNear(steps.Evaluate(1 / 3.0f), Red);
    ExpectNear(steps.Evaluate(0.34f), Green);
    ExpectNear(steps.Evaluate(0.67f), Blue);
    ExpectNear(steps.Evaluate(1), Blue);
    // 0.7 lies past the key at 0.5, so the next key's 0.9 applies; blending would give 0.2 + 0.4 *
    // 0.7 = 0.48.
    Gradient fixedAlpha({}, {{0.5f, 0.2f}, {1, 0.9f}}, GradientMode::Fixed);
    EXPECT_FLOAT_EQ(fixedAlpha.Evaluate(0.7f).a, 0.9f) << "alpha steps too";
}

TEST(GradientTest, StepsSampledAtRandomPickEachColourEquallyOften) {
    Random::Seed(7);
    Gradient steps = Gradient::Steps({Red, Green, Blue});
    int counts[3] = {};
    for (int i = 0; i < 3000; ++i) {
        Color c = steps.Evaluate(Random::Value());
        counts[c.r > 0.5f ? 0 : (c.g > 0.5f ? 1 : 2)]++;
    }
    for (int count : counts)
        EXPECT_NEAR(count, 1000, 100);
}

TEST(GradientTest, SolidAndEmptyGradients) {
    Color shadow{0, 0, 0, 0.35f};
    for (float t : {0.0f, 0.3f, 1.0f})
        ExpectNear(Gradient::Solid(shadow).Evaluate(t), shadow);
    ExpectNear(Gradient().Evaluate(0.5f), Color::White());
    ExpectNear(Gradient::Steps({}).Evaluate(0.5f), Color::White());
}

}  // namespace
}  // namespace wr

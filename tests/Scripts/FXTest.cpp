// The particle effects: their painted shapes, shared pictures, burst sizes and lifetimes, the fireworks'
// stagger and the trail that only sheds while it travels.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FX.h"
#include "GameLook.h"
#include "core/Engine.h"
#include "core/Random.h"
#include "core/SceneObject.h"
#include "render/Material.h"
#include "render/ParticleEmitter.h"
#include "render/Texture.h"
#include "render/TrailRenderer.h"

namespace wr {
namespace {

// Plays the effects into a live engine and reads them back from the scene. Burst objects are found
// among the engine's roots by the name "FX", while a trail is reached through the emitter that
// FX::Trail returns. The parameterised fixtures add a table of texels or effects to the same
// engine and seed. Engine time moves only when a test steps or runs it, so an effect can be
// examined before its first frame, during its life and after its end.
class FXTest : public ::testing::Test {
protected:
    // The body runs after engine has been built, so the seed is set last and a test's random draws
    // repeat from run to run.
    FXTest() { Random::Seed(3); }

    /// The emitters of every burst object alive, in creation order.
    std::vector<ParticleEmitter*> Bursts() const {
        // Callers match the result by index against expected counts, so it keeps the order of the
        // engine's roots. The pointers are borrowed and end with their burst: search again after
        // letting time pass.
        std::vector<ParticleEmitter*> found;
        for (SceneObject* root : engine.Roots())
            if (root->Name() == "FX")
                found.push_back(root->GetComponent<ParticleEmitter>());
        return found;
    }

    Engine engine;
};

struct ShapeTexel {
    FX::Shape shape;
    int column, row;
    int alpha;
};

class FXShapeTest : public FXTest, public ::testing::WithParamInterface<ShapeTexel> {};

TEST_P(FXShapeTest, PaintsTheShapeIntoAlpha) {
    const ShapeTexel& texel = GetParam();
    Color32 pixel = FX::PaintShape(texel.shape).At(texel.column, texel.row);
    EXPECT_NEAR(pixel.a, texel.alpha, 3) << FX::ShapeNames[static_cast<std::size_t>(texel.shape)] << " at "
                                         << texel.column << ", " << texel.row;
    // Red stays full even where alpha is 0, as at Soft 0, 0: the shape lives in alpha alone, so
    // blending neighbouring texels brings in no dark rim.
    EXPECT_EQ(pixel.r, 255);
}

// The Soft values agree with a squared falloff, (1 - d/32)² about a centre at 31.5, 31.5. At 32,
// 32 the distance is about 0.71, which gives 244 of 255; at 48, 32 it is about 16.51, which gives
// 60.
INSTANTIATE_TEST_SUITE_P(
    , FXShapeTest,
    ::testing::Values(ShapeTexel{FX::Shape::Soft, 32, 32, 244}, ShapeTexel{FX::Shape::Soft, 0, 0, 0},
                      ShapeTexel{FX::Shape::Soft, 48, 32, 60},
                      ShapeTexel{FX::Shape::Star, 32, 3, 255},  // the lower tip
                      ShapeTexel{FX::Shape::Star, 45, 14, 0},   // beside it, past a valley
                      ShapeTexel{FX::Shape::Star, 32, 32, 255}, ShapeTexel{FX::Shape::Chunk, 32, 32, 255},
                      ShapeTexel{FX::Shape::Chunk, 0, 0, 0},      // the rounded corner
                      ShapeTexel{FX::Shape::Chunk, 60, 32, 204},  // its soft edge
                      ShapeTexel{FX::Shape::Plain, 0, 0, 255}));

TEST_F(FXTest, OnePicturePerShapeForTheRunOnTheSharedAtlas) {
    const auto& star = FX::SpriteFor(FX::Shape::Star);
    EXPECT_EQ(FX::SpriteFor(FX::Shape::Star), star);
    EXPECT_EQ(star->Name(), "FX Star");
    EXPECT_NE(FX::SpriteFor(FX::Shape::Soft), star);
    EXPECT_EQ(FX::SpriteFor(FX::Shape::Soft)->GetTexture(), star->GetTexture()) << "they draw in one call";
}

// The effect is stored as a call because the case table is built before a fixture has made the
// engine that the effect plays in.
struct EffectCase {
    std::string name;
    std::function<void()> play;
    std::vector<int> counts;  // particles of each burst, in order
};

class FXEffectTest : public FXTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(FXEffectTest, BurstsExactlyItsCountsAndCleansUpAfterItself) {
    GetParam().play();
    std::vector<ParticleEmitter*> bursts = Bursts();
    ASSERT_EQ(bursts.size(), GetParam().counts.size());
    for (std::size_t i = 0; i < bursts.size(); ++i) {
        const ParticleSettings& settings = bursts[i]->settings;
        EXPECT_EQ(settings.maxParticles, GetParam().counts[i]) << i;
        ASSERT_EQ(settings.bursts.size(), 1u);
        EXPECT_EQ(settings.bursts[0].count, GetParam().counts[i]) << i;
        EXPECT_EQ(bursts[i]->sortingOrder, GameLook::BurstOrder);
    }
    // One frame is enough for the first burst to emit. Only bursts[0] is counted, because the
    // fireworks' later volleys are still waiting.
    engine.Step();
    EXPECT_EQ(bursts[0]->Particles().size(), static_cast<std::size_t>(GetParam().counts[0]));
    // The last particle is gone by 0.88 + 1.2 = 2.08 s, inside the 2.2 s run. The pointers in
    // bursts are stale from here on.
    engine.RunSeconds(2.2f);  // the last volley starts at 0.88 s and lives at most 1.2 s
    EXPECT_TRUE(Bursts().empty());
}

INSTANTIATE_TEST_SUITE_P(, FXEffectTest,
                         ::testing::Values(EffectCase{"BlockBreak",
                                                      [] {
                                                          FX::BlockBreak({1, 2, 0}, Color::White(), 1);
                                                      },
                                                      {18, 10}},
                                           EffectCase{"IceShatter", [] { FX::IceShatter({}, 1); }, {22, 12}},
                                           EffectCase{"Poof", [] { FX::Poof({}, 0.5f); }, {20, 12}},
                                           EffectCase{"Fireworks",
                                                      [] { FX::Fireworks({}, 2, 1); },
                                                      {26, 10, 26, 10, 26, 10, 26, 10, 26, 10}}),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

// Over the dark board light must brighten, not grey: the trail and the bursts' stars and puffs add, in
// the board art's draw calls; chunks are matter and cover.
TEST_F(FXTest, LightAddsAndMatterCovers) {
    const Material* glow = FX::GlowMaterial().get();
    EXPECT_EQ(glow->blend, BlendMode::Additive);
    EXPECT_TRUE(AddsLight(glow)) << "it must batch with the atlas's pictures";
    SceneObject& head = SceneObject::Create("SnakeHead");
    ParticleEmitter& trail = FX::Trail(head, {}, Color::White(), 1);
    EXPECT_EQ(trail.material.get(), glow);
    EXPECT_EQ(trail.Object().GetComponent<TrailRenderer>()->material.get(), glow);
    EXPECT_EQ(trail.Object().Find("Sparkles")->GetComponent<ParticleEmitter>()->material.get(), glow);
    FX::BlockBreak({}, Color::White(), 1);  // chunks, then stars
    FX::Poof({}, 1);                        // a soft puff, then stars
    // In creation order: 0 chunks, 1 their stars, 2 the puff, 3 its stars. The trail made above is
    // not among them.
    std::vector<ParticleEmitter*> bursts = Bursts();
    ASSERT_EQ(bursts.size(), 4u);
    EXPECT_EQ(bursts[0]->material, nullptr);
    for (std::size_t i = 1; i < bursts.size(); ++i)
        EXPECT_EQ(bursts[i]->material.get(), glow) << i;
}

TEST_F(FXTest, ABurstEmitsAllAtOnceAfterItsDelay) {
    const Color white[] = {Color::White()};
    ParticleEmitter& late = FX::Burst({}, FX::BurstStyle{.colors = white,
                                                         .shape = FX::Shape::Star,
                                                         .count = 26,
                                                         .speed = {3, 6},
                                                         .size = {0.1f, 0.2f},
                                                         .delay = 0.88f});
    // 0.85 s stops just short of the 0.88 s delay. The next 0.1 s reaches 0.95 s, when all 26 must
    // be out and still alive.
    engine.RunSeconds(0.85f);
    EXPECT_TRUE(late.Particles().empty());
    engine.RunSeconds(0.1f);
    EXPECT_EQ(late.Particles().size(), 26u);
}

TEST_F(FXTest, TrailShedsOnlyWhileItTravels) {
    SceneObject& head = SceneObject::Create("SnakeHead");
    ParticleEmitter& trail = FX::Trail(head, {-0.1f, 0, 0}, Color::FromBytes(46, 204, 113), 1);
    auto* sparkles = trail.Object().Find("Sparkles")->GetComponent<ParticleEmitter>();
    // A second at rest would show up an emitter that sheds by time instead of by distance.
    engine.RunSeconds(1);
    EXPECT_TRUE(trail.Particles().empty());
    EXPECT_TRUE(sparkles->Particles().empty());
    for (int frame = 0; frame < 10; ++frame) {
        // The head moves before the step, so the frame sees 0.15 of travel, 1.5 over the ten
        // frames.
        head.SetPosition(head.Position() + Vector3(0.15f, 0, 0));
        engine.Step();
    }
    EXPECT_GT(trail.Particles().size(), 5u);
    EXPECT_GT(sparkles->Particles().size(), 1u);
}

}  // namespace
}  // namespace wr

/*
 * Draws a single motionless particle and checks its square outline at birth and its fading halfway
 * through its life.
 */
#include "render/ParticleEmitter.h"
#include "support/GlFixture.h"

namespace wr {
namespace {

using ParticleRenderPixelTest = GlFixture;

const Color32 Green{0, 255, 0, 255}, Black{0, 0, 0, 255};

TEST_F(ParticleRenderPixelTest, ParticlesAreSquaresOfTheirSizeFadingOverTheirLife) {
    SceneObject& object = SceneObject::Create("FX");
    object.SetPosition({2, 1, 0});
    auto& emitter = object.AddComponent<ParticleEmitter>();
    ParticleSettings& s = emitter.settings;
    s.looping = false;
    // Both ends of each range are equal, which leaves nothing to chance in lifetime, speed or
    // size.
    s.lifetimeSeconds = {2, 2};
    s.speed = {0, 0};
    s.circleRadius = 0;
    s.size = {2, 2};
    s.startColor = Gradient::Solid({0, 1, 0, 1});
    s.colorOverLifetime = Gradient({}, {{0, 1}, {1, 0}});
    s.bursts = {{0, 1}};
    emitter.Play();
    engine.Step();

    Image born = Frame();
    EXPECT_TRUE(Near(At(born, {2, 1}), Green));
    // The square is centred on the object at (2, 1), so it spans x 1 to 3 and y 0 to 2.
    EXPECT_TRUE(Near(At(born, {2.9f, 1.9f}), Green)) << "a 2 x 2 square";
    EXPECT_TRUE(Near(At(born, {3.2f, 1}), Black));

    engine.RunFrames(60);  // half its life: half transparent over black
    EXPECT_TRUE(Near(At(Frame(), {2, 1}), {0, 128, 0, 255}, 4));
}

}  // namespace
}  // namespace wr

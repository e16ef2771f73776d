/*
 * Plays a particle emitter frame by frame and checks how many particles exist, where they are and
 * what is drawn of them. The fixture sets up an emitter whose particles stand still and outlive
 * the tests, so each test changes just the settings it is about, calls Play and runs the engine.
 * RunTo turns seconds into frames at 60 a second and runs that many more, so successive calls add
 * up. Expected counts are taken a little before and after an event, so that a frame of rounding
 * does not decide the result.
 */
#include <gtest/gtest.h>

#include "core/Engine.h"
#include "core/Random.h"
#include "render/ParticleEmitter.h"
#include "support/MathPrinters.h"

namespace wr {
namespace {

class ParticleEmitterTest : public testing::Test {
protected:
    // With a lifetime of 10 seconds nothing dies during a test unless it asks for that, so the
    // count equals the births so far. Speed and radius of 0 keep particles where they were born.
    // The fixed seed makes the random draws repeat from run to run.
    ParticleEmitterTest() {
        Random::Seed(11);
        ParticleSettings& s = emitter.settings;
        s.looping = false;
        s.durationSeconds = 2;
        s.lifetimeSeconds = {10, 10};
        s.speed = {0, 0};
        s.circleRadius = 0;
    }

    std::size_t Count() const { return emitter.Particles().size(); }
    /// Runs frames until the emitter has been playing for about this long.
    void RunTo(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }

    // The order of these three members matters: each initialiser uses the one before it, and the
    // constructor body then uses the emitter.
    Engine engine;
    SceneObject& object = SceneObject::Create("FX");
    ParticleEmitter& emitter = object.AddComponent<ParticleEmitter>();
};

TEST_F(ParticleEmitterTest, StaysStoppedUntilPlayed) {
    // Rate and burst would both emit at once, so only the missing Play keeps the count at 0.
    emitter.settings.ratePerSecond = 50;
    emitter.settings.bursts = {{0, 5}};
    RunTo(1);
    EXPECT_EQ(Count(), 0u);
    EXPECT_FALSE(emitter.IsPlaying());
}

TEST_F(ParticleEmitterTest, BurstsFireAtTheirTimes) {
    emitter.settings.bursts = {{0, 5}, {1, 3}, {3, 100}};  // the last lies past the duration
    emitter.Play();
    engine.Step();
    EXPECT_EQ(Count(), 5u);
    // Frames so far: 1 + 54 = 55, about 0.92 s, just before the second burst. The next 12 make 67,
    // about 1.12 s, just after it. The last 120 end near 3.12 s, past the time of the third burst,
    // which must still not have fired.
    RunTo(0.9f);
    EXPECT_EQ(Count(), 5u);
    RunTo(0.2f);
    EXPECT_EQ(Count(), 8u);
    RunTo(2);
    EXPECT_EQ(Count(), 8u);
    EXPECT_FALSE(emitter.IsPlaying()) << "a one-shot emitter stops after its duration";
}

TEST_F(ParticleEmitterTest, LoopingRepeatsBurstsEveryCycle) {
    emitter.settings.looping = true;
    emitter.settings.durationSeconds = 0.5f;
    emitter.settings.bursts = {{0, 4}};
    emitter.Play();
    // The checks fall at 0.25, 0.75 and 1.25 s, midway between the bursts at 0, 0.5 and 1 s.
    // Earlier particles are still alive, so the counts add up.
    RunTo(0.25f);
    EXPECT_EQ(Count(), 4u);
    RunTo(0.5f);
    EXPECT_EQ(Count(), 8u);
    RunTo(0.5f);
    EXPECT_EQ(Count(), 12u);
    EXPECT_TRUE(emitter.IsPlaying());
}

TEST_F(ParticleEmitterTest, StartDelayHoldsEmissionBack) {
    emitter.settings.startDelaySeconds = 0.5f;
    emitter.settings.bursts = {{0, 5}};
    emitter.Play();
    // 27 frames end at 0.45 s and 6 more at 0.55 s, on either side of the delay. The burst's time
    // of 0 counts from the end of the delay, not from Play.
    RunTo(0.45f);
    EXPECT_EQ(Count(), 0u);
    RunTo(0.1f);
    EXPECT_EQ(Count(), 5u);
}

TEST_F(ParticleEmitterTest, EmitsAtItsRateOverTime) {
    // At 60 frames a second this is half a particle per frame, so the fraction has to carry over;
    // rounding within each frame would give 0 or 60 after a second.
    emitter.settings.ratePerSecond = 30;
    emitter.Play();
    RunTo(1);
    EXPECT_NEAR(static_cast<int>(Count()), 30, 1);
    RunTo(1);
    EXPECT_NEAR(static_cast<int>(Count()), 60, 1);
}

TEST_F(ParticleEmitterTest, EmitsByDistanceTravelledAndSpreadsAlongTheWay) {
    emitter.settings.looping = true;
    emitter.settings.ratePerDistance = 10;
    emitter.Play();
    RunTo(1);
    EXPECT_EQ(Count(), 0u) << "a standing emitter sheds nothing";
    // 40 steps of 0.05 cover 2 units, which at 10 per unit sheds 20 particles, again half a one
    // per frame.
    for (int i = 0; i < 40; ++i) {
        object.SetPosition(object.Position() + Vector3{0.05f, 0, 0});
        engine.Step();
    }
    EXPECT_NEAR(static_cast<int>(Count()), 20, 1);
    // Both start outside the path from 0 to 2, so the first particle replaces them.
    float lowest = 10, highest = -10;
    for (const Particle& p : emitter.Particles()) {
        lowest = std::min(lowest, p.position.x);
        highest = std::max(highest, p.position.x);
    }
    // Particles must reach from near the start to near the end at 2; if they all appeared in one
    // spot, the count alone would not show it.
    EXPECT_LT(lowest, 0.2f);
    EXPECT_GT(highest, 1.8f);
}

TEST_F(ParticleEmitterTest, NeverHoldsMoreThanMaxParticles) {
    // The burst of 50 is cut down to what fits, not dropped whole. As nothing dies within the
    // second, the rate finds no room afterwards.
    emitter.settings.maxParticles = 20;
    emitter.settings.bursts = {{0, 50}};
    emitter.settings.ratePerSecond = 100;
    emitter.Play();
    RunTo(1);
    EXPECT_EQ(Count(), 20u);
}

TEST_F(ParticleEmitterTest, ParticlesDieAtTheEndOfTheirLifetime) {
    emitter.settings.lifetimeSeconds = {0.5f, 0.5f};
    emitter.settings.bursts = {{0, 5}};
    emitter.Play();
    // 0.45 s is just within the lifetime of 0.5 s, and the 6 frames that follow lead just past it.
    RunTo(0.45f);
    EXPECT_EQ(Count(), 5u);
    RunTo(0.1f);
    EXPECT_EQ(Count(), 0u);
}

TEST_F(ParticleEmitterTest, ParticlesWithoutALifetimeAreNeverBorn) {
    emitter.settings.lifetimeSeconds = {0, 0};
    emitter.settings.bursts = {{0, 5}};
    emitter.Play();
    // One step fires the burst, so a particle that lasted even its first frame would be counted.
    engine.Step();
    EXPECT_EQ(Count(), 0u);
}

TEST_F(ParticleEmitterTest, SizeAndColourChangeOverLifetime) {
    ParticleSettings& s = emitter.settings;
    s.lifetimeSeconds = {1, 1};
    s.size = {2, 2};
    s.startColor = Gradient::Solid({1, 0, 0, 1});
    s.sizeOverLifetime = Curve::Flat({{0, 1}, {1, 0}});
    // Without colour keys only alpha changes, so the red of startColor must come through
    // untouched.
    s.colorOverLifetime = Gradient({}, {{0, 1}, {1, 0}});
    s.bursts = {{0, 1}};
    emitter.Play();
    engine.Step();  // born
    // Half of the one-second life: size 2 * 0.5 = 1 and alpha 1 * 0.5 = 0.5.
    RunTo(0.5f);
    DrawList list;
    emitter.Draw(list);
    ASSERT_EQ(list.Items().size(), 1u);
    const Mesh quad = list.MeshOf(list.Items()[0]);
    ASSERT_EQ(quad.vertices.size(), 4u);
    EXPECT_EQ(quad.indices.size(), 6u);
    // The first two vertices are neighbours on the quad, so their distance is its side and not its
    // diagonal.
    EXPECT_NEAR(Vector3::Distance(quad.vertices[0].position, quad.vertices[1].position), 1, 1e-4f);
    EXPECT_NEAR(quad.vertices[0].color.a, 0.5f, 1e-4f);
    EXPECT_EQ(quad.vertices[0].color.r, 1);
    EXPECT_EQ(quad.vertices[0].color.g, 0);
}

TEST_F(ParticleEmitterTest, QuadsTurnWithTheParticle) {
    emitter.settings.rotationRadians = {math::Pi / 4, math::Pi / 4};
    emitter.settings.bursts = {{0, 1}};
    emitter.Play();
    engine.Step();
    DrawList list;
    emitter.Draw(list);
    Vector3 corner = list.Vertices(list.Items()[0])[0].position;
    // The unit quad's corner (-0.5, -0.5) lies sqrt(0.5) from the centre; an eighth of a turn
    // brings it straight below, to about (0, -0.707).
    EXPECT_NEAR(corner.x, 0, 1e-5f);
    EXPECT_NEAR(corner.y, -std::sqrt(0.5f), 1e-5f) << "the lower-left corner turned an eighth points down";
}

struct SpaceCase {
    SimulationSpace space;
    float expectedX;  // of the particle after the emitter moved 5 units right
};

// Adds a parameter to the existing fixture; WithParamInterface is used because that fixture
// already derives from testing::Test.
class ParticleSpaceTest : public ParticleEmitterTest, public testing::WithParamInterface<SpaceCase> {};

TEST_P(ParticleSpaceTest, WorldParticlesStayWhileLocalOnesTravelWithTheEmitter) {
    emitter.settings.simulationSpace = GetParam().space;
    emitter.settings.bursts = {{0, 1}};
    emitter.Play();
    engine.Step();
    // Moves the emitter only after the particle is born, as both spaces would otherwise give the
    // same place.
    object.SetPosition({5, 0, 0});
    engine.Step();
    DrawList list;
    emitter.Draw(list);
    ASSERT_EQ(list.Items().size(), 1u);
    float centreX = 0;
    // The mean of the quad's four corners is its centre, whatever its size or rotation.
    for (const Vertex& v : list.Vertices(list.Items()[0]))
        centreX += v.position.x / 4;
    EXPECT_NEAR(centreX, GetParam().expectedX, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Spaces, ParticleSpaceTest,
                         testing::Values(SpaceCase{SimulationSpace::World, 0},
                                         SpaceCase{SimulationSpace::Local, 5}));

TEST_F(ParticleEmitterTest, GravityPullsDownAndNegativeGravityFloats) {
    emitter.settings.bursts = {{0, 1}};
    emitter.settings.gravityModifier = 0.5f;
    emitter.Play();
    engine.Step();
    // The step above gives birth, so these 60 frames are one full second of falling.
    RunTo(1);
    // Speed after a second is simply gravity times the modifier. The distance fallen also depends
    // on how the steps are added up, so it gets only a rough limit.
    EXPECT_NEAR(emitter.Particles()[0].velocity.y, -0.5f * ParticleEmitter::StandardGravity, 1e-3f);
    EXPECT_LT(emitter.Particles()[0].position.y, -2);
}

TEST_F(ParticleEmitterTest, ParticlesLeaveTheCircleOutwardAtTheirSpeed) {
    emitter.settings.circleRadius = 1;
    emitter.settings.speed = {2, 3};
    emitter.settings.bursts = {{0, 50}};
    emitter.Play();
    // After a single step the particles must still be at their birthplace: one frame at speed 3
    // would add 0.05, far beyond the tolerance on the radius.
    engine.Step();
    for (const Particle& p : emitter.Particles()) {
        EXPECT_LE(p.position.Length(), 1 + 1e-5f);
        float speed = p.velocity.Length();
        EXPECT_TRUE(speed >= 2 - 1e-4f && speed <= 3 + 1e-4f) << speed;
        // Close to the centre the outward direction is poorly defined, so those particles are left
        // out. A dot product of 0.999 allows about 2.6 degrees.
        if (p.position.Length() > 0.01f) {
            EXPECT_GT(Vector2::Dot(p.position.XY().Normalized(), p.velocity.XY().Normalized()), 0.999f);
        }
    }
}

TEST_F(ParticleEmitterTest, HierarchyScalingScalesSizesWhenAskedTo) {
    object.SetLocalScale({3, 3, 1});
    emitter.settings.bursts = {{0, 1}};
    emitter.Play();
    engine.Step();
    EXPECT_FLOAT_EQ(emitter.Particles()[0].startSize, 1);
    // Clearing makes the next particle the first in the list, and stopping lets Play start over so
    // that the burst at time 0 fires again.
    emitter.Clear();
    emitter.Stop();
    emitter.settings.scaleWithHierarchy = true;
    emitter.Play();
    engine.Step();
    EXPECT_FLOAT_EQ(emitter.Particles()[0].startSize, 3);
}

TEST_F(ParticleEmitterTest, SameSeedGivesTheSameParticles) {
    auto run = [&] {
        // Seeding inside the lambda gives both runs the same random numbers from the start.
        Random::Seed(99);
        emitter.Clear();
        emitter.Stop();
        emitter.settings.circleRadius = 1;
        emitter.settings.speed = {1, 4};
        emitter.settings.startColor = Gradient::Steps({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
        emitter.settings.bursts = {{0, 10}};
        emitter.Play();
        RunTo(0.5f);
        return emitter.Particles();
    };
    // The lambda returns a copy, so the second run can clear the emitter without touching the
    // first result.
    std::vector<Particle> first = run(), second = run();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].position, second[i].position);
        EXPECT_EQ(first[i].startColor, second[i].startColor);
    }
}

TEST_F(ParticleEmitterTest, DestroysItsObjectOnceFinishedAndEmpty) {
    emitter.settings.destroyWhenFinished = true;
    emitter.settings.durationSeconds = 0.5f;
    emitter.settings.lifetimeSeconds = {1, 1};
    emitter.settings.bursts = {{0, 3}};
    WeakRef<SceneObject> ref(&object);
    RunTo(1);
    EXPECT_TRUE(ref) << "an emitter never played is not finished";
    emitter.Play();
    // Emission ended at 0.5 s, but the burst's particles live until about 1 s, so at 0.9 s the
    // object must still be there.
    RunTo(0.9f);
    EXPECT_TRUE(ref) << "stopped, but its particles still live";
    // Once this has run, object and emitter refer to something destroyed, so only the weak
    // reference may be used.
    RunTo(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(ParticleEmitterTest, KeepsItsObjectWithoutDestroyWhenFinished) {
    emitter.settings.durationSeconds = 0.5f;
    emitter.settings.lifetimeSeconds = {0.2f, 0.2f};
    emitter.settings.bursts = {{0, 3}};
    WeakRef<SceneObject> ref(&object);
    emitter.Play();
    // Long enough for both the duration and the particles to end, the same state in which the
    // previous test loses its object.
    RunTo(1);
    EXPECT_TRUE(ref);
    EXPECT_EQ(Count(), 0u);
}

}  // namespace
}  // namespace wr

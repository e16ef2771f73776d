/*
 * Drives a trail by moving its object and stepping the engine one frame at a time, then inspects
 * the stored points and the drawn ribbon. Glide sets the position before each step, so that step
 * already sees the new place. The expected numbers follow from 60 frames to a second and from the
 * spacing and lifetime set in the fixture's constructor.
 */
#include <gtest/gtest.h>

#include "core/Engine.h"
#include "core/Time.h"
#include "render/TrailRenderer.h"

namespace wr {
namespace {

class TrailRendererTest : public testing::Test {
protected:
    TrailRendererTest() : object(SceneObject::Create("Head")), trail(object.AddComponent<TrailRenderer>()) {
        trail.pointLifetimeSeconds = 0.5f;
        trail.minVertexDistance = 0.2f;
        engine.Step();  // the trail starts with the next frame
    }

    // Moves the object by step along x each frame.
    void Glide(int frames, float step) {
        for (int i = 0; i < frames; ++i) {
            object.SetPosition(object.Position() + Vector3{step, 0, 0});
            engine.Step();
        }
    }

    // Declared first, so the engine exists before the constructor creates the object and its
    // trail.
    Engine engine;
    SceneObject& object;
    TrailRenderer& trail;
};

TEST_F(TrailRendererTest, AddsAPointOnlyOnceTheObjectHasMovedTheMinimumDistance) {
    Glide(12, 0.05f);
    std::vector<Vector3> points = trail.Points();
    ASSERT_EQ(points.size(), 4u) << "the start and one point every 0.2 units of 0.6";
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        EXPECT_NEAR(points[i].x - points[i + 1].x, 0.2f, 1e-4f) << "newest first";
    EXPECT_NEAR(points.front().x, 0.6f, 1e-4f);
}

TEST_F(TrailRendererTest, ForgetsPointsOlderThanTheirLifetime) {
    Glide(60, 0.05f);  // one second at 3 units per second
    std::vector<Vector3> points = trail.Points();
    ASSERT_FALSE(points.empty());
    // 3 - 1.5 = 1.5 is the oldest place still allowed. Points lie 0.2 apart, so the last one kept
    // can be up to 0.2 further on.
    EXPECT_GE(points.back().x, 3 - 0.5f * 3 - 1e-3f) << "nothing older than half a second";
    EXPECT_LE(points.back().x, 3 - 0.5f * 3 + 0.2f + 1e-3f);

    Glide(40, 0);  // standing: no new points, the old ones fade out
    EXPECT_EQ(trail.Points().size(), 1u) << "only the point where it stands";
}

TEST_F(TrailRendererTest, PointsDoNotAgeWhileTheGameIsPaused) {
    Glide(12, 0.05f);
    Time::SetScale(0);
    // 60 frames would be a full second, twice the lifetime, if time ran.
    Glide(60, 0);
    EXPECT_EQ(trail.Points().size(), 4u);
}

TEST_F(TrailRendererTest, RibbonRunsFromTheObjectToTheOldestPoint) {
    trail.style.widthCurve = Curve::Flat({{0, 1}, {1, 0}});
    trail.style.widthMultiplier = 0.4f;
    trail.style.colorGradient = Gradient({}, {{0, 0.75f}, {1, 0}});
    Glide(12, 0.05f);
    object.SetPosition({0.7f, 0, 0});  // moved since the last point: the ribbon still reaches it
    DrawList list;
    trail.Draw(list);
    ASSERT_EQ(list.Items().size(), 1u);
    // These start values fail the checks below if no vertex is found at the object or at the
    // oldest point.
    float newestX = -1, widthThere = 0, oldestAlpha = 1;
    for (const Vertex& v : list.Vertices(list.Items()[0])) {
        if (v.position.x > newestX)
            newestX = v.position.x;
        // The ribbon lies evenly about y = 0, so twice the largest offset is its width: 1 * 0.4 at
        // the object.
        if (std::abs(v.position.x - 0.7f) < 1e-4f)
            widthThere = std::max(widthThere, 2 * std::abs(v.position.y));
        if (std::abs(v.position.x) < 1e-4f)
            oldestAlpha = v.color.a;
    }
    EXPECT_NEAR(newestX, 0.7f, 1e-4f);
    EXPECT_NEAR(widthThere, 0.4f, 1e-4f);
    EXPECT_NEAR(oldestAlpha, 0, 1e-5f);

    trail.Clear();
    object.SetPosition({0, 0, 0});
    DrawList cleared;
    trail.Draw(cleared);
    EXPECT_TRUE(cleared.Items().empty());
}

}  // namespace
}  // namespace wr

// The broad phase must never change an answer: every query over a crowded, moving world is compared
// with a scan of every collider through the exact shape tests.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "core/SceneObject.h"
#include "physics/BoxCollider.h"
#include "physics/EdgeCollider.h"
#include "physics/PhysicsWorld.h"

namespace wr {
namespace {

// Exactly one of box and edge is set and collider points at that same component, so the scans can
// test box for null and otherwise use edge. The pointers own nothing: the components belong to
// their scene objects.
struct Shape {
    Collider* collider;
    BoxCollider* box;    // or
    EdgeCollider* edge;  // one of the two
};

class BroadPhaseTest : public testing::TestWithParam<float> {
protected:
    // All draws come from one generator, so the order of calls decides the whole world: an extra
    // draw anywhere changes every shape and query after it.
    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); }
    // A braced list is evaluated from left to right, so x is drawn before y with any compiler.
    Vector2 Point(float extent) { return {Uniform(-extent, extent), Uniform(-extent, extent)}; }

    // Adds one box or one edge, each about half the time, on an object of its own within extent of
    // the origin on both axes.
    void AddShape(float extent) {
        SceneObject& object = SceneObject::Create("Shape");
        object.SetPosition(Vector3(Point(extent)));
        if (random() % 2) {
            // Mostly cell-sized boxes, now and then one far larger than a bucket.
            float size = random() % 10 ? Uniform(0.1f, 2) : Uniform(20, 80);
            auto& box = object.AddComponent<BoxCollider>([&](BoxCollider& b) {
                b.SetSize({size, size * 0.7f});
            });
            shapes.push_back({&box, &box, nullptr});
        } else {
            // The points are relative to the object. Each of the four steps moves up to 3 along
            // either axis, so an edge has five points and may cross itself or span many buckets.
            std::vector<Vector2> points{{0, 0}};
            for (int i = 0; i < 4; ++i)
                points.push_back(points.back() + Point(3));
            auto& edge = object.AddComponent<EdgeCollider>([&](EdgeCollider& e) {
                e.SetPoints(points);
                e.SetEdgeRadius(Uniform(0, 0.5f));
            });
            shapes.push_back({&edge, nullptr, &edge});
        }
    }

    // The answers of a scan over every collider, in the order they joined.
    std::vector<const Shape*> Live() {
        std::vector<const Shape*> live;
        for (const Shape& shape : shapes)
            if (shape.collider->IsActiveAndEnabled())
                live.push_back(&shape);
        // Overlap answers come in join order, and so do ray hits at equal distance, so the scans
        // must visit the colliders in that order to be comparable.
        std::stable_sort(live.begin(), live.end(), [&](const Shape* a, const Shape* b) {
            return JoinOrder(a->collider) < JoinOrder(b->collider);
        });
        return live;
    }
    // The index in joined is the rank. A collider missing from the list would get joined.size()
    // and sort last.
    int JoinOrder(const Collider* collider) const {
        return static_cast<int>(std::find(joined.begin(), joined.end(), collider) - joined.begin());
    }
    // Tests each live collider against the query by its exact shape. An edge counts once, however
    // many of its segments touch the box.
    std::vector<Collider*> ScanOverlap(const std::vector<const Shape*>& live,
                                       const geometry::AxisBox& query) {
        std::vector<Collider*> found;
        for (const Shape* shape : live) {
            bool hit = false;
            if (shape->box)
                hit = geometry::Overlaps(shape->box->WorldBox(), query);
            else
                for (std::size_t i = 0; i + 1 < shape->edge->WorldPoints().size(); ++i)
                    hit = hit || geometry::Overlaps(query, Segment(*shape->edge, i));
            // A full buffer keeps the colliders that joined first, so later hits are dropped
            // rather than replacing earlier ones.
            if (hit && found.size() < Capacity)
                found.push_back(shape->collider);
        }
        return found;
    }
    // Gives each collider at most one hit, the nearest contact among its segments, as the world
    // reports one hit per collider.
    std::vector<std::pair<float, Collider*>> ScanRay(const std::vector<const Shape*>& live,
                                                     const geometry::Ray& ray) {
        std::vector<std::pair<float, Collider*>> found;
        for (const Shape* shape : live) {
            std::optional<geometry::RayContact> nearest;
            if (shape->box)
                nearest = geometry::Cast(ray, shape->box->WorldBox());
            else
                for (std::size_t i = 0; i + 1 < shape->edge->WorldPoints().size(); ++i)
                    if (auto contact = geometry::Cast(ray, Segment(*shape->edge, i));
                        contact && (!nearest || contact->distance < nearest->distance))
                        nearest = contact;
            if (nearest)
                found.emplace_back(nearest->distance, shape->collider);
        }
        // The sort has to be stable: a ray that starts inside several shapes meets them all at
        // distance 0, and those ties stay in join order.
        std::stable_sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
        // The cut comes after the sort, unlike in ScanOverlap, because a full ray buffer keeps the
        // nearest hits and not the first joined.
        found.resize(std::min(found.size(), Capacity));
        return found;
    }
    // Segment i runs from point i to point i + 1, so i + 1 must be a valid index. Callers loop on
    // i + 1 < size(), which also holds for an empty list, where size() - 1 would wrap around.
    static geometry::Capsule Segment(const EdgeCollider& edge, std::size_t i) {
        return {edge.WorldPoints()[i], edge.WorldPoints()[i + 1], edge.EdgeRadius()};
    }

    // Size of the world's result buffers and the cut-off of both scans. The two must agree, or
    // crowded queries would differ in length.
    static constexpr std::size_t Capacity = 16;
    // Must be declared before world, which is initialised from it.
    Engine engine;
    PhysicsWorld& world = engine.Service<PhysicsWorld>();
    // The fixed seed makes a failure repeatable. Each extent runs in a fresh fixture and so starts
    // the same sequence again.
    std::mt19937 random{7};
    std::vector<Shape> shapes;
    std::vector<Collider*> joined;  // join order as the world saw it
};

TEST_P(BroadPhaseTest, AnswersLikeAScanOfEveryCollider) {
    const float extent = GetParam();
    for (int i = 0; i < 150; ++i)
        AddShape(extent);
    for (const Shape& shape : shapes)
        joined.push_back(shape.collider);
    std::array<Collider*, Capacity> found{};
    std::array<RaycastHit, Capacity> hits{};

    for (int round = 0; round < 20; ++round) {
        // Move some, switch some off and on again (which joins them anew, last), then sync.
        for (Shape& shape : shapes) {
            if (random() % 4 == 0)
                shape.collider->Object().SetPosition(Vector3(Point(extent)));
            if (random() % 10 == 0) {
                // The collider goes to the back of joined on switching off as well as on. The
                // first does no harm, since Live() skips disabled colliders, and switching on
                // moves it to the back again.
                shape.collider->SetEnabled(!shape.collider->IsEnabled());
                std::erase(joined, shape.collider);
                joined.push_back(shape.collider);
            }
        }
        // Moves reach the queries only with a sync, so it must come after the moves and before the
        // first query.
        world.SyncTransforms();
        auto live = Live();

        for (int query = 0; query < 30; ++query) {
            geometry::AxisBox box{Point(extent), {Uniform(0, 3), Uniform(0, 3)}};
            // AxisBox holds half sizes and OverlapBox takes the full size: a half size of (1, 2)
            // is passed as (2, 4).
            int count = world.OverlapBox(box.center, box.halfSize * 2, {}, found);
            EXPECT_EQ(std::vector<Collider*>(found.begin(), found.begin() + count), ScanOverlap(live, box));

            Vector2 origin = Point(extent * 1.5f);
            // Half the directions are arbitrary. The rest have x in {-1, 0, 1} and y in {0, 1},
            // which gives the axis-parallel and diagonal rays that random floats would hardly ever
            // produce.
            Vector2 direction =
                random() % 2 ? Point(1) : Vector2{float(random() % 3) - 1, float(random() % 2)};
            // Draws of 1 and 0 give the direction (0, 0), which the world refuses with a warning,
            // so it is replaced.
            if (direction.Length() < 1e-3f)
                direction = {1, 0};
            float distance = Uniform(0, extent * 3);
            count = world.Raycast(origin, direction, distance, {}, hits);
            // The world accepts a direction of any length, but the exact cast is given a unit one,
            // so that its distances are in world units.
            auto expected = ScanRay(live, {origin, direction.Normalized(), distance});
            // Stops here on a mismatch, as the loop below would otherwise read hits left over from
            // an earlier query.
            ASSERT_EQ(count, static_cast<int>(expected.size())) << round << " " << query;
            for (std::size_t i = 0; i < expected.size(); ++i) {
                EXPECT_EQ(hits[i].collider, expected[i].second);
                // Compared without tolerance: the broad phase may skip colliders but must not
                // alter the arithmetic of the cast.
                EXPECT_EQ(hits[i].distance, expected[i].first);
            }
        }
    }
}

// A board-sized world, a crowded one and one spread far wider than its colliders.
INSTANTIATE_TEST_SUITE_P(Extents, BroadPhaseTest, testing::Values(6.f, 20.f, 400.f));

TEST(BroadPhaseEdges, RaysAlongBucketBoundariesAndFromFarAwayFindTouchingShapes) {
    Engine engine;
    auto& world = engine.Service<PhysicsWorld>();
    auto& below = SceneObject::Create("Below").AddComponent<BoxCollider>();  // spans y -0.5..0.5
    auto& above = SceneObject::Create("Above");
    above.SetPosition({3, 1, 0});  // spans y 0.5..1.5: touches the ray at y 0.5
    auto& aboveBox = above.AddComponent<BoxCollider>();
    world.SyncTransforms();
    std::array<RaycastHit, 4> hits{};
    // The near faces lie at x -0.5 and 2.5. Floats near 1e6 are 0.0625 apart, so the two distances
    // still differ and the order is certain.
    ASSERT_EQ(world.Raycast({-1e6f, 0.5f}, {1, 0}, 2e6f, {}, hits), 2);
    EXPECT_EQ(hits[0].collider, &below);
    EXPECT_EQ(hits[1].collider, &aboveBox);
    // Floats near 1e30 are some 1e22 apart, so both distances round to the full length of the ray.
    // Both hits must still be found at its very end, in either order.
    ASSERT_EQ(world.Raycast({1e30f, 0.5f}, {-1, 0}, 1e30f, {}, hits), 2);  // equal distances at this range
    EXPECT_THAT((std::vector{hits[0].collider, hits[1].collider}),
                testing::UnorderedElementsAre(&below, &aboveBox));
}

}  // namespace
}  // namespace wr

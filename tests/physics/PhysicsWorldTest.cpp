/*
 * Tests the physics world through its public queries: which colliders an overlap, point or ray
 * query finds, in what order and at what distance. The fixture builds an engine per test, creates
 * shapes as components of scene objects, and wraps each query so that only the filled part of its
 * buffer is returned. Changes to a shape, a flag or a collider's lifetime show at once, while
 * moves of an object show only after SyncTransforms or at the end of a frame. Overlaps are
 * reported in join order and ray hits by distance, and the exact matchers rely on both.
 */
#include "physics/PhysicsWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/Log.h"
#include "core/SceneObject.h"
#include "physics/BoxCollider.h"
#include "physics/EdgeCollider.h"
#include "physics/KinematicBody.h"
#include "support/MathPrinters.h"

namespace wr {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr float BlockCellSize = 0.9f;  // a block's collider on each of its cells
// Smaller than a cell so that neighbours stay out: the square reaches 0.4 from its centre and a
// block's collider 0.45 from its own, together 0.85 of the 1 between cells. A snake's 0.21 leaves
// more room still.
constexpr float QuerySquare = 0.8f;    // the board's free-cell test
constexpr float SnakeRadius = 0.21f;

class PhysicsWorldTest : public testing::Test {
protected:
    BoxCollider& AddBox(Vector2 position, float size = BlockCellSize) {
        auto& object = SceneObject::Create("Box");
        object.SetPosition(Vector3(position));
        return object.AddComponent<BoxCollider>([&](BoxCollider& box) { box.SetSize({size, size}); });
    }
    // The points are relative to the object, which stays at the origin, so here they are world
    // positions too.
    EdgeCollider& AddEdge(const std::vector<Vector2>& points, float radius = SnakeRadius) {
        return SceneObject::Create("Edge").AddComponent<EdgeCollider>([&](EdgeCollider& edge) {
            edge.SetPoints(points);
            edge.SetEdgeRadius(radius);
        });
    }
    // Copies only the first count entries, as the rest of found may hold results of an earlier
    // query. More than 16 matches would be cut off silently.
    std::vector<Collider*> OverlapBox(Vector2 center, Vector2 size, QueryFilter filter = {}) {
        int count = world.OverlapBox(center, size, filter, found);
        return {found.begin(), found.begin() + count};
    }
    std::vector<Collider*> OverlapCell(Vector2 center) {
        return OverlapBox(center, {QuerySquare, QuerySquare});
    }
    std::vector<Collider*> OverlapPoint(Vector2 point, QueryFilter filter = {}) {
        int count = world.OverlapPoint(point, filter, found);
        return {found.begin(), found.begin() + count};
    }
    std::vector<RaycastHit> Raycast(Vector2 origin, Vector2 direction, float distance,
                                    QueryFilter filter = {}) {
        int count = world.Raycast(origin, direction, distance, filter, hits);
        return {hits.begin(), hits.begin() + count};
    }
    // Drops distances and normals, so that order and identity can be matched on their own.
    static std::vector<Collider*> CollidersOf(const std::vector<RaycastHit>& hits) {
        std::vector<Collider*> result;
        for (const auto& hit : hits)
            result.push_back(hit.collider);
        return result;
    }

    // Declared before world, which refers to a service of this engine. A new pair per test means
    // no collider carries over.
    Engine engine;
    PhysicsWorld& world = engine.Service<PhysicsWorld>();
    std::array<Collider*, 16> found{};
    std::array<RaycastHit, 16> hits{};
};

// --- The board's free-cell test -----------------------------------------------------------------

TEST_F(PhysicsWorldTest, CellSquareFindsOnlyThatCellsBlockCollider) {
    // One 3 x 3 block: a collider per cell, placed by offset from the block's origin cell.
    auto& block = SceneObject::Create("Block");
    // This is the block's middle cell, so with offsets of -1 to 1 the colliders cover columns 3 to
    // 5 and rows 1 to 3.
    block.SetPosition({4, 2, 0});
    block.AddComponent<KinematicBody>();
    std::vector<std::pair<Vector2, BoxCollider*>> cells;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x) {
            Vector2 offset{float(x), float(y)};
            cells.emplace_back(Vector2{4, 2} + offset,
                               &block.AddComponent<BoxCollider>([&](BoxCollider& box) {
                                   box.SetOffset(offset);
                                   box.SetSize({BlockCellSize, BlockCellSize});
                               }));
        }
    for (auto [center, collider] : cells)
        EXPECT_THAT(OverlapCell(center), ElementsAre(collider));
    // Both cells lie directly beside the block, in column 2 and in row 4, where a query that
    // reached too far would show.
    EXPECT_THAT(OverlapCell({2, 2}), IsEmpty());
    EXPECT_THAT(OverlapCell({4, 4}), IsEmpty());
}

TEST_F(PhysicsWorldTest, CellSquareFindsASnakeOnlyOnTheCellsItsBodyCrosses) {
    // Along row 0 from column -2 to 1, then up into row 1.
    auto& snake = AddEdge({{-2, 0}, {1, 0}, {1, 1}});
    // The cell (0, 0) has no point of the edge in it, only the middle of a segment, so testing the
    // points alone would miss it.
    for (Vector2 cell : {Vector2{-2, 0}, Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}})
        EXPECT_THAT(OverlapCell(cell), ElementsAre(&snake)) << cell.x << ", " << cell.y;
    // These are neighbours of the body: beside its row, beyond its tail at column -3 and on both
    // sides of the upward part. The nearest segment is 1 away, and the square and the radius reach
    // only 0.4 + 0.21 = 0.61.
    for (Vector2 cell :
         {Vector2{0, 1}, Vector2{-2, 1}, Vector2{0, -1}, Vector2{-3, 0}, Vector2{2, 0}, Vector2{2, 1}})
        EXPECT_THAT(OverlapCell(cell), IsEmpty()) << cell.x << ", " << cell.y;
}

// --- Flags and lifetime ---------------------------------------------------------------------------

TEST_F(PhysicsWorldTest, DisabledInactiveAndDestroyedCollidersAreNeverFound) {
    // All four boxes share one place and size, so nothing but their state can tell them apart.
    auto& disabled = AddBox({0, 0});
    auto& inactive = AddBox({0, 0});
    auto& destroyed = AddBox({0, 0});
    auto& kept = AddBox({0, 0});
    disabled.SetEnabled(false);
    inactive.Object().SetActive(false);
    destroyed.Object().Destroy();  // freed only at the end of the frame, but gone for queries at once

    EXPECT_THAT(OverlapPoint({0, 0}), ElementsAre(&kept));
    EXPECT_THAT(OverlapCell({0, 0}), ElementsAre(&kept));
    EXPECT_THAT(CollidersOf(Raycast({-5, 0}, {1, 0}, 10)), ElementsAre(&kept));

    // Ends the frame and frees the destroyed box, so that reference must not be used from here on.
    engine.Step();
    // Enabling joins the collider anew. It was created first but now comes after kept, which
    // overlap results show by their order.
    disabled.SetEnabled(true);  // back at once, after the colliders already in the world
    EXPECT_THAT(OverlapPoint({0, 0}), ElementsAre(&kept, &disabled));
}

TEST_F(PhysicsWorldTest, TriggersAreFoundFlaggedUnlessTheFilterExcludesThem) {
    auto& trigger = AddBox({0, 0});
    trigger.SetTrigger(true);
    auto& solid = AddBox({1, 0});

    // The query covers x -0.5 to 1.5 and so reaches both boxes. An empty filter lets triggers
    // through.
    auto all = OverlapBox({0.5f, 0}, {2, 1});
    ASSERT_THAT(all, ElementsAre(&trigger, &solid));
    EXPECT_TRUE(all[0]->IsTrigger());
    EXPECT_FALSE(all[1]->IsTrigger());

    QueryFilter solidOnly{.includeTriggers = false};
    EXPECT_THAT(OverlapBox({0.5f, 0}, {2, 1}, solidOnly), ElementsAre(&solid));
    EXPECT_THAT(OverlapPoint({0, 0}, solidOnly), IsEmpty());
    // The ray passes through the trigger and reports the solid box behind it: an excluded collider
    // does not stop it.
    EXPECT_THAT(CollidersOf(Raycast({-5, 0}, {1, 0}, 10, solidOnly)), ElementsAre(&solid));
}

TEST_F(PhysicsWorldTest, AttachedBodyIsOnTheObjectOrNearestAncestor) {
    auto& block = SceneObject::Create("Block");
    auto& body = block.AddComponent<KinematicBody>();
    auto& own = block.AddComponent<BoxCollider>();
    // The child object has no body of its own, so the search must climb to its parent.
    auto& piece = SceneObject::Create("Piece", &block).AddComponent<BoxCollider>();
    EXPECT_EQ(own.AttachedBody(), &body);
    EXPECT_EQ(piece.AttachedBody(), &body);
    EXPECT_EQ(AddBox({0, 0}).AttachedBody(), nullptr);
}

// --- Syncing ----------------------------------------------------------------------------------

TEST_F(PhysicsWorldTest, MovedObjectsAreSeenAfterTheSync) {
    auto& box = AddBox({0, 0});
    // The position changes at once but the world keeps the old shape until the sync, so queries in
    // between still answer for the old place.
    box.Object().SetPosition({3, 0, 0});
    EXPECT_THAT(OverlapCell({0, 0}), ElementsAre(&box));
    EXPECT_THAT(OverlapCell({3, 0}), IsEmpty());

    world.SyncTransforms();
    EXPECT_THAT(OverlapCell({0, 0}), IsEmpty());
    EXPECT_THAT(OverlapCell({3, 0}), ElementsAre(&box));
}

TEST_F(PhysicsWorldTest, TheSyncFollowsAParentsMoveAndLeavesTheRestWhereTheyAre) {
    auto& board = SceneObject::Create("Board");
    auto& carried = SceneObject::Create("Carried", &board).AddComponent<BoxCollider>();
    auto& still = AddBox({5, 0});
    world.SyncTransforms();
    // Only the parent moves. The child's own local position is unchanged, so the sync has to
    // notice the change through the hierarchy.
    board.SetPosition({0, 2, 0});
    world.SyncTransforms();
    EXPECT_THAT(OverlapCell({0, 2}), ElementsAre(&carried));
    EXPECT_THAT(OverlapCell({0, 0}), IsEmpty());
    EXPECT_THAT(OverlapCell({5, 0}), ElementsAre(&still));
}

TEST_F(PhysicsWorldTest, EachFrameEndsWithASync) {
    auto& box = AddBox({0, 0});
    box.Object().SetPosition({3, 0, 0});
    // No sync is called here: the step itself must bring the moved box up to date.
    engine.Step();
    EXPECT_THAT(OverlapCell({3, 0}), ElementsAre(&box));
}

TEST_F(PhysicsWorldTest, ShapeSettingsApplyAtOnce) {
    auto& snake = AddEdge({{0, 0}, {1, 0}});
    // Unlike a move, this needs no sync. The old place must be empty at once as well.
    snake.SetPoints(std::vector<Vector2>{{0, 5}, {1, 5}});
    EXPECT_THAT(OverlapCell({0, 5}), ElementsAre(&snake));
    EXPECT_THAT(OverlapCell({0, 0}), IsEmpty());

    auto& box = AddBox({10, 0}, 0.1f);
    // The box now spans x 8.5 to 11.5. The point at 11.4 is far outside the former 0.1 square, so
    // bounds kept from before the change would miss it.
    box.SetSize({3, 3});
    EXPECT_THAT(OverlapPoint({11.4f, 0}), ElementsAre(&box));
}

TEST_F(PhysicsWorldTest, ShapesFollowTheObjectsTransform) {
    auto& parent = SceneObject::Create("Parent");
    parent.SetPosition({10, 0, 0});
    // The scale applies to offset and size alike: the centre is 10 + 2 * 1 = 12, and the unit box
    // becomes 2 x 2, ending at x 13.
    parent.SetLocalScale({2, 2, 1});
    auto& scaled = SceneObject::Create("Scaled", &parent).AddComponent<BoxCollider>([](BoxCollider& box) {
        box.SetOffset({1, 0});
    });  // centre (12, 0), 2 x 2
    EXPECT_THAT(OverlapPoint({12.9f, 0.9f}), ElementsAre(&scaled));
    EXPECT_THAT(OverlapPoint({13.1f, 0}), IsEmpty());

    // Rotation turns an edge's points, but only moves a box's centre: the box stays axis-aligned.
    auto& turned = SceneObject::Create("Turned");
    turned.SetPosition({0, 20, 0});
    // A quarter turn takes the box's offset (1, 0) to (0, 1), so its centre is (0, 21), and the
    // edge's end (3, 0) to (0, 23).
    turned.SetRotation(90);
    auto& box = turned.AddComponent<BoxCollider>([](BoxCollider& b) {
        b.SetOffset({1, 0});
        b.SetSize({2, 0.5f});
    });
    auto& edge = turned.AddComponent<EdgeCollider>([](EdgeCollider& e) {
        e.SetPoints(std::vector<Vector2>{{0, 0}, {3, 0}});
        e.SetEdgeRadius(0.1f);
    });
    // The box stays 2 wide and 0.5 high, so it covers x -1 to 1. Had it turned too, it would end
    // at x 0.25 and miss this point.
    EXPECT_THAT(OverlapPoint({0.9f, 21}), ElementsAre(&box));
    EXPECT_THAT(OverlapPoint({0, 22.5f}), ElementsAre(&edge));
    // An unturned edge would run through this point.
    EXPECT_THAT(OverlapPoint({2, 20}), IsEmpty());
}

// --- Ray casts ----------------------------------------------------------------------------------

TEST_F(PhysicsWorldTest, RayHitsAreOrderedByDistance) {
    // Added farthest first, so that join order cannot pass for order by distance.
    auto& far = AddBox({8, 0});
    auto& near = AddBox({2, 0});
    auto& middle = AddBox({5, 0});
    AddBox({5, 1});  // a neighbouring row

    // Distances are in world units, not multiples of the direction: the near face is at 2 - 0.45 =
    // 1.55.
    auto result = Raycast({0, 0}, {2, 0}, 100);  // the direction need not be unit length
    ASSERT_THAT(CollidersOf(result), ElementsAre(&near, &middle, &far));
    EXPECT_FLOAT_EQ(result[0].distance, 1.55f);
    EXPECT_FLOAT_EQ(result[1].distance, 4.55f);
    EXPECT_FLOAT_EQ(result[2].distance, 7.55f);
    EXPECT_EQ(result[0].point, (Vector2{1.55f, 0}));
    EXPECT_EQ(result[0].normal, (Vector2{-1, 0}));
}

TEST_F(PhysicsWorldTest, SnakeRaySeesItselfAtZeroAndOnlyItsOwnRow) {
    auto& self = AddEdge({{-3, 0}, {0, 0}});
    auto& other = AddEdge({{2, 1}, {6, 1}});  // the next row: 1 away, beyond its radius
    // The ray passes 0.2 from this edge, just inside its radius of 0.21, so it meets the round cap
    // about 0.064 before x 4, at 3.936.
    auto& grazing = AddEdge({{4, 0.2f}, {6, 0.2f}});
    auto& block = AddBox({3, 0});

    auto result = Raycast({0, 0}, {1, 0}, 20);
    ASSERT_THAT(CollidersOf(result), ElementsAre(&self, &block, &grazing));
    // The ray starts on the snake's own head end, inside its radius, so the snake comes first at
    // exactly 0. Code that looks for obstacles must expect this hit.
    EXPECT_EQ(result[0].distance, 0);
    EXPECT_NEAR(result[2].distance, 4 - std::sqrt(SnakeRadius * SnakeRadius - 0.04f), 1e-5f);
    EXPECT_THAT(CollidersOf(result), testing::Not(testing::Contains(&other)));
}

// Puts 20 boxes in a row against a buffer of 16, to show which results a full buffer keeps.
class BufferOverflowTest : public PhysicsWorldTest {
protected:
    static constexpr int Capacity = 16;
    static constexpr int ColliderCount = 20;

    void SetUp() override {
        // boxes[0] is at x 20 and boxes[19] at x 1. The nearest join last, so a ray cast that
        // stopped once its buffer was full would keep the wrong ones.
        for (int i = ColliderCount; i >= 1; --i)
            boxes.push_back(&AddBox({float(i), 0}));  // far ones first
    }
    std::vector<BoxCollider*> boxes;
};

TEST_F(BufferOverflowTest, RayKeepsTheNearestHitsAndWritesNoFurther) {
    std::array<RaycastHit, Capacity + 1> buffer{};
    // The extra last element is outside the span given to the query. Its unusual values show any
    // write past the end.
    RaycastHit sentinel{nullptr, {7, 7}, {7, 7}, -7};
    buffer.back() = sentinel;

    int count = world.Raycast({0, 0}, {1, 0}, 100, {}, std::span(buffer).first(Capacity));
    ASSERT_EQ(count, Capacity);
    for (std::size_t i = 0; i < Capacity; ++i) {
        // Entry 0 is boxes[19] at x 1, met at 1 - 0.45 = 0.55, and entry 15 is boxes[4] at x 16,
        // met at 15.55. The four farthest are dropped.
        EXPECT_EQ(buffer[i].collider, boxes[ColliderCount - 1 - i]) << i;
        EXPECT_FLOAT_EQ(buffer[i].distance, static_cast<float>(i + 1) - BlockCellSize / 2) << i;
    }
    EXPECT_EQ(buffer.back().collider, nullptr);
    EXPECT_EQ(buffer.back().distance, sentinel.distance);
}

TEST_F(BufferOverflowTest, OverlapKeepsTheFirstJoinedAndWritesNoFurther) {
    std::array<Collider*, Capacity + 1> buffer{};
    // The query spans x -5 to 25 and touches all 20 boxes. Join order decides, so those at x 20
    // down to 5 are kept, and not the ones nearest the query's centre.
    int count = world.OverlapBox({10, 0}, {30, 1}, {}, std::span(buffer).first(Capacity));
    ASSERT_EQ(count, Capacity);
    for (std::size_t i = 0; i < Capacity; ++i)
        EXPECT_EQ(buffer[i], boxes[i]) << i;
    EXPECT_EQ(buffer.back(), nullptr);
}

TEST_F(BufferOverflowTest, EmptyBuffersGetNothing) {
    // The count is the number of hits written, not the number that exist, so an empty buffer gives
    // 0 even with boxes in the way.
    EXPECT_EQ(world.Raycast({0, 0}, {1, 0}, 100, {}, {}), 0);
    EXPECT_EQ(world.OverlapPoint({1, 0}, {}, {}), 0);
}

// --- Bad input --------------------------------------------------------------------------------

TEST_F(PhysicsWorldTest, BadQueriesWarnAndFindNothing) {
    // Gives the queries something to find, so that an empty answer comes from the refusal and not
    // from an empty world.
    AddBox({0, 0});
    LogCapture log;
    EXPECT_THAT(Raycast({-5, 0}, {0, 0}, 10), IsEmpty());
    EXPECT_THAT(Raycast({-5, 0}, {1, 0}, -1), IsEmpty());
    EXPECT_THAT(Raycast({-5, 0}, {NAN, 0}, 10), IsEmpty());
    // One negative side is enough to refuse the whole query.
    EXPECT_THAT(OverlapBox({0, 0}, {-1, 1}), IsEmpty());
    // One warning for each of the four bad queries.
    EXPECT_EQ(log.Warnings().size(), 4u);
}

TEST_F(PhysicsWorldTest, BadShapeSettingsWarnAndAreClampedToZero) {
    // Must exist before the shapes, since the bad radius is already set while the edge is being
    // added.
    LogCapture log;
    auto& edge = AddEdge({{0, 0}, {2, 0}}, -1);
    auto& box = AddBox({5, 0});
    box.SetSize({-1, 1});
    EXPECT_EQ(edge.EdgeRadius(), 0);
    // Each side is clamped on its own, so the valid height is kept.
    EXPECT_EQ(box.Size(), (Vector2{0, 1}));
    EXPECT_EQ(log.Warnings().size(), 2u);
    // With radius 0 the edge is still found by a point exactly on its line, while 0.01 beside it
    // is a miss.
    EXPECT_THAT(OverlapPoint({1, 0}), ElementsAre(&edge));  // still a segment
    EXPECT_THAT(OverlapPoint({1, 0.01f}), IsEmpty());
}

}  // namespace
}  // namespace wr

/*
 * Checks the quads a sprite renderer puts into a draw list: their world positions, texture
 * coordinates, colours and sorting values. Tests build scene objects, set the renderer's public
 * fields and read the result back through the fixture's helper, which draws into a fresh list each
 * time. The cases move from one transformed quad, through flipping and flat scaling, to repeated
 * drawing after changes and the sixteen-vertex grid of a sliced sprite. Expected numbers are
 * worked out by hand from pixels, pixels per unit and pivot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "core/Engine.h"
#include "render/Batching.h"
#include "render/SpriteRenderer.h"
#include "support/ExpectNear.h"
#include "support/MathPrinters.h"

namespace wr {
namespace {

class SpriteRendererTest : public testing::Test {
protected:
    // Holds the item and its mesh by value, because the list they come from ends with the helper
    // that fills this.
    struct Drawn {
        DrawItem item;
        Mesh mesh;
    };
    // Draws into a list of its own and expects exactly one item. The check is an EXPECT because
    // gtest's ASSERT macros return without a value and so cannot be used here; the empty test then
    // keeps a failed check from indexing an empty list, and the caller gets a blank result
    // instead.
    Drawn DrawOne(const SpriteRenderer& renderer) {
        DrawList list;
        renderer.Draw(list);
        EXPECT_EQ(list.Items().size(), 1u);
        return list.Items().empty() ? Drawn{} : Drawn{list.Items()[0], list.MeshOf(list.Items()[0])};
    }
    Engine engine;
    std::shared_ptr<Texture> texture = Texture::Create(64, 32, "Test");
};

TEST_F(SpriteRendererTest, FollowsARotatedAndScaledParent) {
    SceneObject& parent = SceneObject::Create("Parent");
    parent.SetLocalPosition({1, 2, 0});
    parent.SetLocalRotation(90);
    parent.SetLocalScale({2, 2, 1});
    SceneObject& child = SceneObject::Create("Child", &parent);
    child.SetLocalPosition({1, 0, 0});
    auto& renderer = child.AddComponent<SpriteRenderer>();
    // 64 x 32 pixels at 32 per unit: 2 x 1 units, pivot a quarter in from the left.
    renderer.sprite = Sprite::Create(texture, {0, 0, 64, 32}, {0.25f, 0.5f}, 32);
    renderer.color = {1, 0, 0, 0.5f};
    renderer.sortingLayer = 2;
    renderer.sortingOrder = 7;

    // The pivot is a quarter of the 2-unit width and half of the 1-unit height, so the local
    // corners run from -0.5 to 1.5 across and from -0.5 to 0.5 up.
    auto [item, mesh] = DrawOne(renderer);
    EXPECT_EQ(item.texture, texture.get());
    EXPECT_EQ(item.material, nullptr);
    EXPECT_EQ(item.sortingLayer, 2);
    EXPECT_EQ(item.sortingOrder, 7);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.indices.size(), 6u);
    // World = parent position + rotate90(2 * (child position + corner)); rotate90(x, y) = (-y, x).
    auto world = [](Vector2 corner) {
        // For the corner (-0.5, -0.5): adding the child's offset gives (0.5, -0.5), doubling gives
        // (1, -1), and the quarter turn plus the parent's position gives (2, 3).
        Vector2 p = (Vector2{1, 0} + corner) * 2;
        return Vector3{1 - p.y, 2 + p.x, 0};
    };
    // Vertices run along the bottom edge first and then along the top, left to right in local
    // space; the turn changes where they land but not their order.
    ExpectNear(mesh.vertices[0].position.XY(), world({-0.5f, -0.5f}).XY(), 1e-4f);
    ExpectNear(mesh.vertices[1].position.XY(), world({1.5f, -0.5f}).XY(), 1e-4f);
    ExpectNear(mesh.vertices[2].position.XY(), world({-0.5f, 0.5f}).XY(), 1e-4f);
    ExpectNear(mesh.vertices[3].position.XY(), world({1.5f, 0.5f}).XY(), 1e-4f);
    EXPECT_EQ(mesh.vertices[3].color, renderer.color);

    std::optional<Rect> bounds = renderer.WorldBounds();
    ASSERT_TRUE(bounds);
    // The turn swaps the sides: 2 x 1 units doubled is 4 x 2, which stands 2 wide and 4 high. The
    // left edge comes from the local top, where p.y is 1 and so x is 0.
    EXPECT_NEAR(bounds->x, world({-0.5f, 0.5f}).x, 1e-4f);
    EXPECT_NEAR(bounds->width, 2, 1e-4f);
    EXPECT_NEAR(bounds->height, 4, 1e-4f);
}

TEST_F(SpriteRendererTest, UsesTheSpriteRectangleOfTheTextureAndFlipsAboutThePivot) {
    auto& renderer = SceneObject::Create("Sprite").AddComponent<SpriteRenderer>();
    renderer.sprite = Sprite::Create(texture, {16, 8, 32, 16}, {0, 0}, 16);
    renderer.flipX = true;
    auto [item, mesh] = DrawOne(renderer);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // Without the flip this corner would be at (2, 1), as 32 x 16 pixels at 16 per unit make 2 x 1
    // units. Mirroring about a pivot at the left edge takes it to (-2, 1), while its texture
    // coordinates stay with the vertex.
    ExpectNear(mesh.vertices[3].position.XY(), {-2, 1}, 1e-4f);
    // Texture coordinates are fractions of the whole 64 x 32 texture: the rectangle starts at
    // 16/64 and 8/32, both 0.25, and ends at 48/64 and 24/32, both 0.75.
    EXPECT_FLOAT_EQ(mesh.vertices[0].uv.x, 0.25f);
    EXPECT_FLOAT_EQ(mesh.vertices[0].uv.y, 0.25f);
    EXPECT_FLOAT_EQ(mesh.vertices[3].uv.x, 0.75f);
    EXPECT_FLOAT_EQ(mesh.vertices[3].uv.y, 0.75f);
}

TEST_F(SpriteRendererTest, DrawsNothingWithoutASpriteOrScaledFlat) {
    SceneObject& parent = SceneObject::Create("Parent");
    auto& renderer = SceneObject::Create("Empty", &parent).AddComponent<SpriteRenderer>();
    DrawList list;
    renderer.Draw(list);
    EXPECT_TRUE(list.Items().empty());
    EXPECT_FALSE(renderer.WorldBounds());

    renderer.sprite = Sprite::Create(texture);
    parent.SetLocalScale({0, 1, 1});  // a part waiting to pop up: its item holds its place, empty
    renderer.Draw(list);
    ASSERT_EQ(list.Items().size(), 1u);
    EXPECT_EQ(list.Items()[0].indexCount, 0u);
    EXPECT_EQ(CountDrawCalls(list), 0);
    // Items add up over draws into the same list, so it is emptied before the next count of one.
    list.Clear();
    parent.SetLocalScale({0.5f, 1, 1});
    renderer.Draw(list);
    ASSERT_EQ(list.Items().size(), 1u);
    EXPECT_EQ(list.Items()[0].indexCount, 6u) << "drawn again once it grows";
}

// The world quads are kept between frames: every input they were built from must still reach what is
// drawn, including a move of a parent.
TEST_F(SpriteRendererTest, KeptQuadsFollowEveryChangeOfLooksAndPlacement) {
    SceneObject& parent = SceneObject::Create("Parent");
    auto& renderer = SceneObject::Create("Child", &parent).AddComponent<SpriteRenderer>();
    renderer.sprite = Sprite::Create(texture, {0, 0, 32, 32}, {0.5f, 0.5f}, 32, {8, 8, 8, 8});
    auto drawn = [&] { return DrawOne(renderer).mesh.vertices; };
    std::vector<Vertex> before = drawn();
    // The changes pile up: each one is compared with the state the previous one left, not with the
    // first drawing. The order of the entries is therefore part of the test.
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"parent moved",
         [&] {
             parent.SetLocalPosition({1, 0, 0});
         }},
        {"parent turned", [&] { parent.SetLocalRotation(30); }},
        {"colour",
         [&] {
             renderer.color = {0, 1, 0, 1};
         }},
        {"sprite",
         [&] {
             renderer.sprite = Sprite::Create(texture, {32, 0, 32, 32}, {0.5f, 0.5f}, 32);
         }},
        {"flipped", [&] { renderer.flipY = true; }},
        {"sliced", [&] { renderer.drawMode = SpriteDrawMode::Sliced; }},
        {"size",
         [&] {
             renderer.size = {3, 1};
         }},
    };
    for (const auto& [name, change] : changes) {
        change();
        std::vector<Vertex> after = drawn();
        // The sizes must be compared first. This form of std::equal reads as many vertices from
        // the second range as the first one has, so it may only run when both lengths match.
        bool changed =
            after.size() != before.size() ||
            !std::equal(after.begin(), after.end(), before.begin(), [](const Vertex& a, const Vertex& b) {
                return a.position == b.position && a.uv == b.uv && a.color == b.color;
            });
        EXPECT_TRUE(changed) << name;
        EXPECT_EQ(drawn().size(), after.size()) << name << ": drawing again draws the same";
        before = after;
    }
}

// With the pivot in the middle, a size of 4 x 2 spans -2 to 2 and -1 to 1; corners of 0.5 then put
// the inner lines at -1.5 and 1.5 across and at -0.5 and 0.5 up.
struct SliceCase {
    Vector2 size;
    std::array<float, 4> xs, ys;  // expected vertex columns and rows, in local units
};

// Adds the parameter through WithParamInterface, since the fixture already derives from
// testing::Test and TestWithParam would bring in a second copy of that base.
class NineSliceTest : public SpriteRendererTest, public testing::WithParamInterface<SliceCase> {};

TEST_P(NineSliceTest, CornersKeepTheirSizeAndTextureStops) {
    // 32 x 32 pixels with 8-pixel borders at 16 pixels per unit: corners are 0.5 units.
    auto& renderer = SceneObject::Create("Sliced").AddComponent<SpriteRenderer>();
    renderer.sprite = Sprite::Create(Texture::Create(32, 32), {0, 0, 32, 32}, {0.5f, 0.5f}, 16, {8, 8, 8, 8});
    renderer.drawMode = SpriteDrawMode::Sliced;
    renderer.size = GetParam().size;
    auto [item, mesh] = DrawOne(renderer);
    // Four columns by four rows of shared vertices enclose nine patches, and two triangles for
    // each make 54 indices.
    ASSERT_EQ(mesh.vertices.size(), 16u);
    EXPECT_EQ(mesh.indices.size(), 54u);
    // The stops depend on the borders alone, 8/32 and 24/32, so they hold for whatever size is
    // drawn; only the positions stretch.
    const std::array<float, 4> uvs{0, 0.25f, 0.75f, 1};
    for (std::size_t row = 0; row < 4; ++row)
        for (std::size_t column = 0; column < 4; ++column) {
            const Vertex& v = mesh.vertices[row * 4 + column];
            EXPECT_NEAR(v.position.x, GetParam().xs[column], 1e-5f) << row << "," << column;
            EXPECT_NEAR(v.position.y, GetParam().ys[row], 1e-5f) << row << "," << column;
            EXPECT_FLOAT_EQ(v.uv.x, uvs[column]);
            EXPECT_FLOAT_EQ(v.uv.y, uvs[row]);
        }
}

// In the 1 x 6 case the two 0.5 corners use up the whole width, so both inner columns fall on 0
// while the rows still stretch.
INSTANTIATE_TEST_SUITE_P(
    Sizes, NineSliceTest,
    testing::Values(SliceCase{{4, 2}, {-2, -1.5f, 1.5f, 2}, {-1, -0.5f, 0.5f, 1}},
                    SliceCase{{1, 6}, {-0.5f, 0, 0, 0.5f}, {-3, -2.5f, 2.5f, 3}},
                    // Smaller than both borders: they shrink together and meet in the middle.
                    SliceCase{{0.5f, 0.5f}, {-0.25f, 0, 0, 0.25f}, {-0.25f, 0, 0, 0.25f}}));

}  // namespace
}  // namespace wr

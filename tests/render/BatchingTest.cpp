#include "render/Batching.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "render/Material.h"
#include "render/RenderService.h"
#include "render/Texture.h"

#include "core/Math.h"

namespace wr {
namespace {

// Items of the sorted list: neighbours that share space, material and texture are one call.
TEST(Batching, NeighboursSharingTheirLookAreOneCallAndEmptyItemsCostNothing) {
    auto a = Texture::Create(2, 2, "A"), b = Texture::Create(2, 2, "B");
    DrawList list;
    auto add = [&](RenderSpace space, const Texture* texture, bool triangles) {
        DrawItem& item = list.Add(space, 0, 0);
        item.texture = texture;
        if (triangles) {
            for (int i = 0; i < 3; ++i)
                list.AddVertex(item, {});
            list.AddIndices(item, {0, 1, 2});
        }
    };
    add(RenderSpace::World, a.get(), true);
    add(RenderSpace::World, a.get(), true);   // joins the first
    add(RenderSpace::World, b.get(), false);  // nothing to draw
    add(RenderSpace::World, a.get(), true);   // a new call after the break
    add(RenderSpace::Screen, a.get(), true);  // screen space never joins world
    EXPECT_EQ(CountDrawCalls(list), 3);
    EXPECT_EQ(CountDrawCalls(list, false), 1) << "without a camera only the screen is drawn";
}

// Light that adds joins the default look's calls only while nothing else about its material differs.
TEST(Batching, AnAdditivePlainMaterialDrawsInTheDefaultMaterialsCall) {
    auto atlas = Texture::Create(2, 2, "Atlas");
    auto glow = Material::Create(nullptr, "Glow");
    glow->blend = BlendMode::Additive;
    auto tintedGlow = Material::Create(nullptr, "Tinted glow");
    tintedGlow->blend = BlendMode::Additive;
    tintedGlow->color = Color(1, 0.5f, 0.5f);
    auto covering = Material::Create(nullptr, "Covering");
    struct Case {
        const char* name;
        const Material* second;
        int calls;
    };
    for (const Case& c : {Case{"plain additive", glow.get(), 1}, Case{"tinted additive", tintedGlow.get(), 2},
                          Case{"another covering material", covering.get(), 2}}) {
        DrawList list;
        for (const Material* material : {static_cast<const Material*>(nullptr), c.second}) {
            DrawItem& item = list.Add(RenderSpace::World, 0, 0);
            item.material = material;
            item.texture = atlas.get();
            for (int i = 0; i < 3; ++i)
                list.AddVertex(item, {});
            list.AddIndices(item, {0, 1, 2});
        }
        EXPECT_EQ(CountDrawCalls(list), c.calls) << c.name;
    }
}

// Buttons in tree order: face, label, face, label. Faces and labels that do not overlap each other's
// neighbours gather into one call per look; a label over a later face keeps its place.
TEST(Batching, ScreenItemsOfOneLookGatherOnlyPastItemsTheyDoNotOverlap) {
    auto face = Texture::Create(2, 2, "Face"), glyphs = Texture::Create(2, 2, "Glyphs");
    DrawList list;
    auto add = [&](const Texture* texture, float x, float size) {
        DrawItem& item = list.Add(RenderSpace::Screen, 0, 0);
        item.texture = texture;
        for (Vector2 corner : {Vector2{0, 0}, Vector2{1, 0}, Vector2{0, 1}})
            list.AddVertex(item, {Vector3(Vector2{x, 0} + corner * size), {}, {}});
        list.AddIndices(item, {0, 1, 2});
    };
    add(face.get(), 0, 100);     // button 1
    add(glyphs.get(), 10, 50);   // its label
    add(face.get(), 200, 100);   // button 2
    add(glyphs.get(), 210, 50);  // its label
    BatchGrouper grouper;
    grouper.Group(list);
    EXPECT_EQ(CountDrawCalls(list), 2);
    EXPECT_EQ(list.Items()[1].texture, face.get()) << "the second face moved past the first label";

    add(face.get(), 220, 100);  // a face over the second label must stay after it
    grouper.Group(list);
    EXPECT_EQ(CountDrawCalls(list), 3);
    EXPECT_EQ(list.Items().back().texture, face.get());
}

// A crowded board of three looks, many items overlapping: grouping must keep every overlapping pair in
// its order (else the picture changes) and still gather most items, across the grid it searches with.
TEST(Batching, GroupingACrowdKeepsTheOrderOfEveryOverlappingPair) {
    std::array looks = {Texture::Create(2, 2, "A"), Texture::Create(2, 2, "B"), Texture::Create(2, 2, "C")};
    DrawList list;
    std::uint32_t state = 12345;
    auto next = [&] { return (state = state * 1664525u + 1013904223u) >> 8; };
    for (RenderSpace space : {RenderSpace::World, RenderSpace::Screen})
        for (int i = 0; i < 400; ++i) {
            DrawItem& item = list.Add(space, 0, i % 7);
            item.texture = looks[next() % looks.size()].get();
            float x = static_cast<float>(next() % 1000), y = static_cast<float>(next() % 1000);
            float size = i == 0 ? 2000.0f : static_cast<float>(5 + next() % 60);  // a backdrop first
            for (Vector2 corner : {Vector2{0, 0}, Vector2{1, 0}, Vector2{0, 1}})
                list.AddVertex(item, {Vector3(Vector2{x, y} + corner * size), {}, {}});
            list.AddIndices(item, {0, 1, 2});
        }
    RenderService::Sort(list);
    const std::vector<DrawItem> before = list.Items();
    BatchGrouper grouper;
    grouper.Group(list);
    grouper.Group(list);  // reused scratch space must not carry anything over

    auto bounds = [&](const DrawItem& item) {
        auto v = list.Vertices(item);
        return Rect{v[0].position.x, v[0].position.y, v[1].position.x - v[0].position.x,
                    v[2].position.y - v[0].position.y};
    };
    std::vector<std::size_t> placeOf(before.size() + 1);
    for (std::size_t i = 0; i < list.Items().size(); ++i)
        placeOf[list.Items()[i].sequence] = i;
    for (std::size_t a = 0; a < before.size(); ++a)
        for (std::size_t b = a + 1; b < before.size(); ++b) {
            Rect ra = bounds(before[a]), rb = bounds(before[b]);
            bool overlap = ra.x < rb.x + rb.width && rb.x < ra.x + ra.width && ra.y < rb.y + rb.height &&
                           rb.y < ra.y + ra.height;
            if (overlap && before[a].space == before[b].space) {
                ASSERT_LT(placeOf[before[a].sequence], placeOf[before[b].sequence]) << a << " under " << b;
            }
        }
    EXPECT_EQ(list.Items().front().space, RenderSpace::World);
    EXPECT_LT(CountDrawCalls(list), 200) << "800 items of three looks";
}

}  // namespace
}  // namespace wr

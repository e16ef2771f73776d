#include "render/Batching.h"

#include <gtest/gtest.h>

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
    GroupBatches(list);
    EXPECT_EQ(CountDrawCalls(list), 2);
    EXPECT_EQ(list.Items()[1].texture, face.get()) << "the second face moved past the first label";

    add(face.get(), 220, 100);  // a face over the second label must stay after it
    GroupBatches(list);
    EXPECT_EQ(CountDrawCalls(list), 3);
    EXPECT_EQ(list.Items().back().texture, face.get());
}

}  // namespace
}  // namespace wr

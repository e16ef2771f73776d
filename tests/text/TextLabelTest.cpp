/*
 * Checks what a text label adds to a draw list: one world item carrying the text's quads, sorting,
 * font atlas and outline, or no item when there is nothing to show. The fixture puts each label on
 * a scene object of its own, and the tests then assign settings or move the object between calls
 * of Layout and Draw. No call announces such a change, so the label has to pick it up by itself.
 */
#include "text/TextLabel.h"

#include <gtest/gtest.h>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "support/MathPrinters.h"

namespace wr {
namespace {

class TextLabelTest : public ::testing::Test {
protected:
    TextLabel& AddLabel(const std::string& text) {
        SceneObject& object = SceneObject::Create("Label");
        return object.AddComponent<TextLabel>([&](TextLabel& label) { label.text = text; });
    }
    // Each call fills a new list, so item 0 is the label's own and nothing from an earlier draw is
    // left in it.
    DrawList Draw(const TextLabel& label) {
        DrawList list;
        label.Draw(list);
        return list;
    }

    // Members are built in this order and destroyed in reverse, so the engine is there before the
    // log capture starts and until after it ends.
    Engine engine;
    LogCapture log;
};

TEST_F(TextLabelTest, DrawsItsGlyphsInTheWorldWithTheTextMaterial) {
    TextLabel& label = AddLabel("12");
    label.sortingLayer = 2;
    label.sortingOrder = 7;
    label.outline = {0.15f, Color::FromBytes(255, 240, 190)};
    DrawList list = Draw(label);

    ASSERT_EQ(list.Items().size(), 1u);
    const DrawItem& item = list.Items()[0];
    EXPECT_EQ(item.space, RenderSpace::World);
    EXPECT_EQ(item.sortingLayer, 2);
    EXPECT_EQ(item.sortingOrder, 7);
    // Two glyphs of four corners each make 8 vertices, and two triangles a glyph make 2 * 6 = 12
    // indices.
    EXPECT_EQ(list.Vertices(item).size(), 8u);
    EXPECT_EQ(list.Indices(item).size(), 12u);
    EXPECT_EQ(item.texture, Font::Default().Atlas().Page(0));
    ASSERT_NE(item.material, nullptr);
    EXPECT_EQ(item.material->GetShader().Name(), TextMaterial::ShaderPath);
    EXPECT_FLOAT_EQ(item.material->GetFloat(TextMaterial::OutlineWidthProperty), 0.15f);
    EXPECT_EQ(item.material->GetColor(TextMaterial::OutlineColorProperty), Color::FromBytes(255, 240, 190));
    EXPECT_TRUE(log.Warnings().empty()) << "the text shader is in the content";

    // Drawing once more after the outlined draw shows that the earlier width does not linger in
    // the material.
    label.outline.width = 0;
    EXPECT_FLOAT_EQ(Draw(label).Items()[0].material->GetFloat(TextMaterial::OutlineWidthProperty), 0);
}

TEST_F(TextLabelTest, FollowsItsObjectsPlacementAndScale) {
    TextLabel& label = AddLabel("W");
    label.fontSize = 10;  // an em of one world unit
    // A copy, taken before the object moves: quad below refers into it, and stays valid whatever
    // the label does with its own layout in later draws.
    const TextLayout layout = label.Layout();
    ASSERT_EQ(layout.glyphs.size(), 1u);
    EXPECT_NEAR(layout.size, 1, 1e-6f);

    label.Object().SetPosition({3, 2, 0.5f});
    label.Object().SetLocalScale({2, 2, 1});
    DrawList moved = Draw(label);
    const Vertex first = moved.Vertices(moved.Items()[0])[0];
    const Rect& quad = layout.glyphs[0].quad;
    // The quad's corner is in the label's own space, so it is scaled first and then moved: a
    // corner at x 0.1 lands at 3 + 2 * 0.1 = 3.2.
    EXPECT_NEAR(first.position.x, 3 + 2 * quad.x, 1e-4f);
    EXPECT_NEAR(first.position.y, 2 + 2 * quad.y, 1e-4f);
    EXPECT_NEAR(first.position.z, 0.5f, 1e-6f);
    EXPECT_EQ(first.color, Color::White());

    label.Object().SetRotation(90);  // the text's right now points up
    DrawList turnedList = Draw(label);
    const Vertex turned = turnedList.Vertices(turnedList.Items()[0])[0];
    // A quarter turn takes (x, y) to (-y, x), which is then scaled by 2 and moved to (3, 2) as
    // before.
    EXPECT_NEAR(turned.position.x, 3 - 2 * quad.y, 1e-4f);
    EXPECT_NEAR(turned.position.y, 2 + 2 * quad.x, 1e-4f);
}

TEST_F(TextLabelTest, LaysOutAgainWhenASettingChanges) {
    TextLabel& label = AddLabel("7");
    label.boxSize = {1, 1};
    label.fontSize = 6;
    // Laying out here, before the text changes, matters: a label that kept this first layout would
    // still report one glyph below.
    EXPECT_EQ(label.Layout().glyphs.size(), 1u);
    EXPECT_TRUE(label.Layout().fits) << "a counter of size 6 fits its cell";

    label.text = "10";
    EXPECT_EQ(label.Layout().glyphs.size(), 2u);
    label.autoSize = true;
    label.minFontSize = 1;
    label.maxFontSize = 30;
    label.text = "LOCKED 12";
    // Strictly between the two bounds, so the size was found by fitting the box and not merely cut
    // off at the minimum or maximum.
    EXPECT_GT(label.ShownFontSize(), 1);
    EXPECT_LT(label.ShownFontSize(), 30);
    EXPECT_TRUE(label.Layout().fits);
}

TEST_F(TextLabelTest, DrawsNothingWithoutText) {
    TextLabel& label = AddLabel("");
    EXPECT_TRUE(Draw(label).Items().empty());
    // Not empty, but without a visible glyph: the label must add no item at all, not one without
    // vertices.
    label.text = "  \n ";
    EXPECT_TRUE(Draw(label).Items().empty());
}

TEST_F(TextLabelTest, AMissingFontDrawsInTheDefaultOne) {
    TextLabel& label = AddLabel("Hi");
    // Load returns a reference even when the font is missing, so the label always has a font to
    // point at; the log names the path that failed.
    label.font = &Font::Load("GameAssets/Fonts/Missing SDF");
    EXPECT_TRUE(log.Contains("GameAssets/Fonts/Missing SDF"));
    DrawList list = Draw(label);
    ASSERT_EQ(list.Items().size(), 1u);
    EXPECT_EQ(list.Items()[0].texture, Font::Default().Atlas().Page(0));
}

}  // namespace
}  // namespace wr

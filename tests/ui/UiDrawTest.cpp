/*
 * Builds small canvases under a live Engine and checks the draw items RenderService collects from
 * them: their order, colours, vertex positions and texture coordinates. A test finishes its scene
 * first, then collects with ScreenItems, then reads geometry through Vertices and Indices, which
 * look into the service's list and so rely on that collection. Items come in drawing order, so
 * items[0] lies furthest back. The tween test collects nothing; it runs the engine and reads the
 * elements' own values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/Engine.h"
#include "render/RenderService.h"
#include "support/MathPrinters.h"
#include "ui/AlphaGroup.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/UiImage.h"
#include "ui/UiText.h"
#include "ui/UiTweens.h"

namespace wr {

namespace {

class UiDrawTest : public ::testing::Test {
protected:
    UiDrawTest() { canvas.AddComponent<Canvas>(); }

    // An image at the canvas's lower-left corner, pivot there too, so local and screen coordinates agree.
    UiImage& AddImage(SceneObject& parent, const char* name, Color color, Vector2 size = {100, 100}) {
        SceneObject& object = SceneObject::Create(name, &parent);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta(size);
        auto& image = object.AddComponent<UiImage>();
        image.color = color;
        return image;
    }

    // The pointers lead into what the service has collected, so the tests call this once, after
    // their last change to the scene.
    std::vector<const DrawItem*> ScreenItems() {
        std::vector<const DrawItem*> items;
        for (const DrawItem& item : engine.Service<RenderService>().Collect().Items())
            if (item.space == RenderSpace::Screen)
                items.push_back(&item);
        return items;
    }
    std::span<const Vertex> Vertices(const DrawItem* item) {
        return engine.Service<RenderService>().List().Vertices(*item);
    }
    std::span<const std::uint32_t> Indices(const DrawItem* item) {
        return engine.Service<RenderService>().List().Indices(*item);
    }

    // Declared before canvas because members are initialised in declaration order: the engine
    // already exists when SceneObject::Create runs for the canvas.
    Engine engine;
    SceneObject& canvas = SceneObject::Create("Canvas");
};

// Five images are added but three items are expected, as the inactive one and the one with alpha 0
// leave nothing to draw.
TEST_F(UiDrawTest, TreeOrderDecidesWhatCoversWhatAndGroupAlphasMultiply) {
    AddImage(canvas, "Back", Color(1, 0, 0));
    UiImage& page = AddImage(canvas, "Page", Color(0, 1, 0));
    page.Object().AddComponent<AlphaGroup>().alpha = 0.5f;
    UiImage& window = AddImage(page.Object(), "Window", Color(0, 0, 1, 0.8f));
    window.Object().AddComponent<AlphaGroup>().alpha = 0.5f;
    AddImage(canvas, "Hidden", Color(1, 1, 1)).Object().SetActive(false);
    AddImage(canvas, "Clear", Color(1, 1, 1, 0));
    // Moves the page behind "Back" after both exist. Its child window travels with it, so the
    // order becomes page, window, back.
    page.Object().SetAsFirstSibling();

    std::vector<const DrawItem*> items = ScreenItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(Vertices(items[0])[0].color, Color(0, 1, 0, 0.5f)) << "the page, moved to the back";
    EXPECT_NEAR(Vertices(items[1])[0].color.a, 0.2f, 1e-6f) << "window alpha 0.8 in groups of 0.5 and 0.5";
    EXPECT_EQ(Vertices(items[2])[0].color, Color(1, 0, 0)) << "the back image, now on top";
}

// The overlay is created before "Late" but has order 10, so it comes last. The other two canvases
// set no order and follow their creation: the fixture's canvas is older than "Late", so "Hud" is
// drawn first although its image is added last.
TEST_F(UiDrawTest, CanvasWithHigherSortingOrderDrawsOnTop) {
    SceneObject& overlay = SceneObject::Create("Overlay");
    overlay.AddComponent<Canvas>().sortingOrder = 10;
    AddImage(overlay, "Cover", Color(0, 0, 0));
    SceneObject::Create("Late").AddComponent<Canvas>();
    AddImage(*engine.FindObject("Late"), "Late image", Color(1, 0, 0));
    AddImage(canvas, "Hud", Color(1, 1, 1));

    std::vector<const DrawItem*> items = ScreenItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(Vertices(items[0])[0].color, Color(1, 1, 1));
    EXPECT_EQ(Vertices(items[1])[0].color, Color(1, 0, 0));
    EXPECT_EQ(Vertices(items[2])[0].color, Color(0, 0, 0));
}

struct SliceCase {
    const char* name;
    float width;
    std::vector<float> columns;  // x of the vertex columns, screen pixels
};

// Takes the fixture's helpers and adds the parameter that TEST_P needs.
class SlicedImageTest : public UiDrawTest, public ::testing::WithParamInterface<SliceCase> {};

// A 30 x 30 sprite with 10-pixel borders on every side, drawn 50 high.
TEST_P(SlicedImageTest, BordersKeepTheirSizeOrShrinkTogether) {
    auto texture = Texture::Create(30, 30);
    UiImage& image = AddImage(canvas, "Card", Color::White(), {GetParam().width, 50});
    image.sprite = Sprite::Create(texture, {0, 0, 30, 30}, {0.5f, 0.5f}, 100, {10, 10, 10, 10});
    image.type = UiImageType::Sliced;

    std::vector<const DrawItem*> items = ScreenItems();
    ASSERT_EQ(items.size(), 1u);
    const DrawItem& item = *items[0];
    // A grid of 4 x 4 vertices makes 9 cells of two triangles each. The narrow case keeps all of
    // them, even though its middle column has no width.
    ASSERT_EQ(Vertices(&item).size(), 16u);
    EXPECT_EQ(Indices(&item).size(), 9u * 6u);
    EXPECT_EQ(item.texture, texture.get());
    // Borders of 10 on a 30-pixel texture end at 1/3 and 2/3. These stay the same when the borders
    // shrink on screen, so the border art is squeezed, not cropped.
    const float uvs[] = {0, 1 / 3.0f, 2 / 3.0f, 1};
    // Vertices run row by row from the bottom left: 0 to 3 are the bottom row, and 4 starts the
    // next one.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(Vertices(&item)[i].position.x, GetParam().columns[i], 1e-3f) << "column " << i;
        EXPECT_NEAR(Vertices(&item)[i].uv.x, uvs[i], 1e-4f) << "uv " << i;
    }
    // The height of 50 has room for both 10-pixel borders, so this row stays at 10 even when the
    // width is too small.
    EXPECT_FLOAT_EQ(Vertices(&item)[4].position.y, 10) << "second row at the bottom border";
}

// Wide keeps its borders: 100 - 10 puts the third column at 90. Narrow has 15 pixels for borders
// of 10 + 10, so both scale by 15 / 20 to 7.5 and meet in the middle.
INSTANTIATE_TEST_SUITE_P(Widths, SlicedImageTest,
                         ::testing::Values(SliceCase{"Wide", 100, {0, 10, 90, 100}},
                                           SliceCase{"Narrow", 15, {0, 7.5f, 7.5f, 15}}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(UiDrawTest, TextDrawsInTreeOrderWithinItsRectangle) {
    AddImage(canvas, "Back", Color(1, 0, 0), {400, 200});
    SceneObject& label = SceneObject::Create("Label", &canvas);
    auto& rect = label.AddComponent<RectTransform>();
    rect.SetSizeDelta({400, 200});
    auto& text = label.AddComponent<UiText>();
    text.text = "LEVEL 7";
    text.fontSize = 60;
    AddImage(canvas, "Front", Color(0, 0, 1), {800, 1200});  // over the text, so it must draw after it

    std::vector<const DrawItem*> items = ScreenItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(Vertices(items[0])[0].color, Color(1, 0, 0));
    EXPECT_EQ(Vertices(items[2])[0].color, Color(0, 0, 1));
    // Each call to Vertices returns a new span over the same storage, so the iterators form one
    // range and outlive the spans.
    auto [minX, maxX] =
        std::minmax_element(Vertices(items[1]).begin(), Vertices(items[1]).end(),
                            [](const Vertex& a, const Vertex& b) { return a.position.x < b.position.x; });
    // The limits are 540 - 200 and 540 + 200: half the label's width of 400 on either side of the
    // centre.
    EXPECT_GT(minX->position.x, 340) << "centred in the rectangle around the screen centre";
    EXPECT_LT(maxX->position.x, 740);
    EXPECT_GT(maxX->position.x - minX->position.x, 100) << "drawn at the canvas font size";
}

TEST_F(UiDrawTest, UiTweensAreStoppedThroughTheElementsObject) {
    UiImage& image = AddImage(canvas, "Sparkle", Color::White());
    auto& rect = *image.GetComponent<RectTransform>();
    UiTweens::AnchoredPosition(rect, {200, 0}, 1).SetEase(Ease::Linear);
    UiTweens::Fade(image, 0, 1).SetEase(Ease::Linear);
    engine.RunSeconds(0.5f);
    EXPECT_NEAR(rect.AnchoredPosition().x, 100, 5);
    EXPECT_NEAR(image.color.a, 0.5f, 0.05f);

    // One tween was started on the rectangle and one on the image, yet both are found through the
    // object they share, hence 2.
    EXPECT_EQ(Tweens::Kill(image.Object()), 2);
    engine.RunSeconds(0.5f);
    // Left running, the tween would be at 200 by now. It was stopped near 100, and the limit of
    // 110 leaves room for the frame steps.
    EXPECT_LT(rect.AnchoredPosition().x, 110);
}

}  // namespace
}  // namespace wr

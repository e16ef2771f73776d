/*
 * Lays two UI panels over a world sprite and checks one pixel in each quarter of the frame, where
 * a different mix of sprite and panels shows. The panels are placed by their anchors alone, and
 * their creation order under the canvas decides which covers the other.
 */
#include "support/GlFixture.h"
#include "ui/AlphaGroup.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/UiImage.h"

namespace wr {
namespace {

const Color32 Red{255, 0, 0, 255}, Blue{0, 0, 255, 255};

class UiRenderPixelTest : public GlFixture {
protected:
    // An image stretched between two anchors of the canvas.
    UiImage& AddPanel(SceneObject& canvas, const char* name, Vector2 anchorMin, Vector2 anchorMax,
                      Color color) {
        SceneObject& object = SceneObject::Create(name, &canvas);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors(anchorMin, anchorMax);
        // A zero size delta adds nothing to the anchored area: anchors (0, 0) to (0.5, 1) give
        // exactly the canvas's left half.
        rect.SetSizeDelta({0, 0});
        auto& image = object.AddComponent<UiImage>();
        image.color = color;
        return image;
    }
};

TEST_F(UiRenderPixelTest, UiCoversTheWorldInTreeOrderAndGroupsFade) {
    AddSprite(Solid(Red, "World"), {0, 0}, 0.1f);  // 10 x 10 world units: the whole frame
    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    AddPanel(canvas, "Left", {0, 0}, {0.5f, 1}, Color(0, 0, 1));
    UiImage& top = AddPanel(canvas, "Top", {0, 0.5f}, {1, 1}, Color(0, 1, 0));
    top.Object().AddComponent<AlphaGroup>().alpha = 0.5f;

    Image frame = Frame();
    EXPECT_TRUE(Near(frame.At(25, 25), Blue)) << "the UI over the world";
    EXPECT_TRUE(Near(frame.At(75, 25), Red)) << "the world where no UI is";
    // Half of green's 255 over half of blue's 255 gives about 128 in each channel.
    EXPECT_TRUE(Near(frame.At(25, 75), {0, 128, 128, 255}, 4))
        << "the later sibling, half faded, over the first";
    EXPECT_TRUE(Near(frame.At(75, 75), {128, 128, 0, 255}, 4)) << "half faded over the world";
}

}  // namespace
}  // namespace wr

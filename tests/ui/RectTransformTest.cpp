/*
 * Checks how UI rectangles turn anchors, pivot, anchored position and size delta into screen
 * corners. Elements are placed under a canvas, and WorldCorners is compared with positions worked
 * out by hand. The parameterised suite sets its own screen size and steps a frame before
 * measuring, while the RectTransformTest cases count on 1080 by 1920 at scale 1, where canvas
 * units equal pixels. Corners run clockwise from index 0 at the bottom left.
 */
#include <gtest/gtest.h>

#include "core/Engine.h"
#include "core/Screen.h"
#include "support/ExpectNear.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"

namespace wr {
namespace {

// All the layout values are set explicitly, so the expected numbers rest on no component defaults.
RectTransform& AddRect(SceneObject& parent, const char* name, Vector2 anchorMin, Vector2 anchorMax,
                       Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta) {
    auto& rect = SceneObject::Create(name, &parent).AddComponent<RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(anchoredPosition);
    rect.SetSizeDelta(sizeDelta);
    return rect;
}

struct ScreenCase {
    const char* name;
    int width, height;
    float scale;  // pixels per canvas unit
};

class CanvasLayoutTest : public ::testing::TestWithParam<ScreenCase> {
protected:
    Engine engine;
};

// One HUD-like layout, checked in screen pixels: a bar pinned to the top centre, a strip stretched
// along the bottom, and a badge in the strip's top-right corner.
TEST_P(CanvasLayoutTest, AnchorsHoldTheirEdgesOnEveryScreen) {
    const ScreenCase& screen = GetParam();
    Screen::SetSize(screen.width, screen.height);
    SceneObject& root = SceneObject::Create("Canvas");
    root.AddComponent<Canvas>();
    engine.Step();

    // Expected pixels are canvas units times s. On the tablet s is 0.8, so 2048 by 1536 pixels
    // make a canvas of 2560 by 1920 units.
    float s = screen.scale, w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    EXPECT_FLOAT_EQ(Canvas::ScaleFactor(), s);
    ExpectNear(root.GetComponent<RectTransform>()->Size(), {w / s, h / s}, 0.01f, "canvas size in units");

    RectTransform& bar = AddRect(root, "Bar", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -50}, {400, 100});
    auto c = bar.WorldCorners();
    ExpectNear(c[0], {w / 2 - 200 * s, h - 150 * s}, 0.01f, "bar bottom-left");
    ExpectNear(c[2], {w / 2 + 200 * s, h - 50 * s}, 0.01f, "bar top-right");

    // Between stretched anchors a size delta of -40 means 40 units narrower than the parent, and
    // the centred pivot splits that into 20 per side. The height does not stretch, so 200 is the
    // real height, from 30 up to 230.
    RectTransform& strip = AddRect(root, "Strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-40, 200});
    c = strip.WorldCorners();
    ExpectNear(c[0], {20 * s, 30 * s}, 0.01f, "strip bottom-left");
    ExpectNear(c[2], {w - 20 * s, 230 * s}, 0.01f, "strip top-right");
    EXPECT_NEAR(strip.Size().x, w / s - 40, 0.01f);

    RectTransform& badge = AddRect(strip.Object(), "Badge", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
    c = badge.WorldCorners();
    ExpectNear(c[1], {w - 70 * s, 230 * s}, 0.01f, "badge top-left");
    ExpectNear(c[3], {w - 20 * s, 180 * s}, 0.01f, "badge bottom-right");
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasLayoutTest,
                         ::testing::Values(ScreenCase{"PortraitPhone", 1080, 1920, 1.0f},
                                           ScreenCase{"TallPhone", 1080, 2400, 1.0f},
                                           ScreenCase{"LandscapeTablet", 2048, 1536, 0.8f}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

class RectTransformTest : public ::testing::Test {
protected:
    RectTransformTest() { canvas.AddComponent<Canvas>(); }
    // Declared before the canvas so that the engine exists when Create runs; both are ready before
    // the constructor body adds the Canvas.
    Engine engine;
    SceneObject& canvas = SceneObject::Create("Canvas");
};

// With full-stretch anchors the size delta is offset max minus offset min: -30 - 10 = -40 and -40
// - 20 = -60.
TEST_F(RectTransformTest, OffsetsMoveOneCornerAndKeepTheOther) {
    RectTransform& rect = AddRect(canvas, "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    rect.SetOffsetMin({10, 20});
    rect.SetOffsetMax({-30, -40});
    ExpectNear(rect.OffsetMin(), {10, 20}, 0.01f, "offset min");
    ExpectNear(rect.OffsetMax(), {-30, -40}, 0.01f, "offset max");
    ExpectNear(rect.SizeDelta(), {-40, -60}, 0.01f, "size delta");
    auto c = rect.WorldCorners();
    ExpectNear(c[0], {10, 20}, 0.01f, "bottom-left");
    ExpectNear(c[2], {1050, 1880}, 0.01f, "top-right");
}

TEST_F(RectTransformTest, ScreenChangeRelayoutsStretchedElementsNextFrame) {
    RectTransform& full = AddRect(canvas, "Full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform& corner = AddRect(full.Object(), "Corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100});
    Screen::SetSize(1080, 2400);
    engine.Step();
    ExpectNear(full.WorldCorners()[2], {1080, 2400}, 0.01f, "stretched to the new top");
    ExpectNear(corner.WorldCorners()[2], {1070, 2390}, 0.01f, "child follows its parent's corner");
    ExpectNear(corner.AnchoredPosition(), {-10, -10}, 0.01f, "anchored position unchanged");
}

// Anchors and pivot are all at the lower left, so corner 0 lands on the anchored position whatever
// the size is.
TEST_F(RectTransformTest, ValuesSetBeforeCreationApplyOnActivation) {
    SceneObject& hidden = SceneObject::Create("Hidden", &canvas);
    hidden.SetActive(false);
    auto& rect = hidden.AddComponent<RectTransform>([](RectTransform& r) {
        r.SetAnchors({0, 0}, {0, 0});
        r.SetPivot({0, 0});
        r.SetAnchoredPosition({100, 200});
    });
    hidden.SetActive(true);
    ExpectNear(rect.WorldCorners()[0], {100, 200}, 0.01f, "placed by its pending values");
}

TEST_F(RectTransformTest, MovingTheObjectMovesTheAnchoredPosition) {
    RectTransform& rect = AddRect(canvas, "Hand", {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    // The first check comes before any Step, so the move must show at once; the second makes sure
    // layout does not restore the old position.
    rect.Object().SetPosition({300, 400, 0});
    ExpectNear(rect.AnchoredPosition(), {300, 400}, 0.01f, "after SetPosition");
    engine.Step();
    ExpectNear(rect.Object().Position().XY(), {300, 400}, 0.01f, "layout keeps the move");
}

TEST_F(RectTransformTest, ScaleAndRotationTurnAboutThePivot) {
    RectTransform& rect =
        AddRect(canvas, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    rect.Object().SetLocalScale({0.5f, 0.5f, 1});
    auto c = rect.WorldCorners();
    ExpectNear(c[0], {490, 935}, 0.01f, "scaled bottom-left");
    ExpectNear(c[2], {590, 985}, 0.01f, "scaled top-right");

    rect.Object().SetLocalScale({1, 1, 1});
    // Turned about 540, 960, the card spans 490 to 590 across and 860 to 1060 up, so the first
    // point is inside and the second, which the unrotated card would cover, is outside.
    rect.Object().SetLocalRotation(90);
    EXPECT_TRUE(rect.ContainsScreenPoint({540, 1050})) << "the long side now runs up";
    EXPECT_FALSE(rect.ContainsScreenPoint({630, 960})) << "and no longer sideways";

    rect.Object().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(rect.ContainsScreenPoint({540, 960})) << "a flattened element covers nothing";
}

}  // namespace
}  // namespace wr

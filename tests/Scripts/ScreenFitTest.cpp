// Fitting the camera, the safe-area container and the background to any screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "BoardArt.h"
#include "CameraFit.h"
#include "SafeArea.h"
#include "SceneBackground.h"
#include "UIBackgrounds.h"
#include "core/Engine.h"
#include "core/SceneObject.h"
#include "core/Screen.h"
#include "render/Camera.h"
#include "render/SpriteRenderer.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"

namespace wr {
namespace {

// Provides an engine, a camera and helpers to set the screen and place boxes. A test sets the
// screen, adds what is to be fitted, calls Fit and then steps the engine, since the fitting
// happens during a frame.
class ScreenFitFixture : public ::testing::Test {
protected:
    ScreenFitFixture() {
        camera = &SceneObject::Create("Camera").AddComponent<Camera>();
        camera->Object().SetPosition({0, 0, -10});
    }
    void SetScreen(int width, int height, std::optional<Rect> safeArea = {}) {
        Screen::SetSize(width, height);
        // Without an argument this clears an earlier override, so the safe area is again the one
        // the screen reports.
        engine.Screen().safeAreaOverride = safeArea;
    }
    /// A sliced sprite drawing a box of that size centred there.
    SpriteRenderer& Box(Vector2 size, Vector2 centre = {}) {
        auto& sprite = SceneObject::Create("Box").AddComponent<SpriteRenderer>();
        sprite.sprite = BoardArt::RoundedRect(0.1f);
        // In sliced mode the size member sets the drawn box, so the bounds to be fitted are
        // exactly what the test asks for.
        sprite.drawMode = SpriteDrawMode::Sliced;
        sprite.size = size;
        sprite.Object().SetPosition({centre.x, centre.y, 0});
        return sprite;
    }
    CameraFit& Fit() { return camera->Object().AddComponent<CameraFit>(); }

    Engine engine;
    Camera* camera = nullptr;
};

// A screen, the size of the board on it, and the camera expected. The orthographic size is half
// the height of the view in world units. As an example, a 6 x 10 board gets 0.4 units of margin on
// each side, so 10.8 units must fit into 1420 free pixels; half of the 1920 pixel screen then
// shows 10.8 / 1420 * 960, about 7.3 units.
struct FitCase {
    const char* name;
    int width, height;
    std::optional<Rect> safeArea;
    Vector2 bounds;
    float orthographicSize;
    Vector2 cameraAt;  // the bounds are centred at (2, 1)
};

class CameraFitTest : public ScreenFitFixture, public ::testing::WithParamInterface<FitCase> {};

// The axis that needs more units per pixel decides. For 6 x 8 on the phone, the width needs 6.8 /
// 1080 = 0.0063 and the height 8.8 / 1420 = 0.0062, so the width wins. The camera then moves
// opposite to the offset of the free rectangle: to show the board 80 pixels higher, it goes down
// by 80 pixels' worth of units.
TEST_P(CameraFitTest, FitsTheBoundsBetweenTheHudBands) {
    const FitCase& c = GetParam();
    SetScreen(c.width, c.height, c.safeArea);
    Box(c.bounds, {2, 1});
    Fit();
    engine.Step();
    // Allows 0.001 up to a value of 100 and a hundred-thousandth of the value beyond. The case
    // without room expects 8448, where a float cannot be held to 0.001 after several operations.
    auto near = [](float expected) { return 1e-3f * std::max(1.0f, std::abs(expected) / 100); };
    EXPECT_NEAR(camera->orthographicSize, c.orthographicSize, near(c.orthographicSize));
    EXPECT_NEAR(camera->Object().Position().x, c.cameraAt.x, near(c.cameraAt.x));
    EXPECT_NEAR(camera->Object().Position().y, c.cameraAt.y, near(c.cameraAt.y));
    // The fit may move the camera sideways and up or down, but its depth must stay as it was set.
    EXPECT_EQ(camera->Object().Position().z, -10);
}

// Phone: the free rectangle runs from y 330 to 1750, 80 pixels above the screen's centre.
INSTANTIATE_TEST_SUITE_P(
    Screens, CameraFitTest,
    ::testing::Values(
        FitCase{"phone, 6 x 10: the height decides",
                1080,
                1920,
                {},
                {6, 10},
                10.8f / 1420 * 960,
                {2, 1 - 80 * 10.8f / 1420}},
        FitCase{"phone, 6 x 8: the width decides",
                1080,
                1920,
                {},
                {6, 8},
                6.8f / 1080 * 960,
                {2, 1 - 80 * 6.8f / 1080}},
        FitCase{"tiny board keeps size 3", 1080, 1920, {}, {1, 1}, 3, {2, 1 - 80 * 6.0f / 1920}},
        // Scale 0.8: bands of 136 and 264 pixels; the free rectangle's centre is 64 pixels up.
        FitCase{"landscape tablet", 2048, 1536, {}, {6, 10}, 10.8f / 1136 * 768, {2, 1 - 64 * 10.8f / 1136}},
        // Scale 1170 / 1080: free from y 459.5 to 2206.83; its centre 67.17 pixels above the screen's.
        FitCase{"notched phone",
                1170,
                2532,
                Rect{0, 102, 1170, 2289},
                {6, 10},
                10.8f / 1747.333f * 1266,
                {2, 1 - 67.1667f * 10.8f / 1747.333f}},
        // A side cut-out shifts the free rectangle right by 60 pixels: the camera goes left.
        FitCase{"cut-out at the left",
                1080,
                1920,
                Rect{120, 0, 960, 1920},
                {6, 8},
                6.8f / 960 * 960,
                {2 - 60 * 6.8f / 960, 1 - 80 * 6.8f / 960}},
        // Bands that leave no room count as one pixel: far out instead of failing.
        FitCase{"no room left",
                1080,
                1920,
                Rect{0, 0, 1080, 400},
                {6, 8},
                8.8f * 960,
                {2, 1 - 8.8f * (280 - 960)}}),
    [](const auto& caseInfo) { return "Case" + std::to_string(caseInfo.index); });

TEST_F(ScreenFitFixture, ANotchRefitsOnTheNextFrame) {
    SetScreen(1080, 1920);
    Box({6, 10});
    Fit();
    engine.Step();
    ASSERT_NEAR(camera->orthographicSize, 10.8f / 1420 * 960, 1e-3f);

    // The free rectangle now runs from 330 to 1650, so 1320 pixels remain and their centre is at
    // 990, 30 above the middle of the screen. The existing CameraFit has to notice this by itself,
    // as Fit is not called again.
    engine.Screen().safeAreaOverride = Rect{0, 0, 1080, 1820};  // the top comes down by 100 pixels
    engine.Step();
    EXPECT_NEAR(camera->orthographicSize, 10.8f / 1320 * 960, 1e-3f);
    EXPECT_NEAR(camera->Object().Position().y, -(990 - 960) * 10.8f / 1320, 1e-3f);
}

TEST_F(ScreenFitFixture, WhatAppearsInTheFirstFrameIsFittedOneFrameLater) {
    SetScreen(1080, 1920);
    SpriteRenderer& box = Box({6, 8});
    Fit();
    engine.Step();
    // The first frame fitted a height of 8, where the width decides and the size is about 6.04.
    // The second frame must measure again and reach about 7.3.
    box.size = {6, 10};  // grew during the first frame
    engine.Step();
    EXPECT_NEAR(camera->orthographicSize, 10.8f / 1420 * 960, 1e-3f);
}

TEST_F(ScreenFitFixture, TheBackgroundCoversTheViewAndNeverCountsForTheFit) {
    SetScreen(2048, 1536);  // landscape, with only a portrait picture
    Box({6, 10});
    // Copies just the portrait picture into a set of its own, leaving the landscape one empty, so
    // the fallback is used on a wide screen.
    UIBackgrounds art;
    art.portrait = UIBackgrounds::Load().portrait;
    // As a child of the camera, the background moves along when the fit shifts the view.
    SceneObject& background = SceneObject::Create("Background", &camera->Object());
    auto& sprite = background.AddComponent<SpriteRenderer>();
    background.AddComponent<SceneBackground>().art = &art;
    Fit();
    engine.Step();

    ASSERT_EQ(sprite.sprite, art.portrait);
    // If the background counted as content, its larger bounds would push the camera further out
    // than the box needs.
    EXPECT_NEAR(camera->orthographicSize, 10.8f / 1136 * 768, 1e-3f);  // the box alone
    const Rect view = camera->WorldView();
    const Rect covered = *sprite.WorldBounds();
    EXPECT_LE(covered.x, view.x + 1e-3f);
    EXPECT_LE(covered.y, view.y + 1e-3f);
    EXPECT_GE(covered.Max().x, view.Max().x - 1e-3f);
    EXPECT_GE(covered.Max().y, view.Max().y - 1e-3f);
    // A portrait picture on a landscape view is scaled until its width matches, and its height
    // then reaches past the top and bottom.
    EXPECT_NEAR(covered.width, view.width, 1e-3f);  // cover, the wider side exactly
}

TEST(UIBackgroundsTest, ChoosesByAspect) {
    Engine engine;
    const UIBackgrounds& art = UIBackgrounds::Load();
    EXPECT_EQ(art.For(0.5f), art.portrait);
    // A square screen still takes the portrait picture; of the ratios tried here, only 1.5 is wide
    // enough for landscape.
    EXPECT_EQ(art.For(1.0f), art.portrait);
    EXPECT_EQ(art.For(1.5f), art.landscape);
    UIBackgrounds portraitOnly;
    portraitOnly.portrait = art.portrait;
    // With no landscape picture to offer, a wide screen gets the portrait one instead of nothing.
    EXPECT_EQ(portraitOnly.For(1.5f), art.portrait);
}

TEST(UIBackgroundsTest, ABandOfRowsIsThoseRowsOfThePicture) {
    const Image whole = UIBackgrounds::Paint(90, 70);
    // Asks for 33 rows from row 20, so row 0 of the band is row 20 of the whole and its last row
    // is 52. Pixels must match exactly, which means that a row's colours may depend on its place
    // in the full picture but not on where the band starts.
    const Image band = UIBackgrounds::PaintRows(90, 70, 20, 33);
    ASSERT_EQ(band.height, 33);
    for (int y = 0; y < band.height; ++y)
        for (int x = 0; x < band.width; ++x)
            ASSERT_EQ(band.At(x, y), whole.At(x, y + 20)) << x << ", " << y;
}

TEST_F(ScreenFitFixture, SafeAreaCoversTheDeviceSafeAreaAndFollowsIt) {
    SetScreen(1170, 2532, Rect{0, 102, 1170, 2289});
    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& hud = SceneObject::Create("HudSafeArea", &canvas);
    auto& rect = hud.AddComponent<RectTransform>();
    hud.AddComponent<SafeArea>();
    engine.Step();
    // Corner 0 is the bottom left and corner 2 the top right. The safe area starts at 102 and is
    // 2289 high, so its top is at 2391, which leaves 141 pixels of the 2532 free above it.
    auto corners = rect.WorldCorners();
    EXPECT_NEAR(corners[0].y, 102, 1e-2f);
    EXPECT_NEAR(corners[2].y, 2391, 1e-2f);
    EXPECT_NEAR(corners[2].x, 1170, 1e-2f);

    // Clearing the override gives back the full screen, and one frame must be enough for the
    // container to grow to it.
    engine.Screen().safeAreaOverride.reset();  // the notch is gone (say, rotated away)
    engine.Step();
    corners = rect.WorldCorners();
    EXPECT_NEAR(corners[0].y, 0, 1e-2f);
    EXPECT_NEAR(corners[2].y, 2532, 1e-2f);
}

}  // namespace
}  // namespace wr

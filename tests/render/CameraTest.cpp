/*
 * Checks how an orthographic camera maps between screen and world, and which camera counts as the
 * main one. The parameterised fixture sets the screen size, then places a camera at (2, -3, -10),
 * so the test can work out the expected world edges from the size alone. It compares the centre
 * and two opposite corners with those edges, then sends points to the world and back. The second
 * test needs no screen and builds its own small tree.
 */
#include <gtest/gtest.h>

#include "core/Engine.h"
#include "core/Screen.h"
#include "render/Camera.h"

namespace wr {
namespace {

struct ScreenSize {
    int width, height;
};

class CameraScreenTest : public testing::TestWithParam<ScreenSize> {
protected:
    void SetUp() override {
        Screen::SetSize(GetParam().width, GetParam().height);
        SceneObject& object = SceneObject::Create("Camera");
        object.SetPosition({2, -3, -10});
        camera = &object.AddComponent<Camera>([](Camera& c) { c.orthographicSize = 4; });
    }
    Engine engine;
    Camera* camera = nullptr;
};

TEST_P(CameraScreenTest, ScreenEdgesMeetTheViewAndPointsRoundTrip) {
    float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
    // orthographicSize is half the view's height, so the half-width is that times the aspect
    // ratio: 4 * 540 / 960 = 2.25 on the first screen.
    float halfWidth = 4 * w / h;
    // Screen z is the distance in front of the camera, so 10 from z = -10 lands on z = 0.
    Vector3 centre = camera->ScreenToWorld({w / 2, h / 2, 10});
    EXPECT_NEAR(centre.x, 2, 1e-4f);
    EXPECT_NEAR(centre.y, -3, 1e-4f);
    EXPECT_NEAR(centre.z, 0, 1e-4f);
    Vector3 topRight = camera->ScreenToWorld({w, h, 0});
    EXPECT_NEAR(topRight.x, 2 + halfWidth, 1e-4f);
    EXPECT_NEAR(topRight.y, -3 + 4, 1e-4f);
    Vector3 bottomLeft = camera->ScreenToWorld({0, 0, 0});
    EXPECT_NEAR(bottomLeft.x, 2 - halfWidth, 1e-4f);
    EXPECT_NEAR(bottomLeft.y, -3 - 4, 1e-4f);

    for (Vector3 screen : {Vector3{0, 0, 0}, Vector3{w * 0.25f, h * 0.8f, 3}, Vector3{w - 1, 17, 10}}) {
        Vector3 back = camera->WorldToScreen(camera->ScreenToWorld(screen));
        // The pixel tolerance is looser because world rounding errors grow on the way back: at
        // 1920 high, one unit is 1920 / 8 = 240 pixels.
        EXPECT_NEAR(back.x, screen.x, 1e-2f);
        EXPECT_NEAR(back.y, screen.y, 1e-2f);
        EXPECT_NEAR(back.z, screen.z, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraScreenTest,
                         testing::Values(ScreenSize{540, 960}, ScreenSize{1080, 1920}, ScreenSize{1920, 1080},
                                         ScreenSize{333, 777}));

TEST(CameraMainTest, IsTheFirstActiveAndEnabledCameraInTreeOrder) {
    Engine engine;
    EXPECT_EQ(Camera::Main(), nullptr);
    SceneObject& off = SceneObject::Create("Off");
    off.AddComponent<Camera>();
    off.SetActive(false);
    SceneObject& parent = SceneObject::Create("Parent");
    auto& disabled = SceneObject::Create("Disabled", &parent).AddComponent<Camera>();
    disabled.SetEnabled(false);
    auto& nested = SceneObject::Create("Nested", &parent).AddComponent<Camera>();
    auto& later = SceneObject::Create("Later").AddComponent<Camera>();
    // Off and Disabled both come earlier in the tree, but one has an inactive object and the other
    // a disabled component.
    EXPECT_EQ(Camera::Main(), &nested);
    nested.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &later);
}

}  // namespace
}  // namespace wr

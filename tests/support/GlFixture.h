#pragma once
// A 100 x 100 offscreen frame seen by a camera at the origin showing 10 x 10 world units, so one
// world unit is 10 pixels and world (0, 0) is the frame's centre. Skips when no GL context can be made.
#include <gtest/gtest.h>

#include "core/Engine.h"
#include "core/Log.h"
#include "gl/GlRenderer.h"
#include "gl/Window.h"
#include "render/RenderService.h"
#include "render/SpriteRenderer.h"

namespace wr {

class GlFixture : public testing::Test {
protected:
    static constexpr int FrameSize = 100;

    void SetUp() override {
        LogCapture log;
        window = Window::Open({.title = "test", .width = FrameSize, .height = FrameSize, .vsync = false});
        if (!window) {
            std::string reason = log.Entries().empty() ? "unknown" : log.Entries().back().message;
            GTEST_SKIP() << "no GL ES 3 context (run with SDL_VIDEODRIVER=offscreen): " << reason;
        }
        renderer = std::make_unique<GlRenderer>();
        SceneObject& eye = SceneObject::Create("Camera");
        eye.SetPosition({0, 0, -10});
        camera = &eye.AddComponent<Camera>([](Camera& c) {
            c.orthographicSize = 5;
            c.clearColor = Color::Black();
        });
    }
    void TearDown() override {
        renderer.reset();  // its GL objects go before the context
        window.reset();
    }

    /// Renders the scene and reads the frame back.
    Image Frame() {
        renderer->Render(engine.Service<RenderService>().Collect(), Camera::Main());
        return window->ReadPixels();
    }
    /// The frame's pixel under a world point.
    Color32 At(const Image& frame, Vector2 world) const {
        Vector3 screen = camera->WorldToScreen(world);
        return frame.At(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
    /// A sprite renderer of the whole texture on a new object at position, pivot at the centre.
    SpriteRenderer& AddSprite(std::shared_ptr<Texture> texture, Vector2 position, float pixelsPerUnit,
                              Color tint = Color::White()) {
        SceneObject& object = SceneObject::Create(texture->Name());
        object.SetPosition(position);
        auto& sprite = object.AddComponent<SpriteRenderer>();
        sprite.sprite = Sprite::Create(std::move(texture), pixelsPerUnit);
        sprite.color = tint;
        return sprite;
    }
    static std::shared_ptr<Texture> Solid(Color32 color, std::string name = "Solid") {
        return Texture::FromImage(Image(1, 1, color), std::move(name));
    }

    Engine engine;
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
    Camera* camera = nullptr;
};

/// Channels equal within a small tolerance (GPU rounding).
inline testing::AssertionResult Near(Color32 actual, Color32 expected, int tolerance = 3) {
    auto close = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ") instead of ("
           << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ")";
}

}  // namespace wr

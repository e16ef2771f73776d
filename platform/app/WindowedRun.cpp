#include "app/WindowedRun.h"

#include <chrono>
#include <cstdlib>

#include "audio/AudioService.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Screen.h"
#include "core/Time.h"
#include "gl/GlRenderer.h"
#include "gl/Window.h"
#include "render/Camera.h"
#include "render/RenderService.h"
#include "storage/ImageCodec.h"

namespace wr {
namespace {

void DrawFrame(GlRenderer& renderer) {
    DrawList& list = Engine::Current().Service<RenderService>().Collect();
    renderer.Render(list, Camera::Main());
}

int RunScreenshot(const AppOptions& options, const AppHooks& hooks, Window& window, GlRenderer& renderer) {
    Engine& engine = Engine::Current();
    // At least one frame, so that every object has had its first frame before it is drawn.
    do {
        window.PumpEvents();
        if (hooks.beforeFrame)
            hooks.beforeFrame();
        engine.Step(options.FrameSeconds());
    } while (Time::PreciseUnscaledSeconds() + 1e-6 < options.screenshotAt);
    DrawFrame(renderer);
    if (!WritePng(*options.screenshotPath, window.ReadPixels()))
        return 1;
    return 0;
}

int RunInteractive(const AppOptions& options, const AppHooks& hooks, Window& window, GlRenderer& renderer) {
    Engine& engine = Engine::Current();
    AudioService::Current().UseBackend(AudioBackend::Sdl);
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (window.PumpEvents()) {
        auto now = Clock::now();
        float frameSeconds = std::chrono::duration<float>(now - last).count();
        last = now;
        if (hooks.beforeFrame)
            hooks.beforeFrame();
        engine.Step(frameSeconds);
        DrawFrame(renderer);
        window.SwapBuffers();
        if (options.seconds && Time::UnscaledSeconds() >= *options.seconds)
            break;
    }
    return 0;
}

}  // namespace

int RunWindowed(const AppOptions& options, const AppHooks& hooks) {
    WindowOptions windowOptions;
    if (options.screenshotPath) {
        // Screenshots never need a display: Mesa's offscreen surface serves.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        windowOptions.resizable = false;
        windowOptions.vsync = false;
    }
    windowOptions.width = Screen::Width();
    windowOptions.height = Screen::Height();
    auto window = Window::Open(windowOptions);
    if (!window) {
        Log::Error("No window could be opened; try --headless");
        return 1;
    }
    GlRenderer renderer;
    return options.screenshotPath ? RunScreenshot(options, hooks, *window, renderer)
                                  : RunInteractive(options, hooks, *window, renderer);
}

}  // namespace wr

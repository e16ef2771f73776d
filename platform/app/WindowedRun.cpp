#include "app/WindowedRun.h"

#include <chrono>
#include <thread>

#include "app/OffscreenFrames.h"
#include "audio/AudioService.h"
#include "core/AppSignals.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Screen.h"
#include "core/Time.h"
#include "gl/GlRenderer.h"
#include "gl/Window.h"
#include "storage/ImageCodec.h"

namespace wr {
namespace {
constexpr int DefaultRate = 60;  // frames a second when the display does not say
}  // namespace

int RunScreenshot(const AppOptions& options, const AppHooks& hooks) {
    auto frames = OffscreenFrames::Open();
    if (!frames) {
        Log::Error("No offscreen GL context could be made for the screenshot");
        return 1;
    }
    Engine& engine = Engine::Current();
    // At least one frame, so that every object has had its first frame before it is drawn.
    do {
        if (hooks.beforeFrame)
            hooks.beforeFrame();
        engine.Step(options.FrameSeconds());
        if (hooks.afterFrame)
            hooks.afterFrame(nullptr);
    } while (Time::PreciseUnscaledSeconds() + 1e-6 < options.screenshotAt);
    frames->Draw();
    return WritePng(*options.screenshotPath, frames->Read()) ? 0 : 1;
}

int RunInteractive(const AppOptions& options, const AppHooks& hooks, Window& window) {
    GlRenderer renderer;
    Engine& engine = Engine::Current();
    AudioService& audio = AudioService::Current();
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (window.PumpEvents()) {
        auto now = Clock::now();
        double frameSeconds = std::chrono::duration<double>(now - last).count();
        last = now;
        if (hooks.beforeFrame)
            hooks.beforeFrame();
        engine.Step(frameSeconds);
        // Nobody sees a hidden or minimised window: the game goes on, the drawing waits.
        if (window.Visible())
            renderer.RenderScene();
        if (hooks.afterFrame)
            hooks.afterFrame(nullptr);
        if (window.Visible())
            window.SwapBuffers();
        // Sound waits until the first frame is up, and opens alongside the frames that follow.
        if (engine.Clock().frame == 1)
            audio.UseBackend(AudioBackend::Sdl);
        audio.TakeOpenedDevice();
        if ((options.seconds && Time::UnscaledSeconds() >= *options.seconds) ||
            AppSignals::Current().QuitRequested())
            break;
        // Vsync may be missing or off, and a hidden window has none: never run faster than the display.
        int rate = window.RefreshRate();
        std::this_thread::sleep_until(now +
                                      std::chrono::duration<double>(1.0 / (rate > 0 ? rate : DefaultRate)));
    }
    return 0;
}

}  // namespace wr

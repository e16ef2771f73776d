#include "app/WindowedRun.h"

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
int RunScreenshot(const AppOptions& options, const AppHooks& hooks, OffscreenFrames& frames) {
    Engine& engine = Engine::Current();
    // At least one frame, so that every object has had its first frame before it is drawn.
    do {
        if (hooks.beforeFrame)
            hooks.beforeFrame();
        engine.Step(options.FrameSeconds());
        if (hooks.afterFrame)
            hooks.afterFrame(nullptr);
    } while (Time::PreciseUnscaledSeconds() + 1e-6 < options.screenshotAt);
    frames.Draw();
    return WritePng(*options.screenshotPath, frames.Read()) ? 0 : 1;
}

int RunInteractive(const AppOptions& options, const AppHooks& hooks, Window& window) {
    GlRenderer renderer;
    Engine& engine = Engine::Current();
    AudioService& audio = AudioService::Current();
    window.RunFrames([&](double frameSeconds) {
        if (hooks.beforeFrame)
            hooks.beforeFrame();
        // An input script plays on the fixed clock, as in a headless run: one script, one game.
        engine.Step(options.inputPath ? options.FrameSeconds() : frameSeconds);
        // Nobody sees a hidden or minimised window: the game goes on, the drawing waits.
        if (window.Visible())
            renderer.RenderScene();
        if (hooks.afterFrame)
            hooks.afterFrame(nullptr);
        if (window.Visible())
            window.SwapBuffers();
        // Sound waits until the first frame is up, and opens alongside the frames that follow.
        if (engine.Clock().frame == 1)
            audio.UseBackend(AudioBackend::Device);
        audio.TakeOpenedDevice();
        return !(options.seconds && Time::UnscaledSeconds() >= *options.seconds) &&
               !(window.EndsOnQuitRequest() && AppSignals::Current().QuitRequested());
    });
    return 0;
}

}  // namespace wr

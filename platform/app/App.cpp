#include "app/App.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/FrameStats.h"
#include "app/OffscreenFrames.h"
#include "app/WindowedRun.h"
#include "core/AppSignals.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Screen.h"
#include "core/Time.h"
#include "gl/Window.h"
#include "picking/WorldPicker.h"
#include "render/Batching.h"
#include "render/Camera.h"
#include "render/RenderService.h"
#include "storage/Preferences.h"
#include "storage/Resources.h"

namespace wr {
namespace {

constexpr int WindowWidth = 540, WindowHeight = 960;
constexpr int VirtualWidth = 1080, VirtualHeight = 1920;
constexpr float LongestRunSeconds = 600;

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path(error) : exe.parent_path();
}

// Milliseconds on the clock: the wall clock, or the CPU time of the calling thread.
double NowMs(FrameClock clock) {
    if (clock == FrameClock::Cpu) {
        timespec spent{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent);
        return static_cast<double>(spent.tv_sec) * 1e3 + static_cast<double>(spent.tv_nsec) / 1e6;
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// One frame's update and draw-list building, timed; the draw calls counted by the GL backend's rule.
void MeasuredStep(Engine& engine, double frameSeconds, FrameClock clock, FrameStats& stats) {
    const double start = NowMs(clock);
    engine.Step(frameSeconds);
    const DrawList& list = engine.Service<RenderService>().Collect();
    const double spent = NowMs(clock) - start;
    const Camera* camera = Camera::Main();
    Rect view = camera ? camera->WorldView() : Rect{};
    stats.AddFrame(spent, CountDrawCalls(list, view.width > 0 && view.height > 0));
}

int RunHeadless(const AppOptions& options, const AppHooks& hooks, OffscreenFrames* frames) {
    Engine& engine = Engine::Current();
    float limit = options.seconds.value_or(LongestRunSeconds);
    while (Time::UnscaledSeconds() + 1e-6f < limit) {
        if (hooks.beforeFrame)
            hooks.beforeFrame();
        if (hooks.frameStats)
            MeasuredStep(engine, options.FrameSeconds(), options.frameStats.value_or(FrameClock::Wall),
                         *hooks.frameStats);
        else
            engine.Step(options.FrameSeconds());
        if (frames)
            frames->Draw();
        if (hooks.afterFrame)
            hooks.afterFrame(frames);
        if ((hooks.finished && hooks.finished()) || AppSignals::Current().QuitRequested())
            break;
    }
    return 0;
}

}  // namespace

void ApplyCommonOptions(const AppOptions& options, int defaultWidth, int defaultHeight,
                        IFileSystem& playerFiles) {
    Resources::SetRoot(options.contentDir ? std::filesystem::path(*options.contentDir)
                                          : ExecutableFolder() / "content");
    // Headless and screenshot runs never touch a player's preferences unless they are given a file.
    if (options.prefsPath) {
        Preferences::UseFile(*options.prefsPath);
        std::error_code unreachable;  // a path the store cannot follow has left it in memory
        if (!std::filesystem::exists(*options.prefsPath, unreachable))
            Preferences::Save();  // the file is there from the start
    } else if (options.headless || options.screenshotPath || Preferences::DefaultFilePath().empty())
        Preferences::UseMemory();
    else
        Preferences::UseFile(Preferences::DefaultFilePath(), playerFiles);
    if (options.seed)
        Random::Seed(*options.seed);
    Screen::SetSize(options.width.value_or(defaultWidth), options.height.value_or(defaultHeight));
    Engine::Current().Screen().safeAreaOverride = options.safeArea;
}

int RunApp(const AppOptions& options, const AppHooks& hooks) {
    std::unique_ptr<Window> window;  // goes after the engine, as its scene may hold the window's GL objects
    Engine engine;
    // Opening a window or an offscreen surface is the slowest step of a start; the helpers paint meanwhile.
    // A headless run that draws nothing has nothing to wait for, and its scene paints what it shows.
    const bool opensSurface = !options.headless || hooks.drawHeadless;
    if (hooks.paintAhead && opensSurface)
        hooks.paintAhead();
    // SDL would fall back to a surface nobody sees and the game would run unseen: say so before anything
    // is built. The window opened on the display is the run's: SDL video starts once.
    if (!options.headless && !options.screenshotPath) {
        bool noDisplay = false;
        window = Window::OpenOnDisplay(
            {.width = options.width.value_or(WindowWidth), .height = options.height.value_or(WindowHeight)},
            noDisplay);
        if (!window) {
            Log::Error(noDisplay ? "No window could be opened (no display); try --headless or --screenshot"
                                 : "No window could be opened; try --headless");
            return 1;
        }
    }
    WorldPicker::Install();  // world presses are routed even in scenes without a canvas
    bool virtualScreen = options.headless || options.screenshotPath;
    ApplyCommonOptions(options, virtualScreen ? VirtualWidth : WindowWidth,
                       virtualScreen ? VirtualHeight : WindowHeight,
                       window ? window->PlayerFiles() : RealFileSystem());
    // The offscreen surface takes the screen's size, so it opens once that is set, before the scene.
    std::unique_ptr<OffscreenFrames> frames;
    if (options.screenshotPath || (options.headless && hooks.drawHeadless)) {
        if (!(frames = OffscreenFrames::Open())) {
            Log::Error(options.headless ? "No offscreen GL context could be made to draw the frames"
                                        : "No offscreen GL context could be made for the screenshot");
            return 1;
        }
    }
    // Whatever the game has stored is on disk before the system may end the app in the background.
    Subscription saveOnBackground(AppSignals::Current().WentToBackground, [] { Preferences::Save(); });
    if (hooks.registerScenes)
        hooks.registerScenes();
    engine.LoadScene(hooks.firstScene);
    int status = options.headless ? RunHeadless(options, hooks, frames.get())
                 : window         ? RunInteractive(options, hooks, *window)
                                  : RunScreenshot(options, hooks, *frames);
    if (hooks.beforeExit)
        hooks.beforeExit();
    return status;
}

}  // namespace wr

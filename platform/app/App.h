#pragma once
// Runs the game: sets up the engine, content, preferences and random numbers from the options, then
// loops headless (fixed clock, no window, and no GL unless the hooks ask for drawn frames), in a window,
// or offscreen for one screenshot.
#include <functional>

#include "app/AppOptions.h"
#include "storage/FileSystem.h"

namespace wr {

class FrameStats;
class OffscreenFrames;

struct AppHooks {
    /// Starts painting the first scene's pictures on the helpers; called once the engine exists, before
    /// the window or the offscreen surface opens, so that the two go on side by side (not in headless runs
    /// that draw nothing).
    std::function<void()> paintAhead;
    /// Registers the game's scenes with the engine; called once the engine exists.
    std::function<void()> registerScenes;
    int firstScene = 0;
    /// Called before every frame (scripted input feeds the pointer here).
    std::function<void()> beforeFrame;
    /// Headless runs draw every frame offscreen through the GL backend, at the screen size.
    bool drawHeadless = false;
    /// Called after every frame, once it is drawn; frames holds the drawn frame in headless runs that
    /// draw, and is null otherwise.
    std::function<void(const OffscreenFrames* frames)> afterFrame;
    /// Called after every frame; returning true ends a headless run.
    std::function<bool()> finished;
    /// Headless runs measure every frame into this when it is set.
    FrameStats* frameStats = nullptr;
    /// Called once the loop has ended, while the engine still runs.
    std::function<void()> beforeExit;
};

/// Runs until the window closes, the hooks say so, or --seconds has passed; returns the exit status.
int RunApp(const AppOptions& options, const AppHooks& hooks);

/// Applies the options that do not depend on the mode: content root, preferences, seed, screen size.
/// The player's own preferences (windowed runs without --prefs) are kept in playerFiles.
void ApplyCommonOptions(const AppOptions& options, int defaultWidth, int defaultHeight,
                        IFileSystem& playerFiles = RealFileSystem());

}  // namespace wr

#pragma once
// The loops that draw: a window on the real clock, or one offscreen frame written as PNG.
#include "app/App.h"

namespace wr {

class OffscreenFrames;
class Window;

/// Draws the loaded scene in the window on the real clock until it closes or --seconds has passed; the
/// audio device is opened once the first frame is drawn.
int RunInteractive(const AppOptions& options, const AppHooks& hooks, Window& window);
/// Runs to --at and writes the frame drawn offscreen then as the --screenshot PNG.
int RunScreenshot(const AppOptions& options, const AppHooks& hooks, OffscreenFrames& frames);

}  // namespace wr

#pragma once
// The loops that draw: a window on the real clock, or one offscreen frame written as PNG.
#include "app/App.h"

namespace wr {

class Window;

/// Draws the loaded scene in the window on the real clock until it closes or --seconds has passed; the
/// audio device is opened once the first frame is drawn.
int RunInteractive(const AppOptions& options, const AppHooks& hooks, Window& window);
/// Opens the offscreen surface and writes the frame at --at as the --screenshot PNG.
int RunScreenshot(const AppOptions& options, const AppHooks& hooks);

}  // namespace wr

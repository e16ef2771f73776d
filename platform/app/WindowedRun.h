#pragma once
// The loops that draw: a window on the real clock, or one offscreen frame written as PNG.
#include "app/App.h"

namespace wr {

/// Opens the window (or the offscreen surface for --screenshot), loads the first scene and runs.
int RunWindowed(const AppOptions& options, const AppHooks& hooks);

}  // namespace wr

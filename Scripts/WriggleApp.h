#pragma once
// The game as a program: its scenes, and for headless runs the level file, the input script, the
// event trace and the default stop two seconds after the level is over.
#include <ostream>

#include "app/AppOptions.h"

namespace wr {

class WriggleApp {
public:
    static constexpr float SecondsAfterLevelOver = 2;

    /// Runs the game; the trace (with --trace) goes to traceOut. Returns the exit status: 0 after a run,
    /// 2 for a level file or input script that does not load.
    static int Run(const AppOptions& options, std::ostream& traceOut);
};

}  // namespace wr

#pragma once
// The game as a program: its scenes, and for headless runs the level file, the input script, the
// event trace and the default stop two seconds after the level is over.
#include <optional>
#include <ostream>

#include "LevelData.h"
#include "app/AppOptions.h"

namespace wr {

class WriggleApp {
public:
    static constexpr float SecondsAfterLevelOver = 2;

    /// Runs the game; the trace (with --trace) goes to traceOut. Returns the exit status: 0 after a run,
    /// 2 for a level file or input script that does not load. With gameTimeStopsAt, game time stands
    /// still from that many seconds of it while the interface's motion (on unscaled time) plays on.
    static int Run(const AppOptions& options, std::ostream& traceOut,
                   std::optional<double> gameTimeStopsAt = std::nullopt);
    /// The level scene in the current engine, as the game builds it: board (with its level, or
    /// levelOverride), level controller, HUD and the objects every scene brings.
    static void BuildLevelScene(const std::optional<LevelData>& levelOverride);
    /// Starts painting the interface's pictures on the current engine's workers, unless they are made.
    static void PaintInterfaceAhead();
};

}  // namespace wr

#pragma once
// A solution as an input script for `wriggle --headless`: one drag per block step, booster presses and
// taps, and after every move that lets snakes go, a wait for their launches (0.3 s apart, a path test
// every 0.1 s) and glides (10 cells a second), and for a key's flight to its lock.
#include <string>
#include <vector>

#include "GameRules.h"
#include "LevelModel.h"

namespace wr {

class ReplayScript {
public:
    // Snakes may launch within a path test after their quiet time; one more test for the frame's slack.
    static constexpr double StartWait = GameRules::StartDelaySeconds + 2 * GameRules::PathCheckSeconds;
    static constexpr double DragSeconds = 0.3;  // down, move one cell, up, each 0.1 s apart
    // The gap between launches and the next path test.
    static constexpr double LaunchSeconds = GameRules::LaunchGapSeconds + GameRules::PathCheckSeconds;
    static constexpr double GlideCells = GameRules::GlideCellsPerSecond;  // cells a second
    static constexpr double KeyFlight = 0.9;  // the key's 0.8 s flight to its lock, and a frame

    /// The script of the moves, which must be a solution of the level.
    static std::string Write(const LevelData& level, const std::vector<LevelMove>& moves);
};

}  // namespace wr

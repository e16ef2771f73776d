#pragma once
// Seeded input scripts for soak runs. A chaotic run drags blocks to random cells (off the board too),
// taps cells and screen points, presses the game's buttons and keys, and sends the app to the background
// and back. A guided run plays the level's solution slower by a random stretch, with stray taps between
// its drags, so that completions and their stars come up as well. A run that starts in the main menu
// presses Play first. The same seed gives the same run.
#include <cstdint>
#include <string>
#include <vector>

#include "LevelData.h"

namespace wr {

struct PlayPlan {
    std::string script;
    double seconds = 0;  // the real time the run is given
    int fps = 60;
    bool guided = false;
};

class RandomPlay {
public:
    /// solution: the lines of the level's solution script ("TIME ACTION ARGS"), or none.
    static PlayPlan Make(const LevelData& level, const std::vector<std::string>& solution, std::uint64_t seed,
                         bool fromMenu = false);
};

}  // namespace wr

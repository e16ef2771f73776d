#pragma once
// An exact breadth-first search over a level's states: the fewest one-cell block steps (a linked group
// stepping once is one step, a booster use is one step) that clear the board.
#include <cstddef>
#include <optional>
#include <vector>

#include "LevelModel.h"

namespace wr {

struct SolveOptions {
    bool boosters = false;  // allow the boosters unlocked at levelNumber, within a fresh stock
    int levelNumber = 1;
    BoosterMode only = BoosterMode::None;  // with boosters: this one alone (a lesson's own booster)
    int stock = GameRules::StartingStock;  // with boosters: uses of each
    std::size_t stateLimit = 5'000'000;

    /// What the game guarantees the level: a lesson level the booster it teaches, once; any other
    /// level no booster at all, since the player's stock may be spent.
    static SolveOptions Granted(const LevelData& level, int levelNumber) {
        return {.boosters = level.boosterTutorial != BoosterMode::None,
                .levelNumber = levelNumber,
                .only = level.boosterTutorial,
                .stock = GameRules::LessonStock};
    }
};

struct SolveResult {
    std::optional<bool> solvable;  // nothing: the state limit ended the search
    int par = 0;                   // moves of the solution, when solvable
    std::size_t states = 0;        // distinct states seen
    std::vector<LevelMove> solution;
    double ms = 0;

    /// The moves that change the board: every move but a freeze.
    int BoardMoves() const;
};

class LevelSolver {
public:
    /// Solves a record that LevelModel::Check accepts. With boosters, a level whose time limit is below
    /// the fair minimum for its solution starts with a freeze when one is unlocked.
    static SolveResult Solve(const LevelData& level, const SolveOptions& options = {});
};

}  // namespace wr

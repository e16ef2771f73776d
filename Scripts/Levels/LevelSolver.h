#pragma once
// An exact breadth-first search over a level's states: the fewest one-cell block steps (a linked group
// stepping once is one step, a booster use is one step) that clear the board.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "LevelModel.h"

namespace wr {

struct SolveOptions {
    bool boosters = false;  // allow the boosters unlocked at levelNumber, within a fresh stock
    int levelNumber = 1;
    BoosterMode only = BoosterMode::None;  // with boosters: this one alone (a lesson's own booster)
    int stock = GameRules::StartingStock;  // with boosters: uses of each
    std::size_t stateLimit = 5'000'000;    // at most LevelSolver::MaxStates
    int moveLimit = 0;  // above 0: no state further than this many moves is searched, as at the state limit
    /// The search ends when this moment passes, as when the state limit is reached.
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();

    /// The boosters the search may use.
    LevelModel::Boosters Allowed() const;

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
    std::optional<std::string> refused;  // why the record was not searched: LevelModel::Check's first refusal
    std::optional<bool> solvable;        // nothing: refused, or the state limit or deadline ended the search
    int par = 0;                         // moves of the solution, when solvable
    std::size_t states = 0;              // distinct states seen
    std::vector<LevelMove> solution;
    double ms = 0;

    /// The moves that change the board: every move but a freeze.
    int BoardMoves() const;
};

/// Every shortest solution of a level at once: how many there are and which blocks they use.
struct ShortestSolutions {
    std::optional<bool> solvable;  // as in SolveResult
    int par = 0;                   // steps and booster uses; no freeze is counted
    std::size_t states = 0;        // states seen up to the par's depth
    double count = 0;              // distinct move sequences of par moves that clear the board
    double branching = 0;          // moves from a state, on average over the states searched
    std::vector<bool> used;        // by block record: some shortest solution steps or breaks it
};

class LevelSolver {
public:
    /// States are numbered in 32 bits; this many take some gigabytes on the largest boards.
    static constexpr std::size_t MaxStates = 50'000'000;

    /// Solves a record that LevelModel::Check accepts, and refuses any other. With boosters, a level whose
    /// time limit is below the fair minimum for its solution starts with a freeze when one is unlocked.
    static SolveResult Solve(const LevelData& level, const SolveOptions& options = {});
    /// Searches every state up to the par's depth; the time limit is not considered.
    static ShortestSolutions Shortest(const LevelData& level, const SolveOptions& options = {});
};

}  // namespace wr

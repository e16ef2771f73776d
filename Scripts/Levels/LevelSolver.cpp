#include "LevelSolver.h"

#include <algorithm>
#include <chrono>

#include "LevelSearch.h"

namespace wr {

int SolveResult::BoardMoves() const {
    return static_cast<int>(std::count_if(solution.begin(), solution.end(), [](const LevelMove& move) {
        return move.kind != LevelMove::Kind::Freeze;
    }));
}

SolveResult LevelSolver::Solve(const LevelData& level, const SolveOptions& options) {
    SolveResult result;
    if (auto refusals = LevelModel::Check(level); !refusals.empty()) {
        result.refused = refusals[0].pointer + ": " + refusals[0].message;
        return result;
    }
    auto started = std::chrono::steady_clock::now();
    LevelSearch search(level, options);
    search.Advance(MaxStates);
    result = search.Result();
    result.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return result;
}

}  // namespace wr

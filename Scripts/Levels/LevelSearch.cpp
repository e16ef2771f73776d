/*
 * Searches breadth first from a start state, so the first cleared state found is the fewest moves
 * away. The table numbers states in the order they are added and serves as the queue too: next
 * walks through it while successors join at the end. Advance works in slices and picks up where it
 * stopped, and Result rebuilds the moves from the parent links.
 */
#include "LevelSearch.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "FairTime.h"
#include "StateTable.h"

namespace wr {

LevelSearch::LevelSearch(const LevelData& level, const SolveOptions& searchOptions)
    : LevelSearch(level, LevelModel(level).Start(), searchOptions) {}

LevelSearch::LevelSearch(const LevelData& level, const LevelModel::State& start,
                         const SolveOptions& searchOptions)
    : model(level),
      options(searchOptions),
      boosters(searchOptions.Allowed()),
      table(std::make_unique<StateTable>(model.BlockRecords().size())) {
    static_assert(LevelSolver::MaxStates < UINT32_MAX,
                  "a state's number and the table's free mark fit 32 bits");
    options.stateLimit = std::min(options.stateLimit, LevelSolver::MaxStates);
    table->Add(start, StateTable::Free);
    // Depths are kept only under a move limit; an empty list means there is none.
    if (options.moveLimit > 0)
        depth.push_back(0);
    // A board that clears itself at the start is solved by state 0, with no moves.
    if (model.Cleared(start))
        goal = 0;
}

LevelSearch::~LevelSearch() = default;

std::size_t LevelSearch::Seen() const {
    return table->Size();
}

bool LevelSearch::Advance(std::size_t expansions) {
    const std::size_t blocks = model.BlockRecords().size();
    for (std::size_t done = 0; !Ended() && done < expansions; ++done, ++next) {
        // The clock is read once in 64 states to keep its cost down.
        if (next % 64 == 0 && std::chrono::steady_clock::now() >= options.deadline) {
            limited = true;  // no answer, as at the state limit
            break;
        }
        // With a limit of 2, states at depths 0 and 1 are expanded, so a solution of two moves is
        // still found.
        if (!depth.empty() && depth[next] >= options.moveLimit) {
            limited = true;  // breadth first: every later state is as far
            break;
        }
        const auto index = static_cast<std::uint32_t>(next);
        model.ForEachNext(table->Get(index, blocks), boosters,
                          [&](const LevelMove&, const LevelModel::State& after) {
                              // A state that Add turns down gets no depth, which keeps the list in
                              // step with the table's numbers.
                              if (goal || limited || !table->Add(after, index))
                                  return;
                              if (!depth.empty())
                                  depth.push_back(static_cast<std::uint16_t>(depth[index] + 1));
                              if (model.Cleared(after))
                                  goal = static_cast<std::uint32_t>(table->Size() - 1);
                              else if (table->Size() >= options.stateLimit)
                                  limited = true;
                          });
    }
    return Ended();
}

SolveResult LevelSearch::Result() const {
    SolveResult result;
    result.states = table->Size();
    if (!goal) {
        // Only a search that ran out of states proves there is no solution; a limited one leaves
        // solvable at its default.
        if (Ended() && !limited)
            result.solvable = false;
        return result;
    }
    result.solvable = true;
    const std::size_t blocks = model.BlockRecords().size();
    // Moves are not stored: each is found again among the successors of its parent state.
    for (std::uint32_t at = *goal; table->Parent(at) != StateTable::Free; at = table->Parent(at)) {
        LevelModel::State state = table->Get(at, blocks);
        // The boosters must be those used in Advance, or the step from parent to child might not
        // be found.
        for (auto& [move, after] : model.Next(table->Get(table->Parent(at), blocks), boosters))
            if (after == state) {
                result.solution.push_back(move);
                break;
            }
    }
    std::reverse(result.solution.begin(), result.solution.end());
    const LevelData& level = model.Level();
    bool hurried =
        !FairTime::Fair(level.timeLimit, result.BoardMoves(), LevelModel::BuiltSnakes(level), false);
    if (boosters.freeze && hurried) {
        LevelMove freeze;
        freeze.kind = LevelMove::Kind::Freeze;
        // The freeze goes in after the board moves are counted, but adds one to par: seven moves
        // become a par of 8.
        result.solution.insert(result.solution.begin(), freeze);
    }
    result.par = static_cast<int>(result.solution.size());
    return result;
}

}  // namespace wr

#pragma once
// The solver's breadth-first search, taken a slice at a time: the game searches from the board as it
// stands without holding up a frame, and LevelSolver runs it to the end at once.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "LevelSolver.h"

namespace wr {

class StateTable;

class LevelSearch {
public:
    /// A search from the start of a record that LevelModel::Check accepts.
    LevelSearch(const LevelData& level, const SolveOptions& options);
    /// A search from the given state of the record.
    LevelSearch(const LevelData& level, const LevelModel::State& start, const SolveOptions& options);
    ~LevelSearch();
    LevelSearch(const LevelSearch&) = delete;
    LevelSearch& operator=(const LevelSearch&) = delete;

    /// Expands at most this many more states; true once the search has ended (a solution found, none left,
    /// or the state limit or deadline reached).
    bool Advance(std::size_t expansions);
    bool Ended() const { return goal || limited || next >= Seen(); }
    /// The answer so far: solvable is set once the search has ended with an answer.
    SolveResult Result() const;
    const LevelModel& Model() const { return model; }

private:
    std::size_t Seen() const;

    LevelModel model;
    SolveOptions options;
    LevelModel::Boosters boosters;
    std::unique_ptr<StateTable> table;
    // Moves from the start of each state, kept only when the moves are limited.
    std::vector<std::uint16_t> depth;
    std::size_t next = 0;  // the next state to expand
    std::optional<std::uint32_t> goal;
    bool limited = false;
};

}  // namespace wr

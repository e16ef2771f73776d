/*
 * Answers two questions about a level record: Solve finds one shortest solution by running a
 * LevelSearch to its end, and Shortest counts the solutions of that length and collects the blocks
 * they use. Both check the record before building a model or a search from it. Shortest keeps its
 * own StateTable: a forward pass numbers the states layer by layer, then a backward pass over the
 * same numbers adds up the ways to a cleared board.
 */
#include "LevelSolver.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "LevelSearch.h"
#include "StateTable.h"

namespace wr {

namespace {

// A linked group's step is named by one member, but every member of the group moves.
void MarkUsed(const LevelData& level, int block, std::vector<bool>& used) {
    // Group 0 means no link, so such a block is marked alone.
    const int group = level.blocks[static_cast<std::size_t>(block)].linkGroup;
    used[static_cast<std::size_t>(block)] = true;
    for (std::size_t b = 0; b < level.blocks.size(); ++b)
        if (group != 0 && level.blocks[b].linkGroup == group)
            used[b] = true;
}

}  // namespace

LevelModel::Boosters SolveOptions::Allowed() const {
    LevelModel::Boosters allowed;
    if (boosters)
        allowed = LevelModel::Boosters::At(levelNumber);
    // The stock is filled in before the narrowing to one booster, so the narrowed set is taken
    // from one that already carries it.
    allowed.stock = stock;
    if (only != BoosterMode::None)
        allowed = allowed.Only(only);
    return allowed;
}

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
    // Set after the result is assigned, which would overwrite it. The time covers building the
    // search but not the record check.
    result.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return result;
}

ShortestSolutions LevelSolver::Shortest(const LevelData& level, const SolveOptions& options) {
    ShortestSolutions result;
    if (!LevelModel::Check(level).empty())
        return result;
    // The cap keeps state numbers within 32 bits and clear of StateTable::Free.
    const std::size_t stateLimit = std::min(options.stateLimit, MaxStates);
    LevelModel model(level);
    const LevelModel::Boosters boosters = options.Allowed();
    const std::size_t blocks = model.BlockRecords().size();
    StateTable table(blocks);
    table.Add(model.Start(), StateTable::Free);

    // Breadth first, a whole layer at a time, until a layer holds a cleared state.
    std::vector<std::uint32_t> layerStart = {0};
    bool cleared = model.Cleared(model.Start()), limited = false;
    std::size_t moves = 0, expanded = 0;
    while (!cleared && !limited && layerStart.back() < table.Size()) {
        // The end is fixed before expanding: states added from here on get higher numbers and form
        // the next layer.
        const auto begin = layerStart.back(), end = static_cast<std::uint32_t>(table.Size());
        layerStart.push_back(end);
        for (std::uint32_t index = begin; index < end && !limited; ++index) {
            ++expanded;
            model.ForEachNext(table.Get(index, blocks), boosters,
                              [&](const LevelMove&, const LevelModel::State& next) {
                                  ++moves;
                                  if (table.Add(next, index)) {
                                      cleared = cleared || model.Cleared(next);
                                      limited = limited || table.Size() >= stateLimit;
                                  }
                              });
        }
        if (std::chrono::steady_clock::now() >= options.deadline)
            limited = true;
    }
    result.states = table.Size();
    result.branching = expanded ? static_cast<double>(moves) / static_cast<double>(expanded) : 0;
    // Without a cleared state a limit proves nothing, so solvable stays unset. Past this point an
    // uncleared board means the states ran out, which is a definite no.
    if (limited && !cleared)
        return result;
    result.solvable = cleared;
    if (!cleared)
        return result;
    // Closes the last layer. Layers of 1, 3 and 5 states give the bounds 0, 1, 4, 9, so par is 4 -
    // 2 = 2 and the last layer starts at 4.
    layerStart.push_back(static_cast<std::uint32_t>(table.Size()));
    const std::size_t par = layerStart.size() - 2;
    result.par = static_cast<int>(par);

    // Back from the last layer: the ways from each state to a cleared one in the moves left.
    std::vector<double> ways(table.Size(), 0);
    for (std::uint32_t index = layerStart[par]; index < table.Size(); ++index)
        ways[index] = model.Cleared(table.Get(index, blocks)) ? 1 : 0;
    result.used.assign(level.blocks.size(), false);
    for (std::size_t layer = par; layer-- > 0;) {
        for (std::uint32_t index = layerStart[layer]; index < layerStart[layer + 1]; ++index)
            model.ForEachNext(
                table.Get(index, blocks), boosters,
                [&](const LevelMove& move, const LevelModel::State& next) {
                    // A move counts when it lands in the very next layer and a cleared state can
                    // still be reached from there. Landing in the same or an earlier layer wastes
                    // a move, and an unknown state's Free lies above the range. Moves to states
                    // with 1 and 3 ways give this one 4.
                    std::uint32_t at = table.IndexOf(next);
                    if (at < layerStart[layer + 1] || at >= layerStart[layer + 2] || ways[at] == 0)
                        return;
                    ways[index] += ways[at];
                    if (move.block >= 0)
                        MarkUsed(level, move.block, result.used);
                });
    }
    result.count = ways[0];
    return result;
}

}  // namespace wr

/*
 * Turns the board on screen into a solver state, with one pass over the built blocks and one over
 * the snakes.
 */
#include "BoardState.h"

#include <algorithm>

#include "GridBlock.h"
#include "LevelBoard.h"
#include "TapToMoveManualLine.h"
#include "core/SceneObject.h"

namespace wr {

LevelModel::State BoardState::Of(const LevelBoard& board, const LevelModel& model) {
    const std::vector<int>& records = model.BlockRecords();
    // A slot that stays empty stands for a gone block, so broken and destroyed blocks need no
    // entry.
    std::vector<std::optional<Cell>> origins(records.size());
    for (const LevelBoard::BuiltBlock& built : board.BuiltBlocks()) {
        const GridBlock* block = built.block.Get();
        auto at = std::find(records.begin(), records.end(), static_cast<int>(built.record));
        if (block && !block->IsBroken() && at != records.end())
            origins[static_cast<std::size_t>(at - records.begin())] = block->Origin();
    }
    // Starts with all snakes gone and clears the bit of each one still waiting; waiting snake 2
    // clears the bit of value 4.
    std::uint64_t gone = model.AllSnakes();
    if (const SceneObject* snakes = board.snakesRoot.Get())
        for (const TapToMoveManualLine* snake : snakes->GetComponentsInChildren<TapToMoveManualLine>())
            if (!snake->IsMoving() && !snake->IsRemoved() && snake->snakeIndex >= 0 &&
                snake->snakeIndex < static_cast<int>(LevelModel::MaxSnakes))
                gone &= ~(std::uint64_t{1} << snake->snakeIndex);
    return model.StateOf(origins, gone);
}

}  // namespace wr

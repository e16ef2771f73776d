#pragma once
// Questions on a level record alone, used to choose and place tutorial hands: which snake points at a
// block, and whether a cell lies on any snake's way out. They depend on no board.
#include <optional>

#include "Cell.h"
#include "LevelData.h"

namespace wr {

class LevelRays {
public:
    /// The direction of the first snake whose ray crosses the block, if any.
    static std::optional<Cell> BlockingSnake(const LevelData& data, const BlockDef& def);
    /// Whether any snake's ray crosses the cell.
    static bool OnAnyRay(const LevelData& data, Cell cell);
};

}  // namespace wr

#pragma once
#include <cstdint>
#include <vector>

#include "Cell.h"

namespace wr {

/// One snake of a level record.
struct SnakeDef {
    std::vector<Cell> cells;  // tail first, head last; consecutive cells are orthogonal neighbours
    std::int32_t colorIndex = -1;

    bool operator==(const SnakeDef&) const = default;

    /// The last cell; (0, 0) for a snake without cells.
    Cell Head() const { return cells.empty() ? Cell{} : cells.back(); }
    /// The step the head points along; (0, 0) for a snake of fewer than 2 cells.
    Cell Direction() const { return cells.size() < 2 ? Cell{} : cells.back() - cells[cells.size() - 2]; }
};

}  // namespace wr

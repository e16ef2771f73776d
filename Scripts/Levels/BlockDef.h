#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "BlockKind.h"
#include "Cell.h"
#include "GameRules.h"

namespace wr {

/// One block of a level record.
struct BlockDef {
    BlockKind kind = BlockKind::Free;
    std::vector<Cell> cells;  // absolute cells, any shape
    std::int32_t colorIndex = 0;
    std::int32_t iceCount = 5;   // snakes to leave before an Ice or key-less Chained block frees itself
    std::int32_t keySnake = -1;  // Chained: index of the snake carrying the key; negative opens by count
    std::int32_t linkGroup = 0;  // blocks sharing a non-zero group move together
    /// Why the block is there though no shortest solution needs it (a lure); empty for a block in play.
    /// The game ignores it; `wriggle-levels validate` asks for it.
    std::string decoy;

    bool operator==(const BlockDef&) const = default;

    bool CanMoveX() const { return GameRules::MovesAlongX(kind); }
    bool CanMoveY() const { return GameRules::MovesAlongY(kind); }
};

}  // namespace wr

#pragma once
// BlockOutline: the rim drawn round a block while the hammer is armed. Its paths run along the edge of
// the block's painted slab (BoardArt), just outside it, round its outer corners and its inner ones as
// the slab does; the rim covers the slab's very edge and stops short of the neighbouring cells, so the
// rims of two blocks side by side never touch.
#include <span>
#include <vector>

#include "Cell.h"
#include "core/Math.h"

namespace wr {

class BlockOutline {
public:
    static constexpr float Gap = 0.02f;     // between the slab's edge and the middle of the rim, in cells
    static constexpr float Width = 0.035f;  // of the rim, in cells

    /// One closed path per boundary of the cells (a ring-shaped block has two), in cell units with (0, 0)
    /// at the lower left corner of cell (0, 0). Each starts and ends at the middle of a straight edge.
    static std::vector<std::vector<Vector2>> Paths(std::span<const Cell> shape, float gap = Gap);
};

}  // namespace wr

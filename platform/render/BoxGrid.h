#pragma once
// BoxGrid: a coarse grid over draw items' boxes. Each cell lists the items whose boxes touch it, so the
// items a box may overlap come from its cells rather than from every item: a frame of thousands of
// items stays linear in them.
#include <cstdint>
#include <utility>
#include <vector>

#include "core/Math.h"

namespace wr {

class BoxGrid {
public:
    /// Empties the grid and spreads it over the area. Boxes reaching outside it fall in its edge cells.
    void Reset(Vector2 low, Vector2 high);
    void Insert(Vector2 low, Vector2 high, std::uint32_t item) {
        ForCells(low, high, [item](std::vector<std::uint32_t>& cell) { cell.push_back(item); });
    }
    /// Calls visit with each cell (a vector of items) the box touches.
    template <class Visit>
    void ForCells(Vector2 low, Vector2 high, Visit visit) {
        auto [x0, x1] = CellSpan(low.x, high.x, areaLow.x, areaHigh.x);
        auto [y0, y1] = CellSpan(low.y, high.y, areaLow.y, areaHigh.y);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                visit(cells[static_cast<std::size_t>(y * Size + x)]);
    }

private:
    static constexpr int Size = 32;
    // The cells a span touches along one axis, clamped to the grid.
    static std::pair<int, int> CellSpan(float low, float high, float areaLow, float areaHigh);

    Vector2 areaLow, areaHigh;
    std::vector<std::vector<std::uint32_t>> cells;
};

}  // namespace wr

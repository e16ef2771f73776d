/*
 * Empties the cells for a new area and maps extents to clamped ranges of cell indices.
 */
#include "render/BoxGrid.h"

namespace wr {

void BoxGrid::Reset(Vector2 low, Vector2 high) {
    areaLow = low;
    areaHigh = high;
    cells.resize(Size * Size);
    for (auto& cell : cells)
        cell.clear();
}

std::pair<int, int> BoxGrid::CellSpan(float low, float high, float areaLow, float areaHigh) {
    // Over an area from 0 to 64, 10 falls in cell 5; an area without extent puts everything in
    // cell 0.
    float scale = areaHigh > areaLow ? static_cast<float>(Size) / (areaHigh - areaLow) : 0;
    auto cell = [&](float at) {
        float c = (at - areaLow) * scale;
        if (!(c >= 0))  // also NaN, from a broken vertex
            return 0;
        return c < static_cast<float>(Size) ? static_cast<int>(c) : Size - 1;
    };
    return {cell(low), cell(high)};
}

}  // namespace wr

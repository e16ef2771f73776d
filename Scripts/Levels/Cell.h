#pragma once
#include <cstdint>

namespace wr {

/// A grid cell, or a difference of cells: x is the column from 0 at the left, y the row from 0 at the bottom.
struct Cell {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr Cell operator+(Cell o) const { return {x + o.x, y + o.y}; }
    constexpr Cell operator-(Cell o) const { return {x - o.x, y - o.y}; }
    constexpr Cell& operator+=(Cell o) { return *this = *this + o; }
    constexpr bool operator==(const Cell&) const = default;

    static constexpr Cell Up() { return {0, 1}; }
    static constexpr Cell Down() { return {0, -1}; }
    static constexpr Cell Left() { return {-1, 0}; }
    static constexpr Cell Right() { return {1, 0}; }
};

}  // namespace wr

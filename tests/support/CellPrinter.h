#pragma once
// Test printer for grid cells: a failing comparison shows "Cell(3, 4)", not bytes. Include this wherever
// a test compares cells, so every test sees the same printer.
#include <ostream>

#include "Cell.h"

namespace wr {

inline void PrintTo(const Cell& cell, std::ostream* os) {
    *os << "Cell(" << cell.x << ", " << cell.y << ')';
}

}  // namespace wr

#pragma once
// Test printer for the solver's moves: every field, so that two moves that differ never print alike.
// Include this wherever a test compares moves, so every test sees the same printer.
#include <ostream>

#include "LevelModel.h"
#include "support/CellPrinter.h"

namespace wr {

inline void PrintTo(const LevelMove& move, std::ostream* os) {
    constexpr const char* Kinds[] = {"Step", "Hammer", "Remove", "Freeze"};
    *os << "LevelMove{" << Kinds[static_cast<int>(move.kind)] << ", block " << move.block << ", snake "
        << move.snake << ", from ";
    PrintTo(move.from, os);
    *os << ", to ";
    PrintTo(move.to, os);
    *os << '}';
}

}  // namespace wr

#pragma once
// The live board in the solver's terms, so that the game can search from the board exactly as it stands.
#include "LevelModel.h"

namespace wr {

class LevelBoard;

class BoardState {
public:
    /// The model's state of the board now: each block where it stands (broken ones gone) and every snake
    /// gone that has left, is gliding out or was removed; the model counts ice and chains from those.
    /// The model must be of the board's level.
    static LevelModel::State Of(const LevelBoard& board, const LevelModel& model);
};

}  // namespace wr

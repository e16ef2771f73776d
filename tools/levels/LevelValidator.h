#pragma once
// Every check a level designer needs on one record, each problem tied to a JSON pointer and the line and
// column where that member starts: what the game's loader refuses or warns about, the shapes of snakes
// and blocks, overlaps, keys and links, tutorial hands, snakes that block each other for ever, a level
// that needs a booster the game does not grant it, and a time limit below the fair minimum (FairTime.h)
// for the shortest solution. A block coloured like the level's snakes is a warning: the level plays, but
// the block merges with the snakes beside it.
//
// The rules of a good level are warnings too (the pack's gate refuses them): no snake leaves before the
// player's first step; a level that brings a new kind, links or keys, or teaches a booster, is solved only
// through what it brings; every block takes part in some shortest solution, or says why it is a decoy.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "LevelData.h"
#include "LevelSolver.h"

namespace wr {

struct LevelProblem {
    std::string pointer;  // "" for the record as a whole
    int line = 1;
    int column = 1;
    std::string message;
    bool warning = false;  // the level plays as it stands, but looks wrong

    /// FILE:LINE:COL: /json/pointer: message (the whole record is shown as "/"), the message of a warning
    /// after "warning: ".
    std::string Format(std::string_view fileName) const;
};

class LevelValidator {
public:
    /// What a player has met before a level: block kinds by name, "Linked" and "Key".
    using Met = std::set<std::string>;

    /// The problems of the record text; levelNumber decides which boosters a lesson may use, met what the
    /// level brings that is new (everything is known when it is not given). solved, when given, receives
    /// the search's answer (solvable, par and states) for the level with what the game grants it, when the
    /// record was searched, so that a caller who needs the par does not search the board again.
    static std::vector<LevelProblem> Validate(std::string_view text, std::string_view fileName,
                                              int levelNumber);
    static std::vector<LevelProblem> Validate(std::string_view text, std::string_view fileName,
                                              int levelNumber, const Met& met, SolveResult* solved = nullptr);
    /// The record indices of the blocks that bring something not in met, which gains it.
    static std::vector<std::size_t> Meet(const LevelData& level, Met& met);
    /// The problems of the loaded record that make the game read it otherwise than the solver does:
    /// cells off the grid, repeated or shared, and snakes that are not a path of neighbours with a
    /// heading. `solve` refuses such a record.
    static std::vector<LevelProblem> ReadingProblems(std::string_view text, std::string_view fileName,
                                                     const LevelData& level);
};

}  // namespace wr

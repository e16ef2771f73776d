#pragma once
// Every check a level designer needs on one record, each problem tied to a JSON pointer and the line and
// column where that member starts: what the game's loader refuses or warns about, the shapes of snakes
// and blocks, overlaps, keys and links, tutorial hands, snakes that block each other for ever, a level
// that needs a booster the game does not grant it, and a time limit below the fair minimum (FairTime.h)
// for the shortest solution. A block coloured like the level's snakes is a warning: the level plays, but
// the block merges with the snakes beside it.
#include <string>
#include <string_view>
#include <vector>

#include "LevelData.h"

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
    /// The problems of the record text; levelNumber decides which boosters a lesson may use.
    static std::vector<LevelProblem> Validate(std::string_view text, std::string_view fileName,
                                              int levelNumber);
    /// The problems of the loaded record that make the game read it otherwise than the solver does:
    /// cells off the grid, repeated or shared, and snakes that are not a path of neighbours with a
    /// heading. `solve` refuses such a record.
    static std::vector<LevelProblem> ReadingProblems(std::string_view text, std::string_view fileName,
                                                     const LevelData& level);
};

}  // namespace wr

#pragma once
// The fair time limit of a level. A player needs the shortest solution's block steps, with time to think
// about each, and the launches of the snakes (a launch is at least 0.3 s after the one before and a snake
// takes a moment to glide off). The rule, checked by `wriggle-levels validate`:
//
//   Minimum = 10 s + 3 s per step of the solution + 1.5 s per snake
//
// A time limit of 0 (no limit) is always fair. A level's limit must be at least the minimum, except in
// the freeze lesson, which may be up to one freeze shorter: there the freeze is what makes it fair.
// The pack itself gives each level Recommended: half as much again as the minimum, up to whole 5 s.
#include <cmath>

#include "GameRules.h"

namespace wr {

struct FairTime {
    static constexpr float Base = 10;
    static constexpr float PerStep = 3;
    static constexpr float PerSnake = 1.5f;
    static constexpr float FreezeSeconds = GameRules::FreezeSeconds;  // one freeze of the booster bar

    static constexpr float Minimum(int steps, int snakes) {
        return Base + PerStep * static_cast<float>(steps) + PerSnake * static_cast<float>(snakes);
    }
    static float Recommended(int steps, int snakes) {
        return 5 * std::ceil(Minimum(steps, snakes) * 1.5f / 5);
    }
    /// Whether the limit is fair for a solution of that many steps; freezeLesson allows one freeze less.
    static constexpr bool Fair(float timeLimit, int steps, int snakes, bool freezeLesson) {
        if (timeLimit <= 0)
            return true;
        return timeLimit >= Minimum(steps, snakes) - (freezeLesson ? FreezeSeconds : 0);
    }
};

}  // namespace wr

/*
 * Plays the moves through LevelModel while a clock runs beside it, and writes each as timed input
 * lines. The model's state before and after a move tells which snakes left and whether a key
 * opened a lock, and the clock advances by that long before the next gesture.
 */
#include "ReplayScript.h"

#include <algorithm>
#include <cstdio>

#include "Plural.h"

namespace wr {

namespace {
std::string Line(double time, const std::string& action) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.2f ", time);
    return stamp + action + "\n";
}

std::string CellArgs(Cell c) {
    return "cell " + std::to_string(c.x) + " " + std::to_string(c.y);
}

// Write asks only for moves that are not steps, so the default stands for Freeze.
const char* ButtonOf(LevelMove::Kind kind) {
    switch (kind) {
        case LevelMove::Kind::Hammer:
            return "HammerButton";
        case LevelMove::Kind::Remove:
            return "RemoveArrowButton";
        default:
            return "FreezeButton";
    }
}
}  // namespace

std::string ReplayScript::Write(const LevelData& level, const std::vector<LevelMove>& moves) {
    std::string text = "# " + level.name + ": " +
                       Plural::Count(static_cast<long long>(moves.size()), "move", "moves") +
                       ", written by wriggle-levels solve\n";
    LevelModel model(level);
    const double crossing = std::max(level.width, level.height);
    // Snakes that go one after another: each waits for a launch slot, then glides clear of the board.
    auto waitFor = [&](const LevelModel::State& before, const LevelModel::State& after) {
        double wait = 0;
        // The waits add up, one snake after another. A snake of 4 cells on a 6x8 board takes (4 +
        // 8) / 10 = 1.2 s to glide off, plus 0.4 s for its launch.
        for (int s : model.LeftBetween(before, after))
            wait += LaunchSeconds +
                    (static_cast<double>(level.snakes[static_cast<std::size_t>(s)].cells.size()) + crossing) /
                        GlideCells;
        return wait + (model.KeyOpenedBetween(before, after) ? KeyFlight : 0);
    };
    LevelModel::State state = model.Start();
    LevelModel::State unlaunched = state;
    // Comparing the start with a copy in which no snake has left yields those that go before the
    // first move, so the first drag waits for them too.
    unlaunched.left = 0;
    double t = StartWait + waitFor(unlaunched, state);
    for (const LevelMove& move : moves) {
        auto next = model.Apply(state, move);
        if (!next)
            break;
        if (move.kind == LevelMove::Kind::Step) {
            text += Line(t, "down " + CellArgs(move.from)) + Line(t + 0.1, "move " + CellArgs(move.to)) +
                    Line(t + 0.2, "up");
            t += DragSeconds;
        } else {
            text += Line(t, std::string("press ") + ButtonOf(move.kind));
            // Freeze has no target cell, so its press stands alone.
            if (move.kind != LevelMove::Kind::Freeze)
                text += Line(t + 0.2, "tap " + CellArgs(move.from));
            t += DragSeconds + 0.1;
        }
        t += waitFor(state, *next);
        state = *next;
    }
    return text;
}

}  // namespace wr

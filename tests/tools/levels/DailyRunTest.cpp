// The daily puzzle played through the real game (--daily DAY), by its own proof: the complete panel shows
// the par beside the player's steps, the streak counts days in a row and starts again after a gap, and the
// saved level stays where it was.
#include <gtest/gtest.h>

#include "DailyPuzzle.h"
#include "ReplayScript.h"
#include "support/HeadlessRun.h"

namespace wr {
namespace {

constexpr std::int64_t FirstDay = 20819;  // 2027-01-01

struct Played {
    nlohmann::json prefs;
    std::string parText;
};

Played Play(std::int64_t day, const std::string& prefs) {
    auto made = DailyPuzzle::ForDay(day);
    EXPECT_TRUE(made);
    if (!made)
        return {};
    std::string script = ReplayScript::Write(made->level, made->result.solution);
    // The complete panel is up a few seconds after the last step.
    const double lastStep = std::stod(script.substr(script.rfind('\n', script.size() - 2) + 1));
    Trace trace = HeadlessRun()
                      .Prefs(prefs)
                      .Option("--daily", std::to_string(day))
                      .Script(script + std::to_string(lastStep + 4) + " inspect\n")
                      .Run();
    EXPECT_EQ(trace.Count("LevelCompleted"), 1u) << day;
    Played played{ReadPrefs(prefs), ""};
    const auto scenes = trace.Named("Scene");
    EXPECT_EQ(scenes.size(), 1u);
    if (!scenes.empty()) {
        auto par = Find(scenes.back()["objects"], "Canvas/LevelCompletePanel/Window/Card/ParText");
        if (!par.is_null())
            played.parText = par["components"]["Text"]["text"].get<std::string>();
        EXPECT_EQ(played.parText, "Par " + std::to_string(made->result.par) +
                                      " \u2014 you: " + std::to_string(made->result.BoardMoves()));
    }
    return played;
}

TEST(DailyRun, CountsTheStreakShowsTheParAndLeavesTheSavedLevel) {
    TempFolder folder;
    const std::string prefs = WritePrefs(folder, 7);
    const std::pair<int, int> days[] = {
        {0, 1}, {1, 2}, {1, 2}, {2, 3}, {4, 1}};  // day after FirstDay, streak
    for (auto [offset, streak] : days) {
        SCOPED_TRACE(offset);
        Played played = Play(FirstDay + offset, prefs);
        EXPECT_EQ(played.prefs["DailyDay"], FirstDay + offset);
        EXPECT_EQ(played.prefs["DailyStreak"], streak);
        EXPECT_EQ(played.prefs["CurrentLevel"], 7);
    }
}

}  // namespace
}  // namespace wr

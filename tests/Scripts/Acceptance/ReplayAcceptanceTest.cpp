// What the complete panel's buttons play after a level of the pack, and what the saved progress and
// stars hold after.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/HeadlessRun.h"

namespace wr {
namespace {

using ::testing::ElementsAreArray;

// content/FOLDER/Level012.json in the sources.
std::string ShippedFile(const char* folder, int level) {
    std::string number = std::to_string(level);
    number.insert(0, 3 - std::min<std::size_t>(3, number.size()), '0');
    return std::string(WRIGGLE_SOURCE_DIR) + "/content/" + folder + "/Level" + number + ".json";
}

// The proof's script of a shipped level, its times moved on by the seconds before that level opened;
// lastMove is the time of its last line.
std::string Solution(int level, double opensAt, double& lastMove) {
    nlohmann::json proof = nlohmann::json::parse(std::ifstream(ShippedFile("Solutions", level)));
    std::ostringstream script;
    for (const std::string line : proof["script"]) {
        if (line.starts_with("#"))
            continue;
        std::istringstream words(line);
        double time = 0;
        std::string action;
        words >> time;
        std::getline(words, action);
        lastMove = time + opensAt;
        script << lastMove << action << "\n";
    }
    return script.str();
}

// A press of the complete panel at that time; the scene it opens is in after the cover's 0.35 s.
std::string Press(const std::string& button, double at) {
    return std::to_string(at) + " press " + button + "\n";
}

constexpr double CoverIn = 0.35;
constexpr double PanelUp = 3;  // after the last move: the glide out, the completion and the panel

struct ReplayCase {
    const char* name;
    int furthest;                      // saved before the run
    int opened;                        // the level played first (from the menu when it is the furthest)
    std::vector<const char*> buttons;  // pressed on the complete panel, each level solved again
    std::vector<int> levels;           // the levels started
    int saved;                         // after the run
    bool fromMap = false;              // opened by its button on the menu's level map
};

class AcceptanceReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(AcceptanceReplay, RetryPlaysTheLevelAgainAndProgressNeverMovesBack) {
    const ReplayCase& c = GetParam();
    const bool fromMenu = c.fromMap || c.opened == c.furthest;
    HeadlessRun run = fromMenu ? HeadlessRun() : HeadlessRun(ShippedFile("Levels", c.opened));

    double opensAt = c.fromMap ? 2.6 + CoverIn : fromMenu ? 1.5 + CoverIn : 0;
    std::string script =
        c.fromMap  ? Press("LevelsButton", 1.5) + Press("LevelButton" + std::to_string(c.opened), 2.6)
        : fromMenu ? Press("PlayButton", 1.5)
                   : "";
    int level = c.opened;
    for (const char* button : c.buttons) {
        double lastMove = 0;
        script += Solution(level, opensAt, lastMove);
        script += Press(button, lastMove + PanelUp);
        opensAt = lastMove + PanelUp + CoverIn;
        level = std::string(button) == "NextLevelButton" ? level + 1 : level;
    }
    const std::string prefs = WritePrefs(run.Folder(), c.furthest);
    Trace trace = run.Prefs(prefs).Script(script).Seconds(static_cast<float>(opensAt + 1)).Run();
    ASSERT_EQ(trace.status, 0);

    std::vector<int> started;
    for (const auto& line : trace.Named("LevelStarted"))
        started.push_back(line["number"]);
    EXPECT_THAT(started, ElementsAreArray(c.levels));
    EXPECT_EQ(trace.Count("LevelCompleted"), c.buttons.size());
    EXPECT_EQ(ReadPrefs(prefs)["CurrentLevel"], c.saved);
    EXPECT_EQ(ReadPrefs(prefs)["Stars_" + std::to_string(c.opened)], 3) << "solved quickly";

    // Each level opens with a full clock: the first reading after its start is its whole limit.
    const auto& events = trace.events;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i]["event"] != "LevelStarted")
            continue;
        const int limit = events[i]["timeLimit"].get<int>();
        for (std::size_t j = i + 1; j < events.size(); ++j)
            if (events[j]["event"] == "TimerChanged") {
                EXPECT_EQ(events[j]["seconds"], limit) << "level started at " << events[i]["t"];
                break;
            }
    }
}

INSTANTIATE_TEST_SUITE_P(
    , AcceptanceReplay,
    ::testing::Values(
        ReplayCase{"Retry", 1, 1, {"CompleteRetryButton"}, {1, 1}, 2},
        ReplayCase{"RetryThenNext", 1, 1, {"CompleteRetryButton", "NextLevelButton"}, {1, 1, 2}, 2},
        ReplayCase{"NextThenRetry", 1, 1, {"NextLevelButton", "CompleteRetryButton"}, {1, 2, 2}, 3},
        ReplayCase{"Home", 1, 1, {"CompleteHomeButton"}, {1}, 2},
        ReplayCase{"EarlierLevelRetry", 9, 5, {"CompleteRetryButton"}, {5, 5}, 9},
        ReplayCase{
            "EarlierLevelRetryTwice", 9, 5, {"CompleteRetryButton", "CompleteRetryButton"}, {5, 5, 5}, 9},
        ReplayCase{"EarlierLevelHome", 9, 5, {"CompleteHomeButton"}, {5}, 9},
        ReplayCase{"FromTheMapRetryNextHome",
                   9,
                   5,
                   {"CompleteRetryButton", "NextLevelButton", "CompleteHomeButton"},
                   {5, 5, 6},
                   9,
                   true}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace wr

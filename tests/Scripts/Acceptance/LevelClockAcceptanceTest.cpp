// The level clock in the real game: stars by the time the board took, freezes, the end of a level and the
// progress it saves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/HeadlessRun.h"

namespace wr {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

std::string Seconds(double t) {
    return std::to_string(t);
}

struct StarsCase {
    int fps;
    double clockAtClear;  // seconds of the 60-second clock spent when the board is cleared
    int stars;
};

class AcceptanceStars : public ::testing::TestWithParam<StarsCase> {};

TEST_P(AcceptanceStars, FollowTheClockAsItStoodWhenTheBoardWasCleared) {
    const StarsCase c = GetParam();
    const double frame = 1.0 / c.fps;
    // The remover clears the board in the frame of the tap, where a launch would wait for a path test. The
    // controller counts a frame after the taps of that frame, so the clock stands one frame behind it.
    const double clearAt = c.clockAtClear + frame;
    HeadlessRun run(
        TimedLevel(5, 5, 60, {MakeSnake({{0, 2}, {1, 2}})}, {MakeBlock(BlockKind::Fixed, {{3, 2}})}));
    Trace trace = run.Prefs(WritePrefs(run.Folder(), 14))
                      .Script(Seconds(clearAt - 1) + " press RemoveArrowButton\n" + Seconds(clearAt) +
                              " tap cell 1 2\n")
                      .Fps(c.fps)
                      .Run();

    const auto cleared = trace.First("BoardCleared");
    ASSERT_FALSE(cleared.is_null());
    EXPECT_NEAR(cleared["t"].get<double>(), clearAt, TimeTolerance);
    const auto completed = trace.First("LevelCompleted");
    EXPECT_EQ(completed["stars"], c.stars);
    EXPECT_NEAR(completed["t"].get<double>() - cleared["t"].get<double>(), 1.0, TimeTolerance);
}

INSTANTIATE_TEST_SUITE_P(, AcceptanceStars,
                         ::testing::Values(StarsCase{16, 30.0, 3}, StarsCase{16, 45.0, 2},
                                           StarsCase{10, 45.1, 1}),
                         [](const auto& caseInfo) {
                             return "ClearedAfter" +
                                    std::to_string(std::lround(caseInfo.param.clockAtClear * 10)) + "Tenths";
                         });

TEST(AcceptanceFreeze, HoldsTheClockAndNeverAddsUp) {
    // A second press while frozen is refused; the third comes after the first freeze has run out.
    HeadlessRun run(TimedLevel(5, 5, 12, {MakeSnake({{0, 2}, {1, 2}}), MakeSnake({{4, 2}, {3, 2}})}));
    const std::string prefs = WritePrefs(run.Folder(), 16);
    Trace trace = run.Prefs(prefs)
                      .Script("1.0 press FreezeButton\n5.0 press FreezeButton\n13.0 press FreezeButton\n")
                      .Fps(16)
                      .Run();

    EXPECT_EQ(trace.Count("FreezeRequested"), 2u);
    std::vector<bool> frozen;
    for (const auto& line : trace.Named("TimerFrozenChanged"))
        frozen.push_back(line["frozen"]);
    EXPECT_THAT(frozen, ElementsAre(true, false, true, false));
    // The shown seconds stand still while frozen.
    const auto spans = trace.Times("TimerFrozenChanged");
    for (double shownAt : trace.Times("TimerChanged"))
        for (std::size_t i = 0; i + 1 < spans.size(); i += 2)
            EXPECT_FALSE(shownAt >= spans[i] && shownAt < spans[i + 1]) << shownAt;
    // Twelve seconds of clock and two freezes of ten.
    EXPECT_DOUBLE_EQ(trace.First("LevelFailed")["t"], 32.0);
    EXPECT_EQ(ReadPrefs(prefs)["Booster_Freeze"], 1);
}

struct EndCase {
    const char* name;
    const char* script;
    std::vector<std::string> ending;
    const char* result;
    int savedLevel;
    std::size_t snakesLeft;
};

class AcceptanceLevelEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(AcceptanceLevelEnd, CountsOnlyTheFirstEndAndSavesProgressOnlyOnCompletion) {
    const EndCase c = GetParam();
    HeadlessRun run(
        TimedLevel(5, 5, 12, {MakeSnake({{0, 2}, {1, 2}})}, {MakeBlock(BlockKind::Free, {{3, 2}})}));
    const std::string prefs = WritePrefs(run.Folder(), 7);
    Trace trace = run.Prefs(prefs).Script(c.script).Fps(16).Run();

    EXPECT_EQ(trace.First("LevelStarted")["number"], 7);
    EXPECT_THAT(trace.Sequence({"LevelOver", "LevelCompleted", "LevelFailed"}), ElementsAreArray(c.ending));
    EXPECT_EQ(trace.First("LevelOver")["frame"], trace.First(c.ending.back())["frame"]);
    EXPECT_GE(trace.First("LevelOver")["t"].get<double>(), 12.0);  // both ends come at or after the limit
    EXPECT_EQ(trace.Count("SnakeLeft"), c.snakesLeft);
    EXPECT_EQ(trace.First("End")["result"], c.result);
    EXPECT_EQ(trace.First("End")["level"], c.savedLevel);
    EXPECT_EQ(ReadPrefs(prefs)["CurrentLevel"], c.savedLevel);
}

INSTANTIATE_TEST_SUITE_P(
    , AcceptanceLevelEnd,
    ::testing::Values(
        // Cleared with less than a second left: the completion still comes a second later, past the limit.
        EndCase{"ClearedJustBeforeTheLimit",
                "11.3 down cell 3 2\n11.4 move cell 3 3\n11.5 up\n",
                {"LevelOver", "LevelCompleted"},
                "completed",
                8,
                1},
        // A drag held across the limit opens no way once the level has failed.
        EndCase{"DraggedAfterTheLimit",
                "11.5 down cell 3 2\n12.5 move cell 3 3\n13.0 up\n",
                {"LevelOver", "LevelFailed"},
                "failed",
                7,
                0}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace wr

/*
 * Makes the puzzles of seven days running, each twice, and solves them afresh to confirm that the
 * par they carry is right and within that day's limits. The streak cases then complete a list of
 * days in order and ask for the streak on a chosen day. Days are plain numbers, so no clock is
 * involved.
 */
#include <gtest/gtest.h>

#include "DailyPuzzle.h"
#include "core/Engine.h"
#include "storage/Preferences.h"

namespace wr {
namespace {

// Days since 1970-01-01: 57 years of 365 days plus 14 leap days.
constexpr std::int64_t FirstDay = 20819;  // 2027-01-01

TEST(DailyPuzzle, EachDayOfAWeekIsItsOwnProvenLevelAndTheSameEveryTime) {
    std::string before;
    for (std::int64_t day = FirstDay; day < FirstDay + 7; ++day) {
        SCOPED_TRACE(day);
        auto made = DailyPuzzle::ForDay(day);
        ASSERT_TRUE(made);
        EXPECT_EQ(made->level.name, "Daily " + std::to_string(day));
        const std::string json = made->level.ToJson();
        // Comparing the JSON text covers everything the level writes out, not just its par.
        EXPECT_EQ(DailyPuzzle::ForDay(day)->level.ToJson(), json) << "made again";
        EXPECT_NE(json, before) << "the same as the day before";
        before = json;
        // Proven: solved afresh without boosters to the par it carries, within the difficulty asked for.
        SolveResult fresh = LevelSolver::Solve(made->level);
        EXPECT_EQ(fresh.solvable, true);
        EXPECT_EQ(fresh.par, made->result.par);
        EXPECT_GE(fresh.par, DailyPuzzle::OptionsFor(day).parMin);
        EXPECT_LE(fresh.par, DailyPuzzle::OptionsFor(day).parMax);
    }
}

struct StreakCase {
    const char* name;
    std::vector<int> completed;  // days after FirstDay, in order
    int today;                   // days after FirstDay
    int streak;
};

class DailyStreak : public ::testing::TestWithParam<StreakCase> {};

TEST_P(DailyStreak, CountsDaysInARowAndStartsAgainAfterAGap) {
    Engine engine;
    // Must come before the first Complete, so that each case counts its own days and not a saved
    // streak.
    Preferences::UseMemory();
    for (int day : GetParam().completed)
        DailyPuzzle::Complete(FirstDay + day);
    // The streak outlasts a day not yet played: days 0 to 2 still give 3 on day 3, but 0 on day 4.
    // Completing a day twice counts once.
    EXPECT_EQ(DailyPuzzle::Streak(FirstDay + GetParam().today), GetParam().streak);
}

INSTANTIATE_TEST_SUITE_P(, DailyStreak,
                         ::testing::Values(StreakCase{"None", {}, 0, 0},
                                           StreakCase{"ThreeInARow", {0, 1, 2}, 2, 3},
                                           StreakCase{"StillOnTheNextDay", {0, 1, 2}, 3, 3},
                                           StreakCase{"MissedADay", {0, 1, 2}, 4, 0},
                                           StreakCase{"AfterAGap", {0, 1, 3}, 3, 1},
                                           StreakCase{"TwiceOnADay", {0, 0, 1}, 1, 2}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace wr

// Snakes launching by themselves in the real game: the quiet start, the gap between launches, a drag that
// opens a way, and snakes that block each other until the clock runs out.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "support/HeadlessRun.h"

namespace wr {
namespace {

using ::testing::Each;
using ::testing::ElementsAreArray;
using ::testing::Ge;
using ::testing::IsEmpty;

SnakeDef RightFacing(int row) {
    return MakeSnake({{0, row}, {1, row}});
}

struct LaunchCase {
    int seed;
    int fps;
};

class AcceptanceClearSnake : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(AcceptanceClearSnake, LaunchesBetweenSixAndSevenTenthsOfASecondAfterItsFirstFrame) {
    Trace trace =
        HeadlessRun(TimedLevel(5, 5, 60, {RightFacing(2)})).Seed(GetParam().seed).Fps(GetParam().fps).Run();

    // The controller shows the starting clock in the scene's first frame, the snake's first frame too.
    const double firstFrame = trace.First("TimerChanged")["t"];
    ASSERT_EQ(trace.Count("SnakeLeft"), 1u);
    const double afterFirstFrame = trace.First("SnakeLeft")["t"].get<double>() - firstFrame;
    EXPECT_GE(afterFirstFrame, 0.6 - TimeTolerance);
    EXPECT_LE(afterFirstFrame, 0.7 + TimeTolerance);
    EXPECT_EQ(trace.First("BoardCleared")["frame"], trace.First("SnakeLeft")["frame"]);
}

INSTANTIATE_TEST_SUITE_P(, AcceptanceClearSnake,
                         ::testing::Values(LaunchCase{1, 60}, LaunchCase{2, 60}, LaunchCase{3, 60},
                                           LaunchCase{4, 30}, LaunchCase{5, 20}),
                         [](const auto& caseInfo) {
                             return "Seed" + std::to_string(caseInfo.param.seed) + "At" +
                                    std::to_string(caseInfo.param.fps) + "Fps";
                         });

class AcceptanceClearSnakes : public ::testing::TestWithParam<int> {};

TEST_P(AcceptanceClearSnakes, LaunchOneAfterAnotherAtLeastThreeTenthsApart) {
    Trace trace =
        HeadlessRun(TimedLevel(5, 5, 60, {RightFacing(0), RightFacing(1), RightFacing(2), RightFacing(3)}))
            .Seed(GetParam())
            .Run();

    std::vector<double> launches = trace.Times("SnakeLeft");
    ASSERT_EQ(launches.size(), 4u);
    std::vector<double> gaps;
    for (std::size_t i = 1; i < launches.size(); ++i)
        gaps.push_back(launches[i] - launches[i - 1]);
    EXPECT_THAT(gaps, Each(Ge(0.3 - TimeTolerance)));
    // Only the last one to go clears the board.
    ASSERT_EQ(trace.Count("BoardCleared"), 1u);
    EXPECT_EQ(trace.First("BoardCleared")["frame"], trace.Named("SnakeLeft").back()["frame"]);
}

INSTANTIATE_TEST_SUITE_P(, AcceptanceClearSnakes, ::testing::Values(1, 2, 3));

class AcceptanceBlockedSnake : public ::testing::TestWithParam<int> {};

TEST_P(AcceptanceBlockedSnake, LaunchesAtItsNextPathTestAfterTheStepThatClearsItsRay) {
    // The first step keeps the block on the snake's row; the second takes it off.
    Trace trace = HeadlessRun(TimedLevel(5, 5, 60, {RightFacing(2)}, {MakeBlock(BlockKind::Free, {{3, 2}})}))
                      .Script("1.5 down cell 3 2\n1.6 move cell 4 2\n2.0 move cell 4 3\n2.1 up\n")
                      .Seed(GetParam())
                      .Run();

    std::vector<double> steps = trace.Times("BlockMoved");
    ASSERT_EQ(steps.size(), 2u);
    ASSERT_EQ(trace.Count("SnakeLeft"), 1u);
    const double launch = trace.First("SnakeLeft")["t"];
    EXPECT_GE(launch, steps[1]);
    EXPECT_LE(launch, steps[1] + 0.1 + 1.0 / 60 + TimeTolerance);  // a path test every 0.1 seconds
}

INSTANTIATE_TEST_SUITE_P(, AcceptanceBlockedSnake, ::testing::Values(1, 2, 3));

struct FarPointerCase {
    const char* name;
    const char* where;
    std::size_t steps;
};

class AcceptanceFarPointer : public ::testing::TestWithParam<FarPointerCase> {};

TEST_P(AcceptanceFarPointer, DragsTheBlockIntoTheCornerOfTheBoard) {
    // Towards a corner far away: along the row as far as it goes, then along the column, off the snake's row.
    Trace trace = HeadlessRun(TimedLevel(5, 5, 60, {RightFacing(2)}, {MakeBlock(BlockKind::Free, {{3, 2}})}))
                      .Script(std::string("1.0 down cell 3 2\n1.1 move ") + GetParam().where + "\n1.5 up\n")
                      .Run();

    EXPECT_EQ(trace.Count("BlockMoved"), GetParam().steps);
    EXPECT_EQ(trace.Count("SnakeLeft"), 1u);
    EXPECT_EQ(trace.First("End")["result"], "completed");
}

INSTANTIATE_TEST_SUITE_P(, AcceptanceFarPointer,
                         // Left, the snake's tail stops it at (2, 2) until the snake has gone.
                         ::testing::Values(FarPointerCase{"RightAndDown", "world 1e30 -1e30", 3},
                                           FarPointerCase{"LeftAndUp", "world -1e30 1e30", 5}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

class AcceptanceFaceToFaceSnakes : public ::testing::TestWithParam<int> {};

TEST_P(AcceptanceFaceToFaceSnakes, WaitUntilTheClockFailsTheLevelExactlyAtItsLimit) {
    // Tapping a waiting snake only squashes its head.
    Trace trace = HeadlessRun(TimedLevel(5, 5, 12, {RightFacing(2), MakeSnake({{4, 2}, {3, 2}})}))
                      .Script("3.0 tap cell 1 2\n")
                      .Fps(GetParam())
                      .Run();

    EXPECT_THAT(trace.Named("SnakeLeft"), IsEmpty());
    auto haptics = trace.Named("Haptic");
    EXPECT_EQ(std::ranges::count(haptics, "Selection", [](const auto& line) { return line["type"]; }), 1);
    std::vector<int> shown;
    for (const auto& line : trace.Named("TimerChanged")) {
        shown.push_back(line["seconds"]);
        EXPECT_EQ(line["warning"], line["seconds"] <= 10) << line;
    }
    EXPECT_THAT(shown, ElementsAreArray({12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));

    const auto failed = trace.First("LevelFailed");
    EXPECT_EQ(failed["reason"], "TimeUp");
    EXPECT_DOUBLE_EQ(failed["t"], 12.0);
    EXPECT_EQ(failed["frame"], trace.Named("TimerChanged").back()["frame"]);
    EXPECT_EQ(trace.First("End")["result"], "failed");
}

// 16 frames a second add up exactly; a 50th and a 60th of a second have no exact binary form.
INSTANTIATE_TEST_SUITE_P(, AcceptanceFaceToFaceSnakes, ::testing::Values(16, 50, 60),
                         [](const auto& caseInfo) { return "At" + std::to_string(caseInfo.param) + "Fps"; });

}  // namespace
}  // namespace wr

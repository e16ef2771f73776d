// Hand-made records that break the rules' assumptions, played through the real game: the odd part is left
// out with a warning and the rest of the level plays as if it were not there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/HeadlessRun.h"

namespace wr {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> Warnings(const Trace& trace) {
    std::vector<std::string> messages;
    for (const auto& line : trace.Named("Warning"))
        messages.push_back(line["message"]);
    return messages;
}

struct OddSnakeCase {
    const char* name;
    std::vector<Cell> cells;
    bool warns;  // a snake too short to be one is left out without a word
};

class AcceptanceOddSnake : public ::testing::TestWithParam<OddSnakeCase> {};

TEST_P(AcceptanceOddSnake, IsLeftOutAndNeitherLaunchesNorHoldsTheBlocks) {
    // Snake 1 waits behind a block that the drag at 1.0 takes off its row.
    const LevelData level = TimedLevel(5, 5, 60, {MakeSnake(GetParam().cells), MakeSnake({{0, 2}, {1, 2}})},
                                       {MakeBlock(BlockKind::Free, {{3, 2}})});
    Trace trace = HeadlessRun(level).Script("1.0 down cell 3 2\n1.1 move cell 3 3\n1.2 up\n").Run();

    EXPECT_EQ(trace.First("LevelStarted")["snakes"], 1);
    EXPECT_EQ(trace.First("LevelStarted")["skipped"], 1);
    EXPECT_EQ(std::ranges::count_if(Warnings(trace),
                                    [](const std::string& warning) {
                                        return warning.starts_with("Level 'level': snake 0 has no direction");
                                    }),
              GetParam().warns ? 1 : 0);
    ASSERT_EQ(trace.Count("BlockMoved"), 1u);
    EXPECT_LT(trace.First("BlockMoved")["t"].get<double>(), 1.15);
    std::vector<int> left;
    for (const auto& line : trace.Named("SnakeLeft"))
        left.push_back(line["snake"]);
    EXPECT_THAT(left, ElementsAre(1));
    EXPECT_EQ(trace.First("End")["result"], "completed");
}

INSTANTIATE_TEST_SUITE_P(
    , AcceptanceOddSnake,
    ::testing::Values(OddSnakeCase{"LastTwoCellsTheSame", {{0, 0}, {1, 0}, {1, 0}}, true},
                      OddSnakeCase{"EveryCellTheSame", {{1, 0}, {1, 0}}, true},
                      OddSnakeCase{"OneCell", {{1, 0}}, false}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace wr

// The game and the solver read one record the same way: small boards where the two rule engines could
// part, each solved by the solver and played by the real game headless with the solver's own script.
#include <gtest/gtest.h>

#include "LevelSolver.h"
#include "ReplayScript.h"
#include "support/HeadlessRun.h"

namespace wr {
namespace {

struct AgreementCase {
    const char* name;
    LevelData level;
    bool solvable;

    friend void PrintTo(const AgreementCase& c, std::ostream* out) { *out << c.name; }
};

class GameAndSolver : public ::testing::TestWithParam<AgreementCase> {};

TEST_P(GameAndSolver, AgreeWhetherTheBoardIsCleared) {
    const AgreementCase& c = GetParam();
    const SolveResult result = LevelSolver::Solve(c.level);
    ASSERT_EQ(result.solvable, c.solvable);
    Trace trace = HeadlessRun(c.level).Script(ReplayScript::Write(c.level, result.solution)).Seconds(6).Run();
    EXPECT_EQ(trace.Count("LevelCompleted"), c.solvable ? 1u : 0u);
}

// A snake curled so that the cell ahead of its head is its own tail: its own body never blocks its way.
const SnakeDef Curled = MakeSnake({{2, 2}, {2, 1}, {1, 1}, {0, 1}, {0, 2}, {1, 2}});

INSTANTIATE_TEST_SUITE_P(
    Boards, GameAndSolver,
    ::testing::Values(AgreementCase{"ACurledSnakesRayCrossesItsOwnTail", TimedLevel(5, 4, 0, {Curled}), true},
                      AgreementCase{"ACurledSnakeIsStillBlockedBeyondItsTail",
                                    TimedLevel(5, 4, 0, {Curled}, {MakeBlock(BlockKind::Fixed, {{4, 2}})}),
                                    false},
                      AgreementCase{"ACurledSnakeLeavesOnceTheBlockBeyondItsTailMoves",
                                    TimedLevel(5, 4, 0, {Curled}, {MakeBlock(BlockKind::Free, {{4, 2}})}),
                                    true}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace wr

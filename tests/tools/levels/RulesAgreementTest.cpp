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

BlockDef Thawing(std::vector<Cell> cells, int iceCount) {
    BlockDef def = MakeBlock(BlockKind::Ice, std::move(cells));
    def.iceCount = iceCount;
    return def;
}

// A snake curled so that the cell ahead of its head is its own tail: its own body never blocks its way.
const SnakeDef Curled = MakeSnake({{2, 2}, {2, 1}, {1, 1}, {0, 1}, {0, 2}, {1, 2}});

INSTANTIATE_TEST_SUITE_P(
    Boards, GameAndSolver,
    ::testing::Values(
        AgreementCase{"ACurledSnakesRayCrossesItsOwnTail", TimedLevel(5, 4, 0, {Curled}), true},
        AgreementCase{"ACurledSnakeIsStillBlockedBeyondItsTail",
                      TimedLevel(5, 4, 0, {Curled}, {MakeBlock(BlockKind::Fixed, {{4, 2}})}), false},
        AgreementCase{"ACurledSnakeLeavesOnceTheBlockBeyondItsTailMoves",
                      TimedLevel(5, 4, 0, {Curled}, {MakeBlock(BlockKind::Free, {{4, 2}})}), true},
        // Left out by both: its ice, which waits for one snake, never thaws for the other.
        AgreementCase{"ASnakeWithoutAHeadingIsLeftOut",
                      TimedLevel(5, 5, 0, {MakeSnake({{0, 0}, {0, 0}}), MakeSnake({{0, 2}, {1, 2}})},
                                 {Thawing({{3, 2}}, 1)}),
                      false}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A snake queued behind another on its line: the solver counts both gone at once, so the game keeps the
// rear snake's way clear until it goes. The par move (the block one step right, into the rear snake's
// line once the front one has left it) is held from each moment on; at no moment may it shut the rear
// snake in.
class GameAndSolverOnAQueue : public ::testing::TestWithParam<double> {};

TEST_P(GameAndSolverOnAQueue, AgreeAtEveryMomentOfTheMove) {
    const LevelData level =
        TimedLevel(2, 6, 0,
                   {MakeSnake({{0, 0}, {0, 1}}), MakeSnake({{1, 0}, {1, 1}, {1, 2}, {1, 3}}),
                    MakeSnake({{1, 4}, {1, 5}})},
                   {MakeBlock(BlockKind::Free, {{0, 4}})});
    const SolveResult result = LevelSolver::Solve(level);
    ASSERT_EQ(result.solvable, true);
    ASSERT_EQ(result.par, 1);
    const double t = GetParam();
    char script[128];
    std::snprintf(script, sizeof script, "%.2f down cell 0 4\n%.2f move cell 1 4\n%.2f up\n", t, t + 0.1,
                  t + 1);
    Trace trace = HeadlessRun(level).Script(script).Seconds(static_cast<float>(t) + 4).Run();
    EXPECT_EQ(trace.Count("SnakeLeft"), 3u);
    EXPECT_EQ(trace.Count("LevelCompleted"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Moments, GameAndSolverOnAQueue, ::testing::Values(0.7, 0.8, 0.9, 1.0, 1.5, 2.0, 2.5),
                         [](const auto& caseInfo) {
                             return "At" + std::to_string(static_cast<int>(caseInfo.param * 10)) + "Tenths";
                         });

}  // namespace
}  // namespace wr

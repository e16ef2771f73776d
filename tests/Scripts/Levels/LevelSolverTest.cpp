// The solver on small hand-made boards whose answers are known, and its solutions replayed in the model.
#include <gtest/gtest.h>

#include "LevelSearch.h"
#include "LevelSolver.h"
#include "support/LevelBoardFixture.h"
#include "support/LevelMovePrinter.h"

namespace wr {
namespace {

// keySnake is the index of the snake that must leave before the chain opens.
BlockDef Chained(std::vector<Cell> cells, int keySnake, int iceCount = 5) {
    BlockDef def = MakeBlock(BlockKind::Chained, std::move(cells));
    def.keySnake = keySnake;
    def.iceCount = iceCount;
    return def;
}

// Pairs of snakes face to face, one pair a row: each pair needs a remove.
LevelData FacingPairs(int rows) {
    LevelData level = MakeLevel(4, rows);
    for (int row = 0; row < rows; ++row) {
        // The heads stop in columns 1 and 2 and face each other, so neither snake can leave while
        // the other is there.
        level.snakes.push_back(MakeSnake({{0, row}, {1, row}}));
        level.snakes.push_back(MakeSnake({{3, row}, {2, row}}));
    }
    return level;
}

BlockDef Ice(std::vector<Cell> cells, int iceCount) {
    BlockDef def = MakeBlock(BlockKind::Ice, std::move(cells));
    def.iceCount = iceCount;
    return def;
}

// Three steps, one for each snake's block; the last snake waits on the ice.
LevelData IceAfterTwoSnakes() {
    // The free blocks stand in the way on rows 1 and 2. One step of each lets its snake go, which
    // makes the two departures the ice at (3, 4) counts. The ice can then step aside for the snake
    // on row 4, for a par of 3.
    return MakeLevel(
        5, 5, {MakeBlock(BlockKind::Free, {{3, 1}}), MakeBlock(BlockKind::Free, {{2, 2}}), Ice({{3, 4}}, 2)},
        {MakeSnake({{0, 1}, {1, 1}}), MakeSnake({{0, 2}, {1, 2}}), MakeSnake({{0, 4}, {1, 4}})});
}

// An empty solvable means that the search stopped at a limit without an answer, which is not the
// same as false, a board known to have no solution.
struct SolveCase {
    const char* name;
    LevelData level;
    std::optional<bool> solvable;
    int par = 0;
    SolveOptions options = {};
};

class LevelSolverCases : public ::testing::TestWithParam<SolveCase> {};

TEST_P(LevelSolverCases, FindTheKnownAnswer) {
    const SolveCase& c = GetParam();
    SolveResult result = LevelSolver::Solve(c.level, c.options);
    ASSERT_EQ(result.solvable, c.solvable);
    // With no solution there is no par to compare and nothing to replay.
    if (!c.solvable.value_or(false))
        return;
    EXPECT_EQ(result.par, c.par);
    ASSERT_EQ(result.solution.size(), static_cast<std::size_t>(c.par));
    // The solution is one the rules allow, move by move, and it clears the board.
    LevelModel model(c.level);
    LevelModel::State state = model.Start();
    for (const LevelMove& move : result.solution) {
        // Apply gives back nothing for a move the rules forbid. Each allowed move yields the state
        // from which the next one is tried.
        auto next = model.Apply(state, move);
        ASSERT_TRUE(next) << "move of block " << move.block << " not allowed";
        state = *next;
    }
    EXPECT_TRUE(model.Cleared(state));
}

// Par counts moves of blocks and uses of boosters; snakes leave without adding to it. In the
// linked case the pair steps left to (2, 1) and (3, 2), which frees column 4, then up, which frees
// row 1. In the horizontal case the block must go right twice to leave column 2, because the fixed
// block bars the left. Cases come in pairs around a limit: move limits 3 and 2, the hammer at
// levels 11 and 10, three removes and a fourth.
const SolveCase Cases[] = {
    {"FaceToFaceSnakesNeverLeave",
     MakeLevel(4, 1, {}, {MakeSnake({{0, 0}, {1, 0}}), MakeSnake({{3, 0}, {2, 0}})}), false},
    {"ACycleOfFourNeverLeaves",
     MakeLevel(4, 4, {},
               {MakeSnake({{0, 0}, {1, 0}}), MakeSnake({{3, 0}, {3, 1}}), MakeSnake({{3, 3}, {2, 3}}),
                MakeSnake({{0, 3}, {0, 2}})}),
     false},
    {"KeySnakeFreedBeforeTheChainMoves",
     // The chain on row 4 opens only once the snake of row 0 has left, which needs the free block moved.
     MakeLevel(5, 5, {MakeBlock(BlockKind::Free, {{2, 0}}), Chained({{3, 4}}, 0)},
               {MakeSnake({{0, 0}, {1, 0}}), MakeSnake({{0, 4}, {1, 4}})}),
     true, 2},
    {"IceWaitsForTwoSnakes", IceAfterTwoSnakes(), true, 3},
    {"MoveLimitAtTheParFindsIt", IceAfterTwoSnakes(), true, 3, {.moveLimit = 3}},
    {"MoveLimitBelowTheParStopsTheSearch", IceAfterTwoSnakes(), std::nullopt, 0, {.moveLimit = 2}},
    {"LinkedPairBlocksOneRayWhicheverWayItStepsFirst",
     // Alone, the block on row 1 would clear its snake in one step; linked, the pair needs two.
     MakeLevel(5, 5, {MakeBlock(BlockKind::Free, {{3, 1}}, 1), MakeBlock(BlockKind::Free, {{4, 2}}, 1)},
               {MakeSnake({{0, 1}, {1, 1}}), MakeSnake({{4, 4}, {4, 3}})}),
     true, 2},
    {"HorizontalBlockMovesTwiceWhenTheWayBackIsFixed",
     MakeLevel(5, 5,
               {MakeBlock(BlockKind::Horizontal, {{1, 3}, {2, 3}}), MakeBlock(BlockKind::Fixed, {{0, 3}})},
               {MakeSnake({{2, 0}, {2, 1}})}),
     true, 2},
    {"StateLimitStopsTheSearch",
     MakeLevel(5, 5, {MakeBlock(BlockKind::Free, {{3, 1}}, 1), MakeBlock(BlockKind::Free, {{4, 2}}, 1)},
               {MakeSnake({{0, 1}, {1, 1}}), MakeSnake({{4, 4}, {4, 3}})}),
     std::nullopt,
     0,
     {.stateLimit = 2}},
    {"HammerBreaksAFixedBlockOnceUnlocked",
     MakeLevel(3, 3, {MakeBlock(BlockKind::Fixed, {{2, 1}})}, {MakeSnake({{0, 1}, {1, 1}})}),
     true,
     1,
     {.boosters = true, .levelNumber = 11}},
    {"HammerLockedBeforeLevelEleven",
     MakeLevel(3, 3, {MakeBlock(BlockKind::Fixed, {{2, 1}})}, {MakeSnake({{0, 1}, {1, 1}})}),
     false,
     0,
     {.boosters = true, .levelNumber = 10}},
    {"RemoveBreaksAFaceToFaceDeadlock",
     MakeLevel(4, 1, {}, {MakeSnake({{0, 0}, {1, 0}}), MakeSnake({{3, 0}, {2, 0}})}),
     true,
     1,
     {.boosters = true, .levelNumber = 14}},
    {"ThreeRemovesFromTheStock", FacingPairs(3), true, 3, {.boosters = true, .levelNumber = 14}},
    {"AFourthRemoveIsRefused", FacingPairs(4), false, 0, {.boosters = true, .levelNumber = 14}},
    {"ASnakeOfOneCellIsNeverBuilt", MakeLevel(3, 3, {}, {MakeSnake({{0, 0}, {1, 0}}), MakeSnake({{2, 2}})}),
     true, 0},
};

// Uses the name of each case as the test name. GoogleTest wants such names unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Boards, LevelSolverCases, ::testing::ValuesIn(Cases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(LevelSolver, RefusesWhatTheModelCannotHoldNamingTheMember) {
    // A state keeps the snakes gone and the blocks broken in a 64-bit word each.
    LevelData snakes = MakeLevel(64, 64, {}, {});
    // Lays 65 snakes of two cells without overlap, 32 to a row: number 31 takes columns 62 and 63,
    // number 32 starts row 1. The count is thus the thing to refuse.
    for (int i = 0; i < 65; ++i)
        snakes.snakes.push_back(MakeSnake({{2 * (i % 32), i / 32}, {2 * (i % 32) + 1, i / 32}}));
    LevelData blocks = MakeLevel(64, 64, {}, {MakeSnake({{0, 63}, {1, 63}})});
    // The first 64 blocks fill row 0 and the last goes to (0, 1), well away from the snake on row
    // 63.
    for (int i = 0; i < 65; ++i)
        blocks.blocks.push_back(MakeBlock(BlockKind::Free, {{i % 64, i / 64}}));
    LevelData offGrid =
        MakeLevel(3, 3, {MakeBlock(BlockKind::Free, {{2, 1}, {3, 1}})}, {MakeSnake({{0, 1}, {1, 1}})});
    const std::pair<LevelData, std::string> cases[] = {
        {snakes, "/snakes: more than 64 snakes, the solver's limit"},
        {blocks, "/blocks: more than 64 blocks, the solver's limit"},
        {offGrid, "/blocks/0/cells/1: a cell off the grid"},
    };
    for (const auto& [level, refusal] : cases) {
        SolveResult result = LevelSolver::Solve(level);
        EXPECT_EQ(result.refused, refusal);
        // A refused level has no answer either way, so solvable stays empty and must not read as
        // false.
        EXPECT_EQ(result.solvable, std::nullopt) << refusal;
    }
}

TEST(LevelSearch, SlicesHonourTheMoveLimitAsOneSolveDoes) {
    // The board has a par of 3, so the limit 2 stops short of the solution and 3 just reaches it.
    for (int moveLimit : {0, 2, 3}) {
        const SolveOptions options = {.moveLimit = moveLimit};
        LevelSearch search(IceAfterTwoSnakes(), options);
        int slices = 0;
        // Advance returns true once the search is over. The counter holds the calls that left work
        // to do, and more than one proves that the search really was cut into slices.
        while (!search.Advance(1))
            ++slices;
        SolveResult sliced = search.Result(), whole = LevelSolver::Solve(IceAfterTwoSnakes(), options);
        EXPECT_GT(slices, 1) << moveLimit;
        EXPECT_EQ(sliced.solvable, whole.solvable) << moveLimit;
        EXPECT_EQ(sliced.par, whole.par) << moveLimit;
        // Equal state counts show that pausing neither repeats states nor skips them.
        EXPECT_EQ(sliced.states, whole.states) << moveLimit;
    }
}

TEST(LevelSolver, ShortestCountsTheWaysAndMarksEveryLinkedMemberUsed) {
    // The block in the snake's way steps up or down; the block behind the snake is never needed.
    LevelData twoWays =
        MakeLevel(3, 3, {MakeBlock(BlockKind::Free, {{2, 1}}), MakeBlock(BlockKind::Free, {{0, 0}})},
                  {MakeSnake({{0, 1}, {1, 1}})});
    // The block at (2, 1) can go to (2, 2) or (2, 0), and either clears the row: two shortest
    // solutions of one move.
    ShortestSolutions ways = LevelSolver::Shortest(twoWays);
    EXPECT_EQ(ways.solvable, true);
    EXPECT_EQ(ways.par, 1);
    EXPECT_EQ(ways.count, 2);
    // One flag for each block, in the order of the level. The block at (0, 0) has no part in a
    // shortest solution.
    EXPECT_EQ(ways.used, (std::vector<bool>{true, false}));

    LevelData linked =
        MakeLevel(5, 5, {MakeBlock(BlockKind::Free, {{3, 1}}, 1), MakeBlock(BlockKind::Free, {{4, 2}}, 1)},
                  {MakeSnake({{0, 1}, {1, 1}}), MakeSnake({{4, 4}, {4, 3}})});
    ShortestSolutions pair = LevelSolver::Shortest(linked);
    EXPECT_EQ(pair.par, 2);
    // Linked blocks move together, so a move of the pair marks both as used.
    EXPECT_EQ(pair.used, (std::vector<bool>{true, true}));
}

TEST(LevelSolver, FreezeLessonWithATightLimitStartsWithTheFreeze) {
    LevelData level = MakeLevel(3, 3, {MakeBlock(BlockKind::Free, {{2, 1}})}, {MakeSnake({{0, 1}, {1, 1}})});
    level.timeLimit = 5;  // below the fair 14.5 s for one step and one snake
    // At level 16 the freeze adds a move of its own to the one block step, hence a par of 2, and
    // it must come first. At level 15 the same board and time limit need the block step alone.
    SolveResult hurried = LevelSolver::Solve(level, {.boosters = true, .levelNumber = 16});
    ASSERT_EQ(hurried.par, 2);
    EXPECT_EQ(hurried.solution[0].kind, LevelMove::Kind::Freeze);
    EXPECT_EQ(LevelSolver::Solve(level, {.boosters = true, .levelNumber = 15}).par, 1);
}

}  // namespace
}  // namespace wr

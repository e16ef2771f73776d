// The generator keeps only boards that pass its filters, and a seed always gives the same boards.
#include <gtest/gtest.h>

#include <algorithm>

#include "LevelGenerator.h"

namespace wr {
namespace {

// Shared by both tests. The test of the kinds below names ice, horizontal and linked blocks
// because these options ask for them, so a change here needs one there.
const GenerateOptions Options{.width = 6,
                              .height = 8,
                              .snakes = 3,
                              .blocks = 4,
                              .kinds = {BlockKind::Ice, BlockKind::Horizontal},
                              .links = true,
                              .parMin = 3,
                              .parMax = 6,
                              .seed = 7};

TEST(LevelGenerator, KeepsBoardsInTheParRangeThatNeedEveryKindAskedFor) {
    LevelGenerator generator(Options);
    // Takes several boards from one generator, so the filters are checked on later calls to Next
    // too.
    for (int i = 0; i < 3; ++i) {
        auto board = generator.Next();
        ASSERT_TRUE(board);
        EXPECT_GE(board->result.par, 3);
        EXPECT_LE(board->result.par, 6);
        // Solves the finished level afresh, which ties the stored par to the board that is handed
        // out.
        EXPECT_EQ(LevelSolver::Solve(board->level).par, board->result.par);
        // Tells whether some move of the stored solution is made with a block that meets the
        // condition. A move holds the index of its block, which is looked up in the level.
        auto moved = [&](auto&& which) {
            return std::ranges::any_of(board->result.solution, [&](const LevelMove& move) {
                return which(board->level.blocks[static_cast<std::size_t>(move.block)]);
            });
        };
        EXPECT_TRUE(moved([](const BlockDef& b) { return b.kind == BlockKind::Ice; }));
        EXPECT_TRUE(moved([](const BlockDef& b) { return b.kind == BlockKind::Horizontal; }));
        EXPECT_TRUE(moved([](const BlockDef& b) { return b.linkGroup != 0; }));
    }
}

TEST(LevelGenerator, GivesTheSameBoardsForTheSameSeed) {
    LevelGenerator first(Options), second(Options);
    GenerateOptions other = Options;
    other.seed = 8;
    LevelGenerator third(other);
    // The first board of each generator is compared. Those with seed 7 must agree although they
    // are separate objects, so no state may be shared between them.
    auto a = first.Next(), b = second.Next(), c = third.Next();
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->level, b->level);
    EXPECT_NE(a->level, c->level);
}

}  // namespace
}  // namespace wr

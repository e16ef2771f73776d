/*
 * Builds small levels and checks how ice, counted chains and keyed chains open, where their
 * counters, locks and keys sit, and what breaking a block does to its cells, key and link line.
 * Snakes are not played out: a test raises the snake-left event by hand, and the blocks on the
 * board react to it at once. Tests then run the engine for a stretch of time, because key flights,
 * shrinking labels and the removal of broken blocks take a while. Expected times are therefore
 * bracketed, with one check before the moment and one after it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "BoardArt.h"
#include "FX.h"
#include "GameLook.h"
#include "GridBlock.h"
#include "TapToMoveManualLine.h"
#include "render/LineRenderer.h"
#include "render/SpriteRenderer.h"
#include "render/Texture.h"
#include "storage/ImageCodec.h"
#include "support/LevelBoardFixture.h"
#include "support/MathPrinters.h"
#include "text/TextLabel.h"

namespace wr {
namespace {

// Sets no key snake, so a chain made here opens by count. The colour index shows once ice has
// melted, when the block takes that entry of GameLook::BlockColors.
BlockDef Counted(BlockKind kind, std::vector<Cell> cells, int iceCount, int colorIndex = 0) {
    BlockDef def = MakeBlock(kind, std::move(cells));
    def.iceCount = iceCount;
    def.colorIndex = colorIndex;
    return def;
}

// keySnake is the zero-based position in the level's snake list, while scene names count from one:
// keySnake 0 means the object "Snake 1".
BlockDef Keyed(Cell cell, int keySnake) {
    BlockDef def = MakeBlock(BlockKind::Chained, {cell});
    def.keySnake = keySnake;
    return def;
}

// Two snakes that face each other on the bottom row, so that neither ever leaves by itself.
std::vector<SnakeDef> StuckSnakes() {
    // Cells run from tail to head, so the heads stand at (1, 0) and (2, 0), each with the other
    // directly ahead.
    return {MakeSnake({{0, 0}, {1, 0}}), MakeSnake({{3, 0}, {2, 0}})};
}

class GridBlockStateTest : public LevelBoardFixture {
protected:
    // Raises the event without moving the snake, so blocks can be told of a departure while the
    // snake still stands on the board.
    void SnakeLeaves(SceneObject& snake) { GameEvents::RaiseSnakeLeft(snake); }
    // otherSnake belongs to no level, so this lowers counts without matching a key.
    void SnakeLeaves() { SnakeLeaves(otherSnake); }
    // Takes the number from the object's name, counting from one, and dereferences the result, so
    // the snake must have been built.
    SceneObject& Snake(int number) const { return *engine.FindObject("Snake " + std::to_string(number)); }

    // Initialised after the base class, so the fixture's engine already exists when the object is
    // created.
    SceneObject& otherSnake = SceneObject::Create("Elsewhere");
};

// iceCount is what the record says and snakesToOpen what the block should make of it. They differ
// below one: counts of 0 and -4 both open after one snake.
struct CountCase {
    BlockKind kind;
    int iceCount;
    int snakesToOpen;
};

class CountDownTest : public GridBlockStateTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CountDownTest, CountsLeavingSnakesAndOpensAtZero) {
    const CountCase& c = GetParam();
    Build(MakeLevel(8, 10, {Counted(c.kind, {{2, 2}}, c.iceCount, 3)}));
    GridBlock& block = Block(0);
    const Color frozen = block.BlockColor();
    ASSERT_NE(block.CounterText(), nullptr);
    EXPECT_EQ(block.CounterText()->text, std::to_string(c.snakesToOpen));

    // Stops one snake short of opening. With three to go the label reads 2, then 1; with one to go
    // the body does not run.
    for (int left = 1; left < c.snakesToOpen; ++left) {
        SnakeLeaves();
        EXPECT_EQ(block.Kind(), c.kind);
        EXPECT_EQ(block.CounterText()->text, std::to_string(c.snakesToOpen - left));
    }
    // Taken before the last snake leaves, because CounterText() is null once the block has opened,
    // while the label itself lives on until it has shrunk away.
    TextLabel& counter = *block.CounterText();
    for (FX::Shape shape : {FX::Shape::Chunk, FX::Shape::Star})
        FX::SpriteFor(shape);  // the opening's particles, painted on their first use
    const Texture& page = *block.Visual()->GetComponent<SpriteRenderer>()->sprite->GetTexture();
    // Read after the particle sprites have been painted, so that their first painting cannot count
    // as a change made by the opening.
    const auto pageVersion = page.Version();
    SnakeLeaves();
    EXPECT_EQ(block.Kind(), BlockKind::Free);
    EXPECT_TRUE(block.CanMove());
    EXPECT_EQ(counter.text, "0");
    // Compares addresses: an unchanged version means something only if the opened block still
    // draws from this same page.
    EXPECT_EQ(block.Visual()->GetComponent<SpriteRenderer>()->sprite->GetTexture().get(), &page);
    EXPECT_EQ(page.Version(), pageVersion) << "its open look was painted with it: no upload mid-play";
    EXPECT_EQ(block.CounterText(), nullptr);
    // Ice takes its palette colour; a chain keeps its own.
    EXPECT_EQ(block.BlockColor(), c.kind == BlockKind::Ice ? GameLook::BlockColors[3] : frozen);

    engine.RunSeconds(0.3f);
    EXPECT_EQ(block.Visual()->Find("Counter"), nullptr);  // shrunk away
    // A departure after the opening must not push the count below zero or lock the block again.
    SnakeLeaves();
    EXPECT_EQ(block.Kind(), BlockKind::Free);
}

INSTANTIATE_TEST_SUITE_P(Counts, CountDownTest,
                         ::testing::Values(CountCase{BlockKind::Ice, 3, 3}, CountCase{BlockKind::Ice, 1, 1},
                                           CountCase{BlockKind::Ice, 0, 1}, CountCase{BlockKind::Ice, -4, 1},
                                           CountCase{BlockKind::Chained, 2, 2},
                                           CountCase{BlockKind::Chained, 0, 1}));

// counter is the label's local position in the block's object, measured in cells; z is not
// compared.
struct AnchorCase {
    BlockKind kind;
    std::vector<Cell> cells;
    Vector3 counter;
};

class CounterPlacementTest : public GridBlockStateTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(CounterPlacementTest, SitsOnTheMeanOfTheCellsOrOnTheNearestCellOfABentShape) {
    Build(MakeLevel(8, 10, {Counted(GetParam().kind, GetParam().cells, 2)}));
    const Vector3 at = Block(0).CounterText()->Object().LocalPosition();
    EXPECT_NEAR(at.x, GetParam().counter.x, 1e-6f);
    EXPECT_NEAR(at.y, GetParam().counter.y, 1e-6f);
}

// Ice lifts its label by 0.05 and a chain lowers it by 0.06. The column of three has its mean one
// cell above its lowest cell, giving 1.05. The bent shape has its mean at about (3.33, 3.33),
// which is no cell's centre, so the label goes to the nearest cell, (3, 3), at local (0, 0.05).
INSTANTIATE_TEST_SUITE_P(Shapes, CounterPlacementTest,
                         ::testing::Values(AnchorCase{BlockKind::Ice, {{3, 3}}, {0, 0.05f}},
                                           AnchorCase{BlockKind::Ice, {{3, 3}, {4, 3}}, {0.5f, 0.05f}},
                                           AnchorCase{BlockKind::Ice, {{3, 3}, {3, 4}, {3, 5}}, {0, 1.05f}},
                                           AnchorCase{BlockKind::Ice, {{3, 4}, {3, 3}, {4, 3}}, {0, 0.05f}},
                                           AnchorCase{BlockKind::Chained, {{3, 3}, {4, 3}}, {0.5f, -0.06f}}));

TEST_F(GridBlockStateTest, ChainsShowTheLockAndOnlyCountedChainsACounter) {
    ASSERT_TRUE(
        WritePng(content / "GameAssets/Sprites/lock.png", Image(40, 50, Color32{255, 255, 255, 255})));
    Build(MakeLevel(8, 10, {Counted(BlockKind::Chained, {{2, 5}}, 3), Keyed({5, 5}, 1)}, StuckSnakes()));

    GridBlock& counted = Block(0);
    ASSERT_NE(counted.LockIcon(), nullptr);
    auto* lock = counted.LockIcon()->GetComponent<SpriteRenderer>();
    EXPECT_EQ(counted.LockIcon()->LocalPosition(), Vector3(0, 0.05f, 0));
    EXPECT_FLOAT_EQ(lock->sprite->Size().x, 1);  // 0.62 of a cell at the lock's scale
    // Each layer draws one step above the one before: block, lock, then counter, so the number
    // stays readable on the lock.
    EXPECT_EQ(lock->sortingOrder, GameLook::BlockOrder + 1);
    EXPECT_EQ(counted.CounterText()->sortingOrder, GameLook::BlockOrder + 2);

    GridBlock& keyed = Block(1);
    EXPECT_EQ(keyed.CounterText(), nullptr);
    ASSERT_NE(keyed.LockIcon(), nullptr);
    // The key colour follows the order of the locks, not the snake's index: this chain waits for
    // snake index 1, yet as the first keyed lock it takes colour 0, blended 55% from white.
    EXPECT_EQ(keyed.LockIcon()->GetComponent<SpriteRenderer>()->color,
              Color::Lerp(Color::White(), GridBlock::KeyColors[0], 0.55f));
}

struct KeyRideCase {
    const char* name;
    std::vector<Cell> cells;  // of the key snake, tail first
    // Index size / 2 for three cells or more: 1 of three, 2 of four, 2 of five. For two cells that
    // would be the head, so index 0 is used.
    Cell middle;
};

class KeyRideTest : public GridBlockStateTest, public ::testing::WithParamInterface<KeyRideCase> {};

// Over the middle cell, or the tail's of a two-cell snake: never over the head's, so its eyes show.
TEST_P(KeyRideTest, TheKeyRidesOverTheSnakesMiddleCellClearOfTheHead) {
    Build(MakeLevel(8, 10, {Keyed({6, 6}, 0)}, {MakeSnake(GetParam().cells)}));
    engine.Step();  // long before the snake may launch
    const Vector3 riding = Block(0).KeyIcon()->Position() - board->CellToWorld(GetParam().middle);
    EXPECT_NEAR(riding.x, 0, 1e-5f);
    EXPECT_NEAR(riding.y, 0.18f, 0.061f);  // bobbing 0.06 about 0.18 above it
    EXPECT_NE(GetParam().middle, GetParam().cells.back());
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, KeyRideTest,
    ::testing::Values(KeyRideCase{"TwoCells", {{0, 2}, {1, 2}}, {0, 2}},
                      KeyRideCase{"TwoCellsUp", {{3, 2}, {3, 3}}, {3, 2}},
                      KeyRideCase{"StraightOfThree", {{0, 2}, {1, 2}, {2, 2}}, {1, 2}},
                      KeyRideCase{"StraightOfFour", {{0, 2}, {1, 2}, {2, 2}, {3, 2}}, {2, 2}},
                      KeyRideCase{"BentOfFive", {{1, 5}, {1, 4}, {1, 3}, {2, 3}, {3, 3}}, {1, 3}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(GridBlockStateTest, AKeyRidesOnItsSnakeAndOpensOnlyForThatSnake) {
    Build(MakeLevel(8, 10, {Keyed({5, 5}, 0), Counted(BlockKind::Ice, {{6, 6}}, 2)}, StuckSnakes()));
    GridBlock& keyed = Block(0);
    GridBlock& ice = Block(1);
    // One frame lets the key take its place on the snake before the two positions are compared.
    engine.Step();
    auto* carrier = Snake(1).GetComponent<TapToMoveManualLine>();
    const Vector3 riding = keyed.KeyIcon()->Position() - carrier->KeyPosition();
    EXPECT_NEAR(riding.x, 0, 1e-5f);
    EXPECT_NEAR(riding.y, 0.18f, 0.061f);

    // The wrong snake for the key, yet it still lowers the ice from 2 to 1.
    SnakeLeaves(Snake(2));
    EXPECT_FALSE(keyed.IsKeyFlying());
    EXPECT_EQ(ice.IceCount(), 1);

    SnakeLeaves(Snake(1));
    EXPECT_TRUE(keyed.IsKeyFlying());
    EXPECT_EQ(ice.Kind(), BlockKind::Free);  // counted blocks count the key snake too
    EXPECT_EQ(keyed.Kind(), BlockKind::Chained);
    // The lock opens when the key arrives, not when the snake leaves: still shut at 0.7 s, open by
    // 0.85 s.
    engine.RunSeconds(0.7f);
    EXPECT_EQ(keyed.Kind(), BlockKind::Chained);
    engine.RunSeconds(0.15f);
    EXPECT_EQ(keyed.Kind(), BlockKind::Free);
    EXPECT_EQ(keyed.KeyIcon(), nullptr);
    EXPECT_EQ(engine.FindObject("Key"), nullptr);
}

TEST_F(GridBlockStateTest, AChainWithoutItsKeySnakeStaysShut) {
    // Index 4 points past the two snakes of this level. The chain must not fall back to counting
    // departures.
    Build(MakeLevel(8, 10, {Keyed({5, 5}, 4)}, StuckSnakes()));
    SnakeLeaves(Snake(1));
    SnakeLeaves(Snake(2));
    EXPECT_EQ(Block(0).Kind(), BlockKind::Chained);
    EXPECT_FALSE(Block(0).IsKeyFlying());
}

TEST_F(GridBlockStateTest, ABlockBrokenWhileItsKeyFliesNeverOpens) {
    Build(MakeLevel(8, 10, {Keyed({5, 5}, 0)}, StuckSnakes()));
    // A weak reference, since the block is destroyed during the test and a plain one would dangle.
    WeakRef<GridBlock> keyed = &Block(0);
    SnakeLeaves(Snake(1));
    // Well inside the flight, which lasts more than 0.7 s.
    engine.RunSeconds(0.2f);
    keyed->Break();
    engine.RunSeconds(1);
    EXPECT_FALSE(keyed);  // removed 0.35 s after the blow
    EXPECT_EQ(engine.FindObject("Key"), nullptr);
}

TEST_F(GridBlockStateTest, BreakingABlockWithARidingKeyShrinksTheKeyAway) {
    Build(MakeLevel(8, 10, {Keyed({5, 5}, 0)}, StuckSnakes()));
    GridBlock& keyed = Block(0);
    keyed.Break();
    // The block lets go of its key at once, while the key's object stays in the scene until it has
    // shrunk, hence the later search by name.
    EXPECT_EQ(keyed.KeyIcon(), nullptr);
    SnakeLeaves(Snake(1));
    EXPECT_FALSE(keyed.IsKeyFlying());
    engine.RunSeconds(0.3f);
    EXPECT_EQ(engine.FindObject("Key"), nullptr);
}

TEST_F(GridBlockStateTest, BreakingFreesTheCellsAtOnceAndRemovesTheBlockSoonAfter) {
    Build(MakeLevel(8, 10, {MakeBlock(BlockKind::Fixed, {{2, 2}, {2, 3}})}));
    WeakRef<GridBlock> block = &Block(0);
    EXPECT_TRUE(block->CanBreak());
    block->Break();
    EXPECT_FALSE(block->CanBreak());
    // Checked before any frame runs: the cells must be free from the blow itself, not from the
    // later removal.
    EXPECT_TRUE(board->IsFree({2, 2}));
    EXPECT_TRUE(board->IsFree({2, 3}));
    block->Break();  // a second blow does nothing
    engine.RunSeconds(0.3f);
    EXPECT_TRUE(block);
    engine.RunSeconds(0.1f);
    EXPECT_FALSE(block);
}

TEST_F(GridBlockStateTest, ABrokenBlockIgnoresLeavingSnakes) {
    Build(MakeLevel(8, 10, {Counted(BlockKind::Ice, {{2, 2}}, 1)}));
    Block(0).Break();
    SnakeLeaves();
    // No time has passed, so the broken block can still be asked. With a count of 1 the departure
    // would otherwise have melted it.
    EXPECT_EQ(Block(0).Kind(), BlockKind::Ice);
}

TEST_F(GridBlockStateTest, TheLinkLineFoldsBrokenMembersAndHidesWithItsFirstBlock) {
    Build(MakeLevel(8, 10,
                    {MakeBlock(BlockKind::Free, {{0, 5}}, 2), MakeBlock(BlockKind::Free, {{2, 5}, {3, 5}}, 2),
                     MakeBlock(BlockKind::Free, {{3, 7}, {4, 7}}, 2)}));
    // The first block of the group holds the line, with one point per member at that member's
    // origin cell.
    LineRenderer& line = *Block(0).LinkLine();
    EXPECT_THAT(line.points, ::testing::ElementsAre(board->CellToWorld({0, 5}), board->CellToWorld({2, 5}),
                                                    board->CellToWorld({3, 7})));
    EXPECT_EQ(line.sortingOrder, GameLook::LinkLineOrder);

    // The line keeps three points. The broken member's point moves onto the one before it, so the
    // line runs straight from the first block to the third.
    Block(1).Break();
    EXPECT_THAT(line.points, ::testing::ElementsAre(board->CellToWorld({0, 5}), board->CellToWorld({0, 5}),
                                                    board->CellToWorld({3, 7})));
    EXPECT_THAT(Block(0).Partners(), ::testing::ElementsAre(&Block(2)));
    EXPECT_TRUE(line.IsEnabled());

    Block(0).Break();
    EXPECT_FALSE(line.IsEnabled());
    // With the first two broken, the last member has nobody left to move with.
    EXPECT_TRUE(Block(2).Partners().empty());
}

}  // namespace
}  // namespace wr

/*
 * Drives blocks on a real board with a simulated pointer and checks where they go, what is felt
 * and how they are drawn. A test builds a level, grabs a block by one of its cells, holds the
 * pointer over a target for a frame or more and then releases it. The fixture listens to the move
 * and haptic events meanwhile, so a test can check the whole path and not just the end. Build has
 * to come before Grab, which looks the block up on the board.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "GameLook.h"
#include "GridBlock.h"
#include "core/Event.h"
#include "render/SpriteRenderer.h"
#include "support/CellPrinter.h"
#include "support/ExpectNear.h"
#include "support/LevelBoardFixture.h"

namespace wr {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Records the dragged block's origin after every step and every haptic played.
class GridBlockDragTest : public LevelBoardFixture {
protected:
    // The move event does not say which block moved, so the handler reads the origin of the one
    // last grabbed, or records a default cell when there is none.
    GridBlockDragTest()
        : moved(GameEvents::BlockMoved(), [this] { steps.push_back(dragged ? dragged->Origin() : Cell{}); }),
          felt(Haptics::Played(), [this](HapticType type) { haptics.push_back(type); }) {}

    GridBlock& Grab(std::size_t block, Cell at) {
        // Set before the press, so that an event raised by the press already finds the right
        // block.
        dragged = &Block(block);
        Press(at);
        return *dragged;
    }
    // Tells a wobble by the sprite being off its resting place. A sprite gliding after its block
    // is off it too, so ask before the block has moved.
    static bool Shaken(const GridBlock& block) { return block.Visual()->LocalPosition() != Vector3{}; }

    GridBlock* dragged = nullptr;
    std::vector<Cell> steps;
    std::vector<HapticType> haptics;
    // Declared after the lists they fill: members are destroyed in reverse order, so the
    // subscriptions end while the lists still exist.
    Subscription moved;
    Subscription felt;
};

struct PathCase {
    Cell target;
    std::vector<Cell> path;
};

class DominantAxisTest : public GridBlockDragTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(DominantAxisTest, StepsAlongTheLongerAxisFirstAndHorizontallyOnATie) {
    Build(MakeLevel(10, 10, {MakeBlock(BlockKind::Free, {{2, 2}})}));
    GridBlock& block = Grab(0, {2, 2});
    // One hold is enough for the whole path, since a block can take many steps in a frame.
    HoldAt(GetParam().target);
    EXPECT_THAT(steps, ElementsAreArray(GetParam().path));
    EXPECT_EQ(block.Origin(), GetParam().target);
}

// The distances left are compared again after each step. From (2, 2) to (4, 4) it is 2 against 2,
// a tie, so the block goes right; then 1 against 2, so up; then 1 against 1, right again; and at
// last up.
INSTANTIATE_TEST_SUITE_P(Targets, DominantAxisTest,
                         ::testing::Values(PathCase{{4, 4}, {{3, 2}, {3, 3}, {4, 3}, {4, 4}}},
                                           PathCase{{3, 5}, {{2, 3}, {2, 4}, {3, 4}, {3, 5}}},
                                           PathCase{{0, 3}, {{1, 2}, {0, 2}, {0, 3}}}));

struct AxisCase {
    BlockKind kind;
    Cell target;
    bool moves;
    // Apart from moves because a Horizontal block pulled upwards is grabbed all the same and
    // merely stays where it is.
    bool grabbed;
};

class AxisRuleTest : public GridBlockDragTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(AxisRuleTest, KindsSlideOnlyAlongTheirAxesAndRefusedGrabsWobble) {
    const AxisCase& c = GetParam();
    Build(MakeLevel(10, 10, {MakeBlock(c.kind, {{2, 2}})}));
    GridBlock& block = Grab(0, {2, 2});
    EXPECT_EQ(block.IsDragging(), c.grabbed);
    // Checked before the pointer moves, as each step would add a haptic of its own.
    EXPECT_THAT(haptics, ElementsAre(c.grabbed ? HapticType::Selection : HapticType::Light));
    EXPECT_EQ(Shaken(block), !c.grabbed);

    HoldAt(c.target);
    // The extra parentheses keep the comma inside Cell{2, 2} from splitting the macro's arguments.
    EXPECT_EQ(block.Origin(), (c.moves ? c.target : Cell{2, 2}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, AxisRuleTest,
                         ::testing::Values(AxisCase{BlockKind::Free, {2, 5}, true, true},
                                           AxisCase{BlockKind::Free, {5, 2}, true, true},
                                           AxisCase{BlockKind::Horizontal, {5, 2}, true, true},
                                           AxisCase{BlockKind::Horizontal, {2, 5}, false, true},
                                           AxisCase{BlockKind::Vertical, {2, 5}, true, true},
                                           AxisCase{BlockKind::Vertical, {5, 2}, false, true},
                                           AxisCase{BlockKind::Fixed, {5, 2}, false, false},
                                           AxisCase{BlockKind::Ice, {5, 2}, false, false},
                                           AxisCase{BlockKind::Chained, {5, 2}, false, false}));

// Held, the block lifts about its own centre (not its first cell) and draws above its neighbours; let go,
// it settles back into its cells and its order. A partner lifts with it.
TEST_F(GridBlockDragTest, AHeldGroupLiftsAboutItsCentreAndSettlesWhenLetGo) {
    Build(MakeLevel(
        10, 10,
        {MakeBlock(BlockKind::Free, {{2, 2}, {3, 2}, {3, 3}}, 1), MakeBlock(BlockKind::Free, {{6, 6}}, 1)}));
    GridBlock& block = Grab(0, {2, 2});
    const GridBlock& partner = Block(1);
    // The cells lie at (0, 0), (1, 0) and (1, 1) from the first one, so their mean is (2/3, 1/3).
    const Vector3 centre = board->CellToWorld({2, 2}) + Vector3(2.0f / 3, 1.0f / 3, 0) * board->cellSize;
    auto drawnCentre = [&] {
        const SceneObject& v = *block.Visual();
        // The sprite scales about its first cell, so its position has to shift as it grows for
        // this point to stay put.
        return v.Position() + Vector3(2.0f / 3, 1.0f / 3, 0) * v.LocalScale().x;
    };
    auto order = [](const GridBlock& b) { return b.Visual()->GetComponent<SpriteRenderer>()->sortingOrder; };
    // Checked on every frame and not just at the end, because scale and position must change
    // together while the block lifts.
    for (int frame = 0; frame < 20; ++frame) {
        HoldAt({2, 2});
        ExpectNear(drawnCentre(), centre, 1e-4f, "while it lifts");
    }
    EXPECT_TRUE(block.IsLifted());
    EXPECT_TRUE(partner.IsLifted());
    EXPECT_NEAR(block.Visual()->LocalScale().x, GridBlock::LiftScale * board->cellSize, 1e-4f);
    EXPECT_EQ(order(block), GameLook::HeldBlockOrder);

    Release();
    // Settling takes time too, so frames have to pass after the release before scale, place and
    // order are back.
    for (int frame = 0; frame < 30; ++frame)
        engine.Step();
    EXPECT_FALSE(block.IsLifted());
    EXPECT_FALSE(partner.IsLifted());
    EXPECT_NEAR(block.Visual()->LocalScale().x, board->cellSize, 1e-4f);
    ExpectNear(block.Visual()->LocalPosition(), {}, 1e-4f, "settled");
    EXPECT_EQ(order(block), GameLook::BlockOrder);
    EXPECT_EQ(order(partner), GameLook::BlockOrder);
}

TEST_F(GridBlockDragTest, ABlockedLongerAxisGivesWayToTheOtherAndIsTriedAgainFirst) {
    Build(MakeLevel(10, 10, {MakeBlock(BlockKind::Free, {{2, 2}}), MakeBlock(BlockKind::Fixed, {{3, 2}})}));
    Grab(0, {2, 2});
    HoldAt({4, 3});
    // Two columns against one row calls for a step right, but (3, 2) is taken, so the block goes
    // up instead. From (2, 3) the longer axis is free again and is used for both remaining steps.
    EXPECT_THAT(steps, ElementsAre(Cell{2, 3}, Cell{3, 3}, Cell{4, 3}));
}

TEST_F(GridBlockDragTest, DraggingPastTheEdgeStopsAtTheEdge) {
    Build(MakeLevel(6, 6, {MakeBlock(BlockKind::Free, {{2, 2}, {3, 2}})}));
    GridBlock& block = Grab(0, {3, 2});
    HoldAt({12, 2});
    // Held by its second cell, the block stops when that cell reaches column 5, the last of six,
    // which puts its origin at column 4.
    EXPECT_EQ(block.Origin(), (Cell{4, 2}));
}

TEST_F(GridBlockDragTest, AFastSwipeTakesAtMost64StepsAFrameAndTheSpriteGlidesAfter) {
    Build(MakeLevel(64, 64, {MakeBlock(BlockKind::Free, {{0, 0}})}));
    GridBlock& block = Grab(0, {0, 0});
    HoldAt({63, 63});
    // The target is 63 + 63 = 126 steps away. The first 64 alternate between right and up, 32
    // each, which ends at (32, 32).
    EXPECT_EQ(steps.size(), 64u);
    EXPECT_EQ(block.Origin(), (Cell{32, 32}));
    // The sprite has only begun to follow: it is still far nearer to where the swipe began.
    const Vector3 drawn = block.Visual()->Position();
    EXPECT_GT(Vector3::Distance(drawn, board->CellToWorld({32, 32})), 20.0f);
    EXPECT_LT(Vector3::Distance(drawn, board->CellToWorld({0, 0})), 25.0f);

    // The second frame takes the 62 steps left over, though the pointer has not moved.
    HoldAt({63, 63});
    EXPECT_EQ(block.Origin(), (Cell{63, 63}));
    Release();
    engine.RunSeconds(1);
    EXPECT_LT(Vector3::Distance(block.Visual()->Position(), board->CellToWorld({63, 63})), 1e-4f);
}

TEST_F(GridBlockDragTest, LinkedBlocksStepIntoTheCellsTheirPartnersLeave) {
    Build(MakeLevel(10, 10,
                    {MakeBlock(BlockKind::Free, {{2, 2}}, 1), MakeBlock(BlockKind::Free, {{3, 2}}, 1)}));
    Grab(0, {2, 2});
    HoldAt({4, 2});
    // The partner stands on the first cell this block needs. Both must move as one, with cells
    // held by the group itself not counted as blocked.
    EXPECT_EQ(Block(0).Origin(), (Cell{4, 2}));
    EXPECT_EQ(Block(1).Origin(), (Cell{5, 2}));
    HoldAt({4, 0});
    EXPECT_EQ(Block(0).Origin(), (Cell{4, 0}));
    EXPECT_EQ(Block(1).Origin(), (Cell{5, 0}));
}

TEST_F(GridBlockDragTest, AGroupWithCrossedAxesCanBeGrabbedButNeverMoves) {
    Build(MakeLevel(
        10, 10,
        {MakeBlock(BlockKind::Horizontal, {{2, 2}}, 1), MakeBlock(BlockKind::Vertical, {{5, 5}}, 1)}));
    GridBlock& block = Grab(0, {2, 2});
    // Neither member is frozen, so the grab succeeds, but no direction is open to both a
    // Horizontal and a Vertical block.
    EXPECT_TRUE(block.IsDragging());
    HoldAt({4, 2});
    HoldAt({2, 4});
    EXPECT_THAT(steps, IsEmpty());
}

TEST_F(GridBlockDragTest, AGroupWithAFrozenMemberWobblesOnlyThePressedBlock) {
    Build(
        MakeLevel(10, 10, {MakeBlock(BlockKind::Free, {{2, 2}}, 1), MakeBlock(BlockKind::Ice, {{5, 5}}, 1)}));
    GridBlock& block = Grab(0, {2, 2});
    // One Ice member is enough to hold the whole group, even when the pressed block could move by
    // itself.
    EXPECT_FALSE(block.IsDragging());
    EXPECT_THAT(haptics, ElementsAre(HapticType::Light));
    EXPECT_TRUE(Shaken(block));
    EXPECT_FALSE(Shaken(Block(1)));
}

TEST_F(GridBlockDragTest, ABrokenPartnerIsLeftBehindAndNoLongerInTheWay) {
    Build(MakeLevel(10, 10,
                    {MakeBlock(BlockKind::Free, {{2, 2}}, 1), MakeBlock(BlockKind::Free, {{3, 2}}, 1)}));
    // Broken before the grab, so the group the drag works with no longer includes it and its cell
    // is free to pass through.
    Block(1).Break();
    Grab(0, {2, 2});
    HoldAt({5, 2});
    EXPECT_EQ(Block(0).Origin(), (Cell{5, 2}));
    // A broken block keeps the origin it had, which shows that it was not carried along.
    EXPECT_EQ(Block(1).Origin(), (Cell{3, 2}));
}

TEST_F(GridBlockDragTest, AHeldBlockMovesOnByItselfOnceTheWayOpens) {
    Build(MakeLevel(10, 10, {MakeBlock(BlockKind::Free, {{2, 2}}), MakeBlock(BlockKind::Fixed, {{3, 2}})}));
    GridBlock& block = Grab(0, {2, 2});
    HoldAt({4, 2});
    EXPECT_EQ(block.Origin(), (Cell{2, 2}));
    Block(1).Break();
    // No new press is needed: the way is tried again on each frame the pointer is held, even if it
    // rests on the same cell.
    HoldAt({4, 2});
    EXPECT_EQ(block.Origin(), (Cell{4, 2}));
}

TEST_F(GridBlockDragTest, PressingTheGapBetweenTwoCellsOfABlockDoesNotGrabIt) {
    Build(MakeLevel(10, 10, {MakeBlock(BlockKind::Free, {{2, 2}, {3, 2}})}));
    dragged = &Block(0);
    // The midpoint of the two cell centres belongs to neither cell's press area, although the
    // painted slab runs on across it.
    PressAt((board->CellToWorld({2, 2}) + board->CellToWorld({3, 2})) / 2);
    EXPECT_FALSE(Block(0).IsDragging());
    EXPECT_THAT(haptics, IsEmpty());
    // Ends the failed press, so that the next one counts as a new press on the second cell.
    Release();
    Press({3, 2});
    EXPECT_TRUE(Block(0).IsDragging());
}

TEST_F(GridBlockDragTest, AnArmedBoosterTakesThePress) {
    Build(MakeLevel(10, 10, {MakeBlock(BlockKind::Free, {{2, 2}})}));
    std::vector<std::string> tapped;
    InterceptTaps([&](SceneObject& target) {
        tapped.push_back(target.Name());
        // Returning true claims the press, so the block must neither start a drag nor play a
        // haptic.
        return true;
    });
    GridBlock& block = Grab(0, {2, 2});
    HoldAt({5, 2});
    EXPECT_THAT(tapped, ElementsAre("Block Free"));
    EXPECT_FALSE(block.IsDragging());
    EXPECT_EQ(block.Origin(), (Cell{2, 2}));
    EXPECT_THAT(haptics, IsEmpty());
}

TEST_F(GridBlockDragTest, BlockedInputEndsTheDragSilently) {
    Build(MakeLevel(10, 10, {MakeBlock(BlockKind::Free, {{2, 2}})}));
    GridBlock& block = Grab(0, {2, 2});
    GameEvents::SetPaused(true);
    // The frame spent paused is what ends the drag; the target is out of reach while input is
    // blocked.
    HoldAt({5, 2});
    GameEvents::SetPaused(false);
    // Input is open again and the pointer still down, but the drag must not resume without a new
    // press.
    HoldAt({5, 2});
    Release();
    EXPECT_EQ(block.Origin(), (Cell{2, 2}));
    EXPECT_FALSE(block.IsDragging());
    // Just the grab was felt. The release tick is left out because the drag had already ended.
    EXPECT_THAT(haptics, ElementsAre(HapticType::Selection));
}

TEST_F(GridBlockDragTest, EveryStepIsFeltAndReleaseTicksLightly) {
    Build(MakeLevel(10, 10, {MakeBlock(BlockKind::Free, {{2, 2}})}));
    Grab(0, {2, 2});
    HoldAt({4, 2});
    Release();
    // One Selection for the grab and one for each of the two steps, then Light for the release.
    EXPECT_THAT(haptics, ElementsAre(HapticType::Selection, HapticType::Selection, HapticType::Selection,
                                     HapticType::Light));
    EXPECT_EQ(steps.size(), 2u);
}

}  // namespace
}  // namespace wr

/*
 * Checks the board from its grid arithmetic up to what completing a level stores. The first tests
 * cover the mapping between cells and world points, which cells count as free and which snake a
 * block stands in the way of. The next ones write level records into the content folder and let
 * the board choose among them by the saved number, so records and preferences must be in place
 * before the board is added. The rest look at the objects a build leaves in the scene, such as
 * tiles, blocks, snakes, links and keys, and at the kinds marked as seen on completion.
 */
#include "LevelBoard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>

#include "BoardArt.h"
#include "SnakeSkin.h"
#include "TapToMoveManualLine.h"
#include "core/Log.h"
#include "physics/BoxCollider.h"
#include "physics/KinematicBody.h"
#include "render/LineRenderer.h"
#include "render/SpriteRenderer.h"
#include "storage/Preferences.h"
#include "support/CellPrinter.h"
#include "support/LevelBoardFixture.h"
#include "support/MathPrinters.h"

namespace wr {
namespace {

// --- Geometry ----------------------------------------------------------------------------------------

class BoardGeometryTest : public LevelBoardFixture {
protected:
    // The grid is centred on the board, so the first cell lies at -(8 - 1) / 2 = -3.5 and -(10 -
    // 1) / 2 = -4.5.
    BoardGeometryTest() { Build(MakeLevel(8, 10)); }  // cell (0, 0) at (-3.5, -4.5)
};

// The cell is given by hand for each point, so the rounding is checked against the table and not
// against the board's own inverse.
struct RoundTrip {
    Vector3 point;
    Cell cell;
};

class WorldToCellTest : public BoardGeometryTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(WorldToCellTest, FindsTheNearestCellAndItsCentre) {
    const auto& [point, cell] = GetParam();
    EXPECT_EQ(board->WorldToCell(point), cell);
    // Going to a cell and back must land on its centre on the z = 0 plane, whatever the offset or
    // depth of the point.
    Vector3 centre = board->CellToWorld(board->WorldToCell(point));
    EXPECT_FLOAT_EQ(centre.x, -3.5f + static_cast<float>(cell.x));
    EXPECT_FLOAT_EQ(centre.y, -4.5f + static_cast<float>(cell.y));
    EXPECT_EQ(centre.z, 0);
}

// Subtract the origin, then round: 0.2 + 3.5 = 3.7 gives column 4, and 0.2 + 4.5 = 4.7 gives row
// 5. Nothing is clamped, so -6.6 gives column -3 and the caller has to check the bounds.
INSTANTIATE_TEST_SUITE_P(Points, WorldToCellTest,
                         ::testing::Values(RoundTrip{{-3.5f, -4.5f, 7}, {0, 0}},  // z is ignored
                                           RoundTrip{{-3.1f, -4.9f, 0}, {0, 0}},
                                           RoundTrip{{3.4f, 4.6f, 0}, {7, 9}},
                                           RoundTrip{{0.2f, 0.2f, 0}, {4, 5}},
                                           RoundTrip{{-6.6f, -4.5f, 0}, {-3, 0}},  // off the grid
                                           // Exact halves go to the even neighbour.
                                           RoundTrip{{-3.0f, -4.0f, 0}, {0, 0}},      // 0.5
                                           RoundTrip{{-2.0f, -3.0f, 0}, {2, 2}},      // 1.5
                                           RoundTrip{{-1.0f, -2.0f, 0}, {2, 2}},      // 2.5
                                           RoundTrip{{-4.0f, -5.0f, 0}, {0, 0}},      // -0.5
                                           RoundTrip{{-5.0f, -6.0f, 0}, {-2, -2}}));  // -1.5

TEST_F(BoardGeometryTest, CellsOffTheGridAreNeitherInBoundsNorFree) {
    // One step past each of the four edges, and one cell further out. Width 8 and height 10 are
    // themselves already outside.
    for (Cell cell : {Cell{-1, 0}, Cell{0, -1}, Cell{8, 0}, Cell{0, 10}, Cell{-3, 0}}) {
        EXPECT_FALSE(board->InBounds(cell));
        EXPECT_FALSE(board->IsFree(cell));
    }
    EXPECT_TRUE(board->IsFree({0, 0}));
    EXPECT_TRUE(board->IsFree({7, 9}));
}

TEST_F(LevelBoardFixture, WithoutALevelNoCellIsInBoundsOrFree) {
    Build(MakeLevel(8, 10));
    // Has neither an override nor records to load. The level of the board built before it must not
    // leak into this one.
    LevelBoard& empty = SceneObject::Create("Empty").AddComponent<LevelBoard>();
    EXPECT_FALSE(empty.HasLevel());
    EXPECT_EQ(empty.LevelNumber(), 0);
    EXPECT_FALSE(empty.InBounds({0, 0}));
    EXPECT_FALSE(empty.IsFree({0, 0}));
}

TEST_F(LevelBoardFixture, OriginCentresTheGridOnTheBoardObject) {
    SceneObject& object = SceneObject::Create("Board");
    object.SetPosition({10, 20, 0});
    // The callback sets the fields before the board builds itself; values set after AddComponent
    // would come too late for the build.
    LevelBoard& b = object.AddComponent<LevelBoard>([](LevelBoard& made) {
        made.levelOverride = MakeLevel(4, 3);
        made.cellSize = 2;
    });
    // Half the span between the first and last centres, times the cell size: 10 - 1.5 * 2 = 7 and
    // 20 - 1 * 2 = 18.
    EXPECT_EQ(b.OriginWorld(), Vector2(7, 18));
    EXPECT_EQ(b.CellToWorld({3, 2}), Vector3(13, 22, 0));
    // (12.9 - 7) / 2 = 2.95 rounds to 3, and (21.1 - 18) / 2 = 1.55 rounds to 2.
    EXPECT_EQ(b.WorldToCell({12.9f, 21.1f, 0}), (Cell{3, 2}));
}

// --- Occupancy ---------------------------------------------------------------------------------------

TEST_F(LevelBoardFixture, ABlocksCellIsFreeOnlyForTheBlockItself) {
    Build(MakeLevel(8, 10,
                    {MakeBlock(BlockKind::Free, {{2, 2}, {3, 2}}), MakeBlock(BlockKind::Free, {{5, 5}})}));
    // IsFree takes the bodies to be ignored, so a moving block does not collide with itself.
    const KinematicBody* own = Block(0).GetComponent<KinematicBody>();
    const KinematicBody* other = Block(1).GetComponent<KinematicBody>();

    EXPECT_FALSE(board->IsFree({2, 2}));
    EXPECT_FALSE(board->IsFree({3, 2}, other));
    EXPECT_TRUE(board->IsFree({3, 2}, own));
    // The asking block comes second in the list, so a search that looked at the first entry alone
    // would fail here.
    const KinematicBody* both[] = {other, own};
    EXPECT_TRUE(board->IsFree({2, 2}, both));
    // The 0.8-cell query square never reaches a neighbour's collider.
    EXPECT_TRUE(board->IsFree({4, 2}));
    // The query reaches 0.4 from the cell's centre, short of the border at 0.5.
    EXPECT_TRUE(board->IsFree({2, 3}));
}

TEST_F(BoardGeometryTest, TriggerAndDisabledCollidersLeaveACellFree) {
    // Places a collider with no block or snake behind it, to show that occupancy is read from
    // physics and not from the level record.
    auto addBox = [&](Cell cell) -> BoxCollider& {
        SceneObject& object = SceneObject::Create("Box");
        object.SetPosition(board->CellToWorld(cell));
        return object.AddComponent<BoxCollider>();
    };
    addBox({1, 1}).SetTrigger(true);
    addBox({2, 1}).SetEnabled(false);
    // The control: the same box, solid and enabled, does take its cell, so the two free cells
    // above are due to the trigger and disabled settings.
    addBox({3, 1});
    // The boxes were moved outside a physics step, so their positions are handed over before the
    // query looks for them.
    engine.Service<PhysicsWorld>().SyncTransforms();

    EXPECT_TRUE(board->IsFree({1, 1}));
    EXPECT_TRUE(board->IsFree({2, 1}));
    EXPECT_FALSE(board->IsFree({3, 1}));
}

TEST_F(LevelBoardFixture, SnakesTakeTheirCellsAndTheWayAheadOnTheirWayOut) {
    // The first snake is free to leave to the right; the second is shut in by the block.
    Build(MakeLevel(8, 10, {MakeBlock(BlockKind::Fixed, {{7, 5}})},
                    {MakeSnake({{0, 2}, {1, 2}}), MakeSnake({{3, 5}, {4, 5}})}));
    engine.Step();  // snakes lay their colliders on their first frame
    EXPECT_FALSE(board->IsFree({0, 2}));
    EXPECT_FALSE(board->IsFree({4, 5}));
    // Still in its quiet time, the first snake counts as gone: its way out is kept clear.
    EXPECT_FALSE(board->IsFree({6, 2}));
    // The fixed block on (7, 5) closes this row. A snake that cannot get out reserves nothing
    // ahead of its head.
    EXPECT_TRUE(board->IsFree({6, 5}));  // ahead of the shut-in snake

    auto* leaver = engine.FindObject("Snake 1")->GetComponent<TapToMoveManualLine>();
    // Bounded, so a snake that never starts ends in the assertion below and not in an endless
    // loop.
    for (int frame = 0; frame < 60 && !leaver->IsMoving(); ++frame)
        engine.Step();
    ASSERT_TRUE(leaver->IsMoving());
    EXPECT_FALSE(board->IsFree({6, 2}));  // ahead of the head, although nothing stands there
    EXPECT_TRUE(board->IsFree({6, 3}));   // one row beside the line of travel
}

TEST(BoardRayTest, BlockingSnakeIsTheFirstSnakeWhoseRayCrossesTheBlock) {
    // Works on level data alone, so no engine or board is built. The order of the snakes matters,
    // since the first match wins.
    LevelData data = MakeLevel(8, 10, {},
                               {MakeSnake({{3, 0}}),            // too short: no ray
                                MakeSnake({{0, 4}, {1, 4}}),    // heading right along row 4
                                MakeSnake({{5, 9}, {5, 8}}),    // heading down column 5
                                MakeSnake({{5, 0}, {5, 1}})});  // heading up column 5
    // Three rays cross (5, 4): along row 4, down column 5 and up column 5. The result is the
    // heading of the earliest of those snakes, {1, 0}.
    EXPECT_EQ(LevelBoard::BlockingSnake(data, MakeBlock(BlockKind::Free, {{5, 4}})), (Cell{1, 0}));
    // Row 4 passes below this block. Both snakes of column 5 cross its second cell, and the
    // downward one comes first in the record.
    EXPECT_EQ(LevelBoard::BlockingSnake(data, MakeBlock(BlockKind::Free, {{4, 6}, {5, 6}})), (Cell{0, -1}));
    EXPECT_EQ(LevelBoard::BlockingSnake(data, MakeBlock(BlockKind::Free, {{2, 7}})), std::nullopt);
    EXPECT_TRUE(LevelBoard::OnAnyRay(data, {7, 4}));
    EXPECT_FALSE(LevelBoard::OnAnyRay(data, {1, 4}));  // the snake's own body
    // Directly above the one-cell snake at (3, 0): a single cell gives no heading and therefore no
    // ray.
    EXPECT_FALSE(LevelBoard::OnAnyRay(data, {3, 1}));
}

// --- Choosing the level ------------------------------------------------------------------------------

// Ten records whose widths tell them apart: the n-th record (from 1) is n + 1 cells wide.
class LevelChoiceTest : public LevelBoardFixture {
protected:
    // Runs before a test adds its board, so the records are on disk when the board looks for them.
    LevelChoiceTest() {
        std::filesystem::create_directories(content / "Levels");
        for (int n = 1; n <= 10; ++n) {
            char name[32];
            // Two digits keep the order by name equal to the order by number, with Level10 after
            // Level09.
            std::snprintf(name, sizeof name, "Level%02d.json", n);
            // The temporary stream closes at the end of the statement, so each file is complete
            // before anything reads it.
            std::ofstream(content / "Levels" / name) << MakeLevel(n + 1, 5).ToJson();
        }
    }
    // Sets no override, which leaves the choice to the saved number, and stores the board in the
    // fixture for its helpers.
    LevelBoard& Open() { return *(board = &SceneObject::Create("Board").AddComponent<LevelBoard>()); }
};

struct SavedCase {
    // Empty when nothing was ever saved, which is a different start from a stored 0.
    std::optional<int> stored;
    int levelNumber;
    int width;  // of the record played
};

class SavedLevelTest : public LevelChoiceTest, public ::testing::WithParamInterface<SavedCase> {};

TEST_P(SavedLevelTest, PlaysTheSavedLevelWrappingRoundAndSavesTheNext) {
    if (GetParam().stored)
        Preferences::SetInt("CurrentLevel", *GetParam().stored);
    LevelBoard& b = Open();
    EXPECT_EQ(LevelBoard::Instance(), &b);
    EXPECT_EQ(b.LevelNumber(), GetParam().levelNumber);
    ASSERT_TRUE(b.HasLevel());
    EXPECT_EQ(b.Level()->width, GetParam().width);

    b.CompleteLevel();
    // The number after the one played is saved without wrapping: 12 is followed by 13, although
    // there are ten records.
    EXPECT_EQ(Preferences::GetInt("CurrentLevel"), GetParam().levelNumber + 1);
}

// The number picks the record by (number - 1) modulo 10: 12 gives index 1, the second record,
// which is 3 cells wide. Nothing saved, 0 and -4 all start at level 1.
INSTANTIATE_TEST_SUITE_P(Stored, SavedLevelTest,
                         ::testing::Values(SavedCase{std::nullopt, 1, 2}, SavedCase{0, 1, 2},
                                           SavedCase{-4, 1, 2}, SavedCase{3, 3, 4}, SavedCase{12, 12, 3}));

// Records 3 and 10 do not load: the others keep their numbers, and a saved level on a broken record plays
// the next record that loads, under its own number.
class BrokenRecordTest : public LevelChoiceTest, public ::testing::WithParamInterface<SavedCase> {
protected:
    // The base constructor has already written ten good records, and these two are overwritten.
    // One breaks off in the middle of the JSON; the other is well formed but has text where a
    // number belongs.
    BrokenRecordTest() {
        std::ofstream(content / "Levels" / "Level03.json") << R"({"width": )";
        std::ofstream(content / "Levels" / "Level10.json") << R"({"width": "wide"})";
    }
};

TEST_P(BrokenRecordTest, KeepsItsNumberAndThePlaceOfTheOthers) {
    // Dereferences stored without a check, so each case in this suite's table has to give a
    // number.
    Preferences::SetInt("CurrentLevel", *GetParam().stored);
    // Begins capturing before the board opens, because the message is logged while the level is
    // being chosen.
    LogCapture log;
    LevelBoard& b = Open();
    EXPECT_EQ(b.LevelNumber(), GetParam().levelNumber);
    ASSERT_TRUE(b.HasLevel());
    EXPECT_EQ(b.Level()->width, GetParam().width);
    // The message is expected exactly when the number played differs from the saved one. The
    // comparison with skipped also fails if a good record logs it.
    const bool skipped = GetParam().levelNumber != *GetParam().stored;
    EXPECT_EQ(log.Contains("Level " + std::to_string(*GetParam().stored) + " does not load; level " +
                           std::to_string(GetParam().levelNumber) + " is played in its place"),
              skipped);

    b.CompleteLevel();
    // Progress goes on from the level actually played: saved 3, played 4, next 5.
    EXPECT_EQ(Preferences::GetInt("CurrentLevel"), GetParam().levelNumber + 1);
}

// Saved 10 moves on to 11, which wraps to record 1 with width 2. Saved 13 wraps to the broken
// record 3, so 14 plays record 4 with width 5.
INSTANTIATE_TEST_SUITE_P(Stored, BrokenRecordTest,
                         ::testing::Values(SavedCase{2, 2, 3}, SavedCase{3, 4, 5}, SavedCase{4, 4, 5},
                                           SavedCase{9, 9, 10}, SavedCase{10, 11, 2}, SavedCase{13, 14, 5}));

TEST_F(LevelChoiceTest, TheHighestSavedNumberStaysPutInsteadOfWrapping) {
    // Adding one to the largest int would overflow, which is undefined for signed numbers, so the
    // saved value has to stay where it is.
    Preferences::SetInt("CurrentLevel", std::numeric_limits<int>::max());
    LevelBoard& b = Open();
    ASSERT_TRUE(b.HasLevel());
    b.CompleteLevel();
    EXPECT_EQ(LevelBoard::SavedLevel(), std::numeric_limits<int>::max());
}

TEST_F(LevelChoiceTest, AnOverrideInTheListPlaysAtItsPosition) {
    Preferences::SetInt("CurrentLevel", 7);
    // Index 2 is the third record. The override is recognised as being in the list and gets number
    // 3, not the saved 7.
    LevelBoard& b = Build(*LevelBoard::LoadAllLevels("Levels").at(2));
    EXPECT_EQ(b.LevelNumber(), 3);
    b.CompleteLevel();
    EXPECT_EQ(LevelBoard::SavedLevel(), 7) << "an earlier level never moves progress back";
}

TEST_F(LevelChoiceTest, AnOverrideOutsideTheListTakesTheSavedNumber) {
    Preferences::SetInt("CurrentLevel", 7);
    // The records are 2 to 11 cells wide, so a width of 30 matches none of them.
    LevelBoard& b = Build(MakeLevel(30, 5));
    EXPECT_EQ(b.LevelNumber(), 7);
    EXPECT_EQ(b.Level()->width, 30);
}

TEST_F(LevelBoardFixture, AnEmptyListBuildsNothing) {
    // This fixture writes no level records and no override is set. The board must then stay empty,
    // without even a tile under it.
    LevelBoard& b = SceneObject::Create("Board").AddComponent<LevelBoard>();
    EXPECT_FALSE(b.HasLevel());
    EXPECT_EQ(b.LevelNumber(), 0);
    EXPECT_TRUE(b.Object().Children().empty());
}

TEST_F(LevelBoardFixture, TheInstanceIsClearedWithItsBoardOnly) {
    LevelBoard& first = Build(MakeLevel(3, 3));
    LevelBoard& second = Build(MakeLevel(3, 3));
    // The later board is the instance by now, so the end of the earlier one must leave it
    // registered.
    first.Object().Destroy();
    // Destroy() is followed by a frame so that the removal has been carried out before the
    // instance is looked at.
    engine.Step();
    EXPECT_EQ(LevelBoard::Instance(), &second);
    second.Object().Destroy();
    engine.Step();
    EXPECT_EQ(LevelBoard::Instance(), nullptr);
}

// --- Building ----------------------------------------------------------------------------------------

TEST_F(LevelBoardFixture, FrameAndPanelAreNineSlicedAroundTheGrid) {
    SceneObject& object = SceneObject::Create("Board");
    // Away from the world origin, so a frame left at its own position would show up below.
    object.SetPosition({1, 2, 3});
    auto& frame = SceneObject::Create("Frame").AddComponent<SpriteRenderer>();
    auto& panel = SceneObject::Create("Panel").AddComponent<SpriteRenderer>();
    object.AddComponent<LevelBoard>([&](LevelBoard& made) {
        made.levelOverride = MakeLevel(6, 4);
        made.cellSize = 0.5f;
        made.boardFrame = &frame;
        made.boardInner = &panel;
    });
    EXPECT_EQ(frame.drawMode, SpriteDrawMode::Sliced);
    // The frame adds 0.36 of a cell to the grid and the panel 0.12. That leaves a rim of (0.36 -
    // 0.12) / 2 = 0.12 of a cell on each side; at a cell size of 0.5 the frame is 3.18 wide and
    // the panel 3.06.
    EXPECT_FLOAT_EQ(frame.size.x, 6.36f * 0.5f);
    EXPECT_FLOAT_EQ(frame.size.y, 4.36f * 0.5f);
    EXPECT_EQ(frame.color, GameLook::FrameColor);
    EXPECT_EQ(frame.sprite, BoardArt::RoundedRect(0.15f));
    EXPECT_EQ(frame.Object().Position(), Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(panel.size.x, 6.12f * 0.5f);
    EXPECT_EQ(panel.color, GameLook::BoardColor);
    EXPECT_EQ(panel.sprite, BoardArt::RoundedRect(0.1f));
}

TEST_F(LevelBoardFixture, APoolOfTilesShowsOneTilePerCellRowByRow) {
    SceneObject& object = SceneObject::Create("Board");
    // One hundred tiles for a grid of 36 cells: the first 36 are shown and the surplus is switched
    // off, not destroyed.
    std::vector<WeakRef<SpriteRenderer>> pool;
    for (int i = 0; i < 100; ++i)
        pool.emplace_back(&SceneObject::Create("Tile", &object).AddComponent<SpriteRenderer>());
    LevelBoard& b = object.AddComponent<LevelBoard>([&](LevelBoard& made) {
        made.levelOverride = MakeLevel(6, 6);
        made.boardTiles = pool;
    });
    for (std::size_t i = 0; i < 100; ++i)
        EXPECT_EQ(pool[i]->Object().ActiveSelf(), i < 36) << "tile " << i;
    // Rows fill from the bottom, six tiles each, so index 7 = 1 * 6 + 1 is column 1 of row 1.
    EXPECT_EQ(pool[7]->Object().Position(), b.CellToWorld({1, 1}));
    EXPECT_EQ(pool[7]->color, GameLook::TileColor);
    EXPECT_FLOAT_EQ(pool[7]->size.x, 0.9f);
}

TEST_F(LevelBoardFixture, MissingTilesAreMadeWhenTheLevelNeedsThem) {
    LogCapture log;
    LevelBoard& b = Build(MakeLevel(3, 2));
    // The board starts with no pool and makes 3 * 2 = 6 tiles itself. The last, index 5, belongs
    // to the far corner (2, 1).
    ASSERT_EQ(b.boardTiles.size(), 6u);
    EXPECT_EQ(b.boardTiles[5]->Object().Position(), b.CellToWorld({2, 1}));
    EXPECT_GT(b.boardTiles[5]->sortingOrder, 1);
    EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(LevelBoardFixture, BlocksAreBuiltUnderTheirRootInRecordOrderSkippingEmptyRecords) {
    SceneObject& blocks = SceneObject::Create("Blocks");
    // The middle record has no cells and yields no block, so positions among the built blocks and
    // in the record drift apart from there on.
    LevelData data = MakeLevel(8, 10,
                               {MakeBlock(BlockKind::Ice, {{1, 1}}), MakeBlock(BlockKind::Free, {}),
                                MakeBlock(BlockKind::Horizontal, {{4, 4}, {5, 4}})});
    LevelBoard& b = *(board = &SceneObject::Create("Board").AddComponent<LevelBoard>([&](LevelBoard& made) {
        made.levelOverride = data;
        made.blocksRoot = &blocks;
    }));
    ASSERT_EQ(b.BuiltBlocks().size(), 2u);
    EXPECT_EQ(b.BuiltBlocks()[0].record, 0u);
    // The second built block remembers that it came from record 2, which lets it be matched with
    // its definition again.
    EXPECT_EQ(b.BuiltBlocks()[1].record, 2u);
    EXPECT_EQ(Block(0).Object().Name(), "Block Ice");
    EXPECT_EQ(Block(1).Object().Name(), "Block Horizontal");
    EXPECT_EQ(Block(1).Object().Parent(), &blocks);
    EXPECT_EQ(Block(1).Origin(), (Cell{4, 4}));
}

TEST_F(LevelBoardFixture, SnakesGetACornerPointPerTurnAndTheirSettings) {
    SceneObject& snakes = SceneObject::Create("Snakes");
    // The first snake turns once, the second is too short to be built, and the third is straight.
    LevelData data = MakeLevel(8, 10, {},
                               {MakeSnake({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}), MakeSnake({{6, 6}}),
                                MakeSnake({{7, 0}, {7, 1}, {7, 2}, {7, 3}})});
    LevelBoard& b = SceneObject::Create("Board").AddComponent<LevelBoard>([&](LevelBoard& made) {
        made.levelOverride = data;
        made.snakesRoot = &snakes;
    });

    ASSERT_EQ(snakes.Children().size(), 2u);
    SceneObject& bent = *snakes.Children()[0];
    EXPECT_EQ(bent.Name(), "Snake 1");
    EXPECT_EQ(snakes.Children()[1]->Name(), "Snake 3");  // the short snake keeps its index
    auto* line = bent.GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->useWorldSpace);
    EXPECT_EQ(line->sortingOrder, 10);
    // Only the ends and the turns become points: five cells with one corner give three, while the
    // straight snake of four cells gives two.
    EXPECT_THAT(line->points,
                ::testing::ElementsAre(b.CellToWorld({0, 0}), b.CellToWorld({2, 0}), b.CellToWorld({2, 2})));
    EXPECT_EQ(snakes.Children()[1]->GetComponent<LineRenderer>()->points.size(), 2u);

    auto* snake = bent.GetComponent<TapToMoveManualLine>();
    ASSERT_NE(snake, nullptr);
    EXPECT_FLOAT_EQ(snake->destroyDistance, 27);  // 8 + 10 + 5 cells + 4
    EXPECT_FLOAT_EQ(snake->lineThickness, 0.42f);
    EXPECT_FLOAT_EQ(snake->moveSpeed, 10);
    // Counts from zero, unlike the object name "Snake 1". Keyed chains name their snake by this
    // index.
    EXPECT_EQ(snake->snakeIndex, 0);
}

struct SkinCase {
    int level;
    bool withColors;  // the board's own colour list, or none (the skin's palette then)
    Color color;
    SnakePattern pattern;
};

class SnakeSkinByLevelTest : public LevelChoiceTest, public ::testing::WithParamInterface<SkinCase> {};

// The two snakes check that the look depends on the level number and not on the snake's place in
// the list.
TEST_P(SnakeSkinByLevelTest, AllSnakesOfALevelShareItsColourAndPattern) {
    Preferences::SetInt("CurrentLevel", GetParam().level);
    SceneObject& snakes = SceneObject::Create("Snakes");
    SceneObject::Create("Board").AddComponent<LevelBoard>([&](LevelBoard& made) {
        // A width of 30 is in no record, so the override plays under the saved number, which is
        // how each case sets its level.
        made.levelOverride = MakeLevel(30, 5, {}, {MakeSnake({{0, 0}, {1, 0}}), MakeSnake({{0, 2}, {1, 2}})});
        made.snakesRoot = &snakes;
        if (!GetParam().withColors)
            made.snakeColors.clear();
    });
    ASSERT_EQ(snakes.Children().size(), 2u);
    for (SceneObject* snake : snakes.Children()) {
        auto* skin = snake->GetComponent<SnakeSkin>();
        ASSERT_NE(skin, nullptr);
        EXPECT_FALSE(skin->autoColor);
        EXPECT_EQ(skin->bodyColor, GetParam().color);
        EXPECT_EQ(skin->pattern, GetParam().pattern);
    }
}

// Colour and pattern are both picked by level - 1, each wrapping at its own length. Level 9 gives
// 8 % 8 = 0, the colour of level 1 again, but 8 % 5 = 3, another pattern. With the board's list
// cleared, the skin's palette is asked for entry 8.
INSTANTIATE_TEST_SUITE_P(
    , SnakeSkinByLevelTest,
    ::testing::Values(SkinCase{1, true, Color::FromBytes(46, 204, 113), SnakePattern::Dots},
                      SkinCase{2, true, Color::FromBytes(52, 152, 255), SnakePattern::Bands},
                      SkinCase{9, true, Color::FromBytes(46, 204, 113),
                               SnakePattern::Diamonds},  // 8 colours, 5 patterns
                      SkinCase{9, false, SnakeSkin::PaletteColor(8), SnakePattern::Diamonds}));

TEST_F(LevelBoardFixture, BlocksOfOneLinkGroupAreLinkedAndALoneMemberIsNot) {
    // Group 3 joins the first and last records although others lie between them. Group 7 has one
    // member, and the third block names no group.
    Build(MakeLevel(8, 10,
                    {MakeBlock(BlockKind::Free, {{0, 0}}, 3), MakeBlock(BlockKind::Free, {{2, 0}}, 7),
                     MakeBlock(BlockKind::Free, {{4, 0}}), MakeBlock(BlockKind::Free, {{6, 0}}, 3)}));
    EXPECT_THAT(Block(0).Partners(), ::testing::ElementsAre(&Block(3)));
    EXPECT_THAT(Block(3).Partners(), ::testing::ElementsAre(&Block(0)));
    EXPECT_TRUE(Block(1).Partners().empty());
    EXPECT_NE(Block(0).LinkLine(), nullptr);  // only on the group's first block
    EXPECT_EQ(Block(3).LinkLine(), nullptr);
    EXPECT_EQ(Block(1).LinkLine(), nullptr);
}

TEST_F(LevelBoardFixture, KeysGoToKeyedChainsOfBuiltSnakesCountingLocksInBlockOrder) {
    auto keyed = [](Cell cell, int keySnake) {
        BlockDef def = MakeBlock(BlockKind::Chained, {cell});
        def.keySnake = keySnake;
        return def;
    };
    // Two snakes face each other, so neither ever leaves.
    Build(MakeLevel(
        8, 10,
        {keyed({0, 5}, 1), keyed({1, 5}, 5), keyed({2, 5}, 0), MakeBlock(BlockKind::Chained, {{3, 5}}),
         keyed({4, 5}, 0), keyed({5, 5}, 1), keyed({6, 5}, 0), keyed({7, 5}, 1)},
        {MakeSnake({{0, 0}, {1, 0}}), MakeSnake({{3, 0}, {2, 0}})}));

    // Empty for a block without a key, so one comparison covers both the presence of the key and
    // its colour.
    auto keyColor = [&](std::size_t block) -> std::optional<Color> {
        SceneObject* key = Block(block).KeyIcon();
        if (!key)
            return std::nullopt;
        // The key hangs under the board and not under its block, since it has to travel with a
        // snake.
        EXPECT_EQ(key->Parent(), &board->Object());
        return key->GetComponent<SpriteRenderer>()->color;
    };
    EXPECT_EQ(keyColor(0), GridBlock::KeyColors[0]);
    EXPECT_EQ(keyColor(1), std::nullopt);  // snake 5 does not exist
    // The lock waiting for snake 5 used up no colour, so the next lock with a real snake takes the
    // second one.
    EXPECT_EQ(keyColor(2), GridBlock::KeyColors[1]);
    EXPECT_EQ(keyColor(3), std::nullopt);  // opens by count
    EXPECT_EQ(keyColor(4), GridBlock::KeyColors[2]);
    EXPECT_EQ(keyColor(5), GridBlock::KeyColors[3]);
    EXPECT_EQ(keyColor(6), GridBlock::KeyColors[0]);  // the fifth lock takes the first colour again
    // Without its snake the block remains a keyed chain and is not turned into a counted one.
    EXPECT_TRUE(Block(1).IsKeyed());
    EXPECT_EQ(Block(1).Kind(), BlockKind::Chained);
}

// --- Completing ----------------------------------------------------------------------------------------

TEST_F(LevelBoardFixture, AnAuthoredTutorialMarksItsBlockKindsSeenOnCompletion) {
    // The 4 is a link group with a single member. That is enough for the linked lesson to count as
    // given by the authored text.
    LevelData data =
        MakeLevel(8, 10, {MakeBlock(BlockKind::Ice, {{0, 0}}), MakeBlock(BlockKind::Vertical, {{2, 0}}, 4)});
    data.tutorialText = "Drag the block";
    Build(data).CompleteLevel();
    EXPECT_EQ(Preferences::GetInt("SeenBlock_Ice"), 1);
    EXPECT_EQ(Preferences::GetInt("SeenBlock_Vertical"), 1);
    EXPECT_EQ(Preferences::GetInt("SeenBlock_Linked"), 1);
    // No free block is in this level, so its lesson must still be open.
    EXPECT_FALSE(Preferences::HasKey("SeenBlock_Free"));
}

TEST_F(LevelBoardFixture, ALevelWithoutTutorialOrIntroductionMarksNothingSeen) {
    SceneObject::Create("Board")
        .AddComponent<LevelBoard>([](LevelBoard& made) {
            made.levelOverride = MakeLevel(8, 10, {MakeBlock(BlockKind::Ice, {{0, 0}}, 4)});
            // Switched off before the board builds. With no authored text either, the player was
            // told nothing, and completion must not claim otherwise, even though the level holds
            // ice with a link group.
            made.introduceNewBlocks = false;
        })
        .CompleteLevel();
    EXPECT_FALSE(Preferences::HasKey("SeenBlock_Ice"));
    EXPECT_FALSE(Preferences::HasKey("SeenBlock_Linked"));
}

}  // namespace
}  // namespace wr

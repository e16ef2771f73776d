/*
 * Builds the level scene from a level file in a temporary folder and checks the result as a player
 * would meet it: the parts of the board, the camera's view and a drag with the pointer. The
 * fixture writes the file and points Resources at it before a test calls LevelScene::Build.
 * Afterwards the tests reach the board through LevelBoard::Instance, and engine steps carry input
 * and destruction forward.
 */
#include "LevelScene.h"

#include <gtest/gtest.h>

#include <fstream>

#include "BoardArt.h"
#include "core/Screen.h"
#include "render/SpriteRenderer.h"
#include "support/CellPrinter.h"
#include "support/LevelBoardFixture.h"
#include "support/MathPrinters.h"

namespace wr {
namespace {

class LevelSceneTest : public ::testing::Test {
protected:
    LevelSceneTest() {
        std::filesystem::create_directories(content / "Levels");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a build reads it.
        std::ofstream(content / "Levels" / "Level01.json")
            << MakeLevel(6, 9, {MakeBlock(BlockKind::Free, {{1, 1}})}, {MakeSnake({{0, 4}, {1, 4}})})
                   .ToJson();
        Resources::SetRoot(content.Path());
    }

    Engine engine;
    TempFolder content;
};

TEST_F(LevelSceneTest, BuildsTheBoardBeforeTheOtherPartsOfTheScene) {
    bool boardWasBuilt = false;
    // The callback runs during the build and records whether the board already holds its level.
    // Parts built there may rely on that.
    LevelScene::Build(
        {[&] { boardWasBuilt = LevelBoard::Instance() && LevelBoard::Instance()->HasLevel(); }});
    EXPECT_TRUE(boardWasBuilt);

    LevelBoard& board = *LevelBoard::Instance();
    EXPECT_EQ(board.Object().Name(), "Board");
    EXPECT_EQ(board.boardFrame->sprite, BoardArt::RoundedRect(0.3f));
    EXPECT_EQ(board.boardInner->color, GameLook::BoardColor);
    // Lower orders lie further back: the frame, then the inner area, then the tiles.
    EXPECT_LT(board.boardFrame->sortingOrder, board.boardInner->sortingOrder);
    EXPECT_LT(board.boardInner->sortingOrder, board.boardTiles.at(0)->sortingOrder);
    EXPECT_EQ(board.Object().Find("Blocks/Block Free")->GetComponent<GridBlock>(),
              board.BuiltBlocks()[0].block.Get());
    EXPECT_NE(board.Object().Find("Snakes/Snake 1"), nullptr);
    EXPECT_NE(board.Object().Find("Tutorial Text"), nullptr);
    EXPECT_NE(board.Object().Find("Tutorial Hand"), nullptr);
}

TEST_F(LevelSceneTest, TheCameraShowsTheWholeFrame) {
    // One portrait and one landscape size, since a view fitted to one side alone could cut off the
    // frame on the other.
    for (auto [width, height] : {std::pair{1080, 1920}, std::pair{1920, 1080}}) {
        Screen::SetSize(width, height);  // the safe area follows
        LevelScene::Build();
        const Rect view = Camera::Main()->WorldView();
        const Rect frame = *LevelBoard::Instance()->boardFrame->WorldBounds();
        EXPECT_LE(view.x, frame.x);
        EXPECT_LE(view.y, frame.y);
        EXPECT_GE(view.x + view.width, frame.x + frame.width);
        EXPECT_GE(view.y + view.height, frame.y + frame.height);
        // Walks a copy of the list, so that destroying roots cannot upset the loop. The step then
        // lets a frame pass before the next size builds its own scene.
        for (SceneObject* root : std::vector<SceneObject*>(engine.Roots()))
            root->Destroy();
        engine.Step();
    }
}

TEST_F(LevelSceneTest, ABlockIsDraggedThroughThePointer) {
    LevelScene::Build();
    LevelBoard& board = *LevelBoard::Instance();
    GridBlock& block = *board.BuiltBlocks()[0].block.Get();
    // Goes from cell to world to screen, so the drag passes through the same camera as real input.
    auto screenAt = [&](Cell cell) { return Camera::Main()->WorldToScreen(board.CellToWorld(cell)).XY(); };
    engine.PushPointer(screenAt({1, 1}), true);
    // Each position gets its own step: the first takes hold of the block at (1, 1), the second
    // carries it two rows up.
    engine.Step();
    engine.PushPointer(screenAt({1, 3}), true);
    engine.Step();
    EXPECT_EQ(block.Origin(), (Cell{1, 3}));
}

}  // namespace
}  // namespace wr

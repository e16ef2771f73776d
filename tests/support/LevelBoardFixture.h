#pragma once
// A fresh engine with a camera, pointer routing and an empty content folder, and helpers that build a
// board from a level record and drive the pointer by cells.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "GameEvents.h"
#include "GridBlock.h"
#include "Haptics.h"
#include "LevelBoard.h"
#include "TutorialHint.h"
#include "core/Engine.h"
#include "core/SceneObject.h"
#include "picking/WorldPicker.h"
#include "render/Camera.h"
#include "storage/Resources.h"
#include "support/TempFolder.h"

namespace wr {

inline BlockDef MakeBlock(BlockKind kind, std::vector<Cell> cells, int linkGroup = 0) {
    BlockDef def;
    def.kind = kind;
    def.cells = std::move(cells);
    def.linkGroup = linkGroup;
    return def;
}

inline SnakeDef MakeSnake(std::vector<Cell> cells) {
    SnakeDef def;
    def.cells = std::move(cells);
    return def;
}

inline LevelData MakeLevel(int width, int height, std::vector<BlockDef> blocks = {},
                           std::vector<SnakeDef> snakes = {}) {
    LevelData data;
    data.width = width;
    data.height = height;
    data.blocks = std::move(blocks);
    data.snakes = std::move(snakes);
    return data;
}

class LevelBoardFixture : public ::testing::Test {
protected:
    LevelBoardFixture() {
        std::filesystem::create_directories(content / "Levels");
        Resources::SetRoot(content.Path());
        WorldPicker::Install();
        camera = &SceneObject::Create("Camera").AddComponent<Camera>();
        camera->Object().SetPosition({0, 0, -10});
        camera->orthographicSize = 60;  // shows the largest board whole
    }
    LevelBoard& Build(const LevelData& data) {
        board = &SceneObject::Create("Board").AddComponent<LevelBoard>(
            [&](LevelBoard& b) { b.levelOverride = data; });
        TutorialHint::Start(*board);  // as the level scene does
        return *board;
    }
    GridBlock& Block(std::size_t index) const { return *board->BuiltBlocks().at(index).block.Get(); }

    Vector2 ScreenAt(Vector3 world) const { return camera->WorldToScreen(world).XY(); }
    void PressAt(Vector3 world) {
        engine.PushPointer(ScreenAt(world), true);
        engine.Step();
    }
    void Press(Cell cell) { PressAt(board->CellToWorld(cell)); }
    /// Moves the held pointer to the cell and runs the frame that drags.
    void HoldAt(Cell cell) {
        engine.PushPointer(ScreenAt(board->CellToWorld(cell)), true);
        engine.Step();
    }
    void Release() {
        engine.PushPointer(engine.Pointer().position, false);
        engine.Step();
    }
    void InterceptTaps(GameEvents::TapInterceptor interceptor) {
        GameEvents::SetTapInterceptor(std::move(interceptor));
    }

    Engine engine;
    TempFolder content;
    Camera* camera = nullptr;
    LevelBoard* board = nullptr;
};

}  // namespace wr

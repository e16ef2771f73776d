// The board's own costs: painting one block sprite of each kind, building the stress record's level
// scene with the picture cache empty and full, and a block dragged across a whole row in one frame.
#include <benchmark/benchmark.h>

#include <array>
#include <optional>

#include "BoardArt.h"
#include "GameLook.h"
#include "GameScene.h"
#include "GridBlock.h"
#include "LevelBoard.h"
#include "core/PointerEvent.h"

namespace wr::bench {
namespace {

// A two-cell block, the stress record's larger shape, without caching.
void PaintBlock(benchmark::State& state) {
    GameScene scene;  // the arrow picture is found in the content folder
    const auto kind = static_cast<BlockKind>(state.range(0));
    const std::array<Cell, 2> shape = {Cell{0, 0}, Cell{1, 0}};
    for (auto _ : state)
        benchmark::DoNotOptimize(
            BoardArt::PaintBlock(shape, kind, GameLook::BlockColors[1], false, BoardArt::ArrowArt()));
    state.SetLabel(std::string(ToName(kind)));
}
BENCHMARK(PaintBlock)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// Cold: a fresh engine for each build, as a new run has, its caches empty. Warm: one engine builds the
// level again after unloading it, with the pictures the previous build painted.
void BuildStressBoard(benchmark::State& state) {
    auto level = StressLevel(state);
    if (!level)
        return;
    const bool cold = state.range(0) == 1;
    constexpr int EmptyScene = 0;
    std::optional<GameScene> scene;
    if (!cold) {
        scene.emplace(*level);
        scene->engine.RegisterScene(EmptyScene, "Empty", [] {});
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (cold) {
            scene.reset();
            scene.emplace();
        } else {
            scene->engine.LoadScene(EmptyScene);
            scene->engine.Step();
        }
        state.ResumeTiming();
        WriggleApp::BuildLevelScene(*level);
    }
    state.SetLabel(cold ? "cold" : "warm");
}
BENCHMARK(BuildStressBoard)->ArgName("cold")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// One free block on an empty row of 40 cells, the pointer jumping from one end to the other: 39 steps,
// each testing the cells ahead and syncing the physics world. A snake held by a fixed block keeps the
// level going.
void Swipe39Steps(benchmark::State& state) {
    LevelData level;
    level.width = 40;
    level.height = 3;
    BlockDef free, fixed;
    free.kind = BlockKind::Free;
    free.cells = {{0, 1}};
    fixed.kind = BlockKind::Fixed;
    fixed.cells = {{0, 0}};
    level.blocks = {free, fixed};
    SnakeDef snake;
    snake.cells = {{2, 0}, {1, 0}};
    level.snakes = {snake};
    GameScene scene(level);
    scene.Play(1);
    LevelBoard& board = *LevelBoard::Instance();
    GridBlock& block = *board.BuiltBlocks().front().block.Get();
    auto pointerAt = [&](int x) { return PointerEvent{.screen = {}, .world = board.CellToWorld({x, 1})}; };
    for (auto _ : state) {
        const int from = block.Origin().x, to = from == 0 ? 39 : 0;
        block.OnPointerDown(pointerAt(from));
        block.OnPointerHeld(pointerAt(to));
        block.OnPointerUp(pointerAt(to));
    }
    if (block.Origin().x % 39 != 0)
        state.SkipWithError("the block did not cross the row");
}
BENCHMARK(Swipe39Steps)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wr::bench

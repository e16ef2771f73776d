// The cost of a frame with ten waiting snakes on the board, each redrawing its skin, breathing, blinking,
// glancing about and flicking its tongue, with the scene's draw list collected as the renderer would.
#include <benchmark/benchmark.h>

#include "SnakeSkin.h"
#include "TapToMoveManualLine.h"
#include "core/Engine.h"
#include "core/Random.h"
#include "physics/EdgeCollider.h"
#include "render/LineRenderer.h"
#include "render/RenderService.h"

namespace wr {
namespace {

void FrameWithTenIdleSnakes(benchmark::State& state) {
    Engine engine;
    Random::Seed(1);
    for (int i = 0; i < 10; ++i) {
        const float row = static_cast<float>(i);
        SceneObject& object = SceneObject::Create("Snake");
        object.AddComponent<LineRenderer>([&](LineRenderer& line) {
            line.points = {{0, row, 0}, {0, row + 0.5f, 0}, {3, row + 0.5f, 0}};  // an L, three cells long
            line.sortingOrder = 10;
        });
        object.AddComponent<EdgeCollider>();
        object.AddComponent<SnakeSkin>(
            [i](SnakeSkin& skin) { skin.pattern = static_cast<SnakePattern>(i % 5); });
        object.AddComponent<TapToMoveManualLine>([](TapToMoveManualLine& snake) {
            snake.lineThickness = 0.42f;
            snake.startDelay = 1e9f;  // waits for good: redraws its skin every frame
        });
    }
    engine.RunSeconds(1);  // set up, and the first blinks and glances under way
    auto& renderer = engine.Service<RenderService>();
    for (auto _ : state) {
        engine.Step();
        benchmark::DoNotOptimize(renderer.Collect());
    }
}
BENCHMARK(FrameWithTenIdleSnakes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wr

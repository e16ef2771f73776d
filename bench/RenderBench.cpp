// Drawing's CPU side: collecting and sorting the draw list of a shipped level (with its full HUD) and of
// the stress record, the draw calls the GL renderer's batching rule makes of it, and one snake's mesh.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "GameScene.h"
#include "LevelBoard.h"
#include "core/SceneObject.h"
#include "render/Batching.h"
#include "render/LineRenderer.h"
#include "render/RenderService.h"

namespace wr::bench {
namespace {

// The shipped level (argument 0) or the stress record (1) after a second: the HUD has slid in and the
// first snakes are on their way. Null when the record does not load.
std::unique_ptr<GameScene> SettledScene(benchmark::State& state) {
    const bool stress = state.range(0) == 1;
    state.SetLabel(stress ? "stress" : "shipped");
    auto level = stress ? StressLevel(state) : LoadLevel(state, ShippedLevel);
    if (!level)
        return nullptr;
    auto scene = std::make_unique<GameScene>(*level);
    scene->Play(1);
    return scene;
}

void CollectDrawList(benchmark::State& state) {
    auto scene = SettledScene(state);
    if (!scene)
        return;
    auto& renderer = scene->engine.Service<RenderService>();
    for (auto _ : state)
        benchmark::DoNotOptimize(renderer.Collect());
    state.counters["items"] = static_cast<double>(renderer.List().Items().size());
    state.counters["drawCalls"] = CountDrawCalls(renderer.List());
}
BENCHMARK(CollectDrawList)->ArgName("stress")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The sort alone, of the collected items put back in the order they were added.
void SortDrawList(benchmark::State& state) {
    auto scene = SettledScene(state);
    if (!scene)
        return;
    DrawList& list = scene->engine.Service<RenderService>().Collect();
    for (auto _ : state) {
        state.PauseTiming();
        std::ranges::sort(list.Items(), {}, &DrawItem::sequence);
        state.ResumeTiming();
        RenderService::Sort(list);
    }
    state.counters["items"] = static_cast<double>(list.Items().size());
}
BENCHMARK(SortDrawList)->ArgName("stress")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The body of a shipped level's first snake, skinned as the board skins it, built afresh.
void SnakeLineMesh(benchmark::State& state) {
    auto level = LoadLevel(state, ShippedLevel);
    if (!level)
        return;
    GameScene scene(*level);
    scene.engine.Step();
    const LineRenderer* body =
        LevelBoard::Instance()->snakesRoot.Get()->GetComponentInChildren<LineRenderer>();
    if (!body) {
        state.SkipWithError("no snake line");
        return;
    }
    Mesh mesh;
    for (auto _ : state) {
        mesh.Clear();
        AppendLineMesh(body->points, body->style, mesh);
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["points"] = static_cast<double>(body->points.size());
    state.counters["vertices"] = static_cast<double>(mesh.vertices.size());
}
BENCHMARK(SnakeLineMesh)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wr::bench

// Whole frames of the game on the stress record, measured one by one the way --frame-stats measures a
// run: p50, p99 and the slowest of update plus draw-list building, and of the update alone. By snake
// count, the update's p99 shows how the path tests grow with the board.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <variant>

#include "GameScene.h"
#include "InputScript.h"
#include "app/FrameStats.h"
#include "core/Time.h"
#include "render/RenderService.h"

namespace wr::bench {
namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One frame of the stress scene: its update and its draw list, each measured.
void MeasureFrame(GameScene& scene, FrameStats& frames, FrameStats& updates) {
    const auto start = Clock::now();
    scene.engine.Step();
    updates.AddFrame(MsSince(start), 0);
    benchmark::DoNotOptimize(scene.engine.Service<RenderService>().Collect());
    frames.AddFrame(MsSince(start), 0);
}

void Report(benchmark::State& state, const FrameStats& frames, const FrameStats& updates) {
    const auto frame = frames.Summarize(), update = updates.Summarize();
    state.counters["p50_ms"] = frame.p50;
    state.counters["p99_ms"] = frame.p99;
    state.counters["max_ms"] = frame.max;
    state.counters["update_p50_ms"] = update.p50;
    state.counters["update_p99_ms"] = update.p99;
}

// Ten seconds of frames after two to settle: the quiet start is over, the first snakes are gliding and
// the interface's glyphs are made.
void StressFrames(benchmark::State& state) {
    auto level = StressLevel(state, static_cast<int>(state.range(0)));
    if (!level)
        return;
    GameScene scene(*level);
    scene.Play(2);
    FrameStats frames, updates;
    for (auto _ : state)
        MeasureFrame(scene, frames, updates);
    Report(state, frames, updates);
}
BENCHMARK(StressFrames)
    ->ArgName("snakes")
    ->Arg(10)
    ->Arg(30)
    ->Arg(100)
    ->Arg(200)
    ->Arg(300)
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

// The whole stress record with its drags from the first frame, ten seconds as bench/game.sh plays it:
// the drags move blocks, which wake the path tests of the snakes behind them.
void StressDrags(benchmark::State& state) {
    auto level = StressLevel(state);
    std::ifstream in(SourcePath("bench/stress/StressDrags.txt"));
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = InputScript::Parse(text.str(), "StressDrags.txt");
    auto* script = std::get_if<InputScript>(&parsed);
    if (!level || !script) {
        state.SkipWithError("cannot load the stress record or its drags");
        return;
    }
    GameScene scene(*level);
    FrameStats frames, updates;
    for (auto _ : state) {
        script->Feed(Time::PreciseUnscaledSeconds() + Engine::DefaultFrameSeconds);
        MeasureFrame(scene, frames, updates);
    }
    Report(state, frames, updates);
}
BENCHMARK(StressDrags)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wr::bench

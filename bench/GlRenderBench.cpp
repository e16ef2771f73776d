// The GL backend's share of a frame on the stress record, in an offscreen window (SDL_VIDEODRIVER=offscreen):
// the main thread's CPU time of GlRenderer::Render, which lays the list into the GPU's buffers and issues
// the calls, and the vertices it sends. Skips without a GL ES 3 context.
#include <benchmark/benchmark.h>

#include "GameScene.h"
#include "ThreadClock.h"
#include "app/FrameStats.h"
#include "gl/GlRenderer.h"
#include "gl/Window.h"
#include "render/Camera.h"

namespace wr::bench {
namespace {

// Two seconds in, the first snakes gliding; then frames as the game draws them.
void GlRenderStress(benchmark::State& state) {
    auto level = StressLevel(state);
    if (!level)
        return;
    GameScene scene(*level);
    auto window = Window::Open({.title = "bench", .width = 1080, .height = 1920, .vsync = false});
    if (!window) {
        state.SkipWithError("no GL ES 3 context (run with SDL_VIDEODRIVER=offscreen)");
        return;
    }
    GlRenderer renderer;
    auto& render = scene.engine.Service<RenderService>();
    for (int frame = 0; frame < 120; ++frame) {
        scene.engine.Step();
        renderer.Render(render.Collect(), Camera::Main());
    }
    FrameStats frames;
    double sent = 0;
    for (auto _ : state) {
        scene.engine.Step();
        const DrawList& list = render.Collect();
        const double start = ThreadMs();
        renderer.Render(list, Camera::Main());
        frames.AddFrame(ThreadMs() - start, renderer.DrawCalls());
        sent += static_cast<double>(renderer.VerticesSent());
    }
    const auto summary = frames.Summarize();
    state.counters["render_p50_ms"] = summary.p50;
    state.counters["render_p99_ms"] = summary.p99;
    state.counters["vertices_sent"] = sent / static_cast<double>(state.iterations());
    state.counters["draw_calls"] = renderer.DrawCalls();
}
BENCHMARK(GlRenderStress)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wr::bench

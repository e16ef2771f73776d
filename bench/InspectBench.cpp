// The cost of one `inspect` line: the trace's "Scene" event for a scene of board size, written to a
// stream that drops it. A few hundred objects must take well under a millisecond.
#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>

#include "EventTrace.h"
#include "core/Engine.h"
#include "render/LineRenderer.h"
#include "render/SpriteRenderer.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/UiImage.h"
#include "ui/UiText.h"

namespace wr {
namespace {

class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

// Tiles and blocks with sprites, snakes with lines, and a bar of UI buttons: a third each.
void BuildScene(int objects) {
    SceneObject& board = SceneObject::Create("Board");
    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    for (int i = 0; i < objects; ++i) {
        if (i % 3 == 0) {
            SceneObject::Create("Tile", &board).AddComponent<SpriteRenderer>().sortingOrder = 2;
        } else if (i % 3 == 1) {
            auto& line = SceneObject::Create("Snake", &board).AddComponent<LineRenderer>();
            line.points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 1, 0}};
        } else {
            SceneObject& button = SceneObject::Create("Button", &canvas);
            button.AddComponent<RectTransform>();
            button.AddComponent<UiImage>();
            button.AddComponent<Button>();
            button.AddComponent<UiText>().text = "3";
        }
    }
}

void SceneEvent(benchmark::State& state) {
    Engine engine;
    BuildScene(static_cast<int>(state.range(0)));
    engine.Step();
    NullBuffer drop;
    std::ostream out(&drop);
    EventTrace trace(out);
    for (auto _ : state)
        trace.WriteScene();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SceneEvent)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wr

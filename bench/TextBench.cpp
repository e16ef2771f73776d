// Text's costs: rendering glyph distance fields (a fresh font each time, as a new run starts) and packing
// bitmaps into the atlas as it grows page by page.
#include <benchmark/benchmark.h>

#include <optional>
#include <string_view>
#include <vector>

#include "GameScene.h"
#include "text/Font.h"
#include "text/GlyphAtlas.h"

namespace wr::bench {
namespace {

constexpr std::u32string_view Glyphs = U"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Loading the display font and rendering the digits and letters of the interface.
void RenderGlyphs(benchmark::State& state) {
    std::optional<GameScene> scene;
    for (auto _ : state) {
        state.PauseTiming();
        scene.reset();
        scene.emplace();
        state.ResumeTiming();
        Font& font = Font::Load("GameAssets/Fonts/LilitaOne SDF");
        for (char32_t codepoint : Glyphs)
            benchmark::DoNotOptimize(font.Find(codepoint));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Glyphs.size()));
}
BENCHMARK(RenderGlyphs)->Unit(benchmark::kMillisecond);

// 300 glyph-sized bitmaps (80 x 80, a capital with its spread) fill two pages and start a third.
void GrowAtlas(benchmark::State& state) {
    constexpr int Side = 80, Count = 300;
    const std::vector<std::uint8_t> bitmap(Side * Side, 200);
    int pages = 0;
    for (auto _ : state) {
        GlyphAtlas atlas("Bench");
        for (int i = 0; i < Count; ++i)
            benchmark::DoNotOptimize(atlas.Insert(Side, Side, bitmap));
        pages = atlas.PageCount();
    }
    state.counters["pages"] = pages;
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(GrowAtlas)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wr::bench

// Text's costs: loading the display font's baked atlas or rendering its glyph distance fields (a fresh
// font each time, as a new run starts), and packing bitmaps into the atlas as it grows page by page.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "GameScene.h"
#include "storage/Resources.h"
#include "text/Font.h"
#include "text/GlyphAtlas.h"

namespace wr::bench {
namespace {

constexpr std::u32string_view Glyphs = U"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// The digits and letters of the interface from the display font, loaded at a path as the game loads it.
void LoadFont(benchmark::State& state, bool baked) {
    std::optional<GameScene> scene;
    for (auto _ : state) {
        state.PauseTiming();
        scene.reset();
        scene.emplace();
        // The face file by its absolute path has no baked atlas beside it: every glyph is rendered.
        const std::string path =
            baked ? "GameAssets/Fonts/LilitaOne SDF"
                  : std::filesystem::absolute(
                        *Resources::ResolvePath("GameAssets/Fonts/LilitaOne SDF", {".ttf"}))
                        .string();
        state.ResumeTiming();
        Font& font = Font::Load(path);
        for (char32_t codepoint : Glyphs)
            benchmark::DoNotOptimize(font.Find(codepoint));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Glyphs.size()));
}
BENCHMARK_CAPTURE(LoadFont, BakedAtlas, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadFont, RenderedGlyphs, false)->Unit(benchmark::kMillisecond);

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

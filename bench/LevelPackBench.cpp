// The designer's tools at pack scale: solving every shipped level (the goal is under one second for the
// whole pack), the slowest level of it, and how many random boards the generator makes and solves a second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "LevelFiles.h"
#include "LevelGenerator.h"
#include "LevelSearch.h"
#include "SolverHint.h"
#include "ThreadClock.h"

namespace wr {
namespace {

// One benchmark reads the level pack from the source tree before its timed loop, so file access
// and parsing stay out of the figures, and solves each level once per iteration. The other keeps a
// single generator for the run and asks it for one board per iteration, then turns its totals into
// rates. Both report through counters.
struct PackLevel {
    LevelData level;
    SolveOptions options;
};

std::vector<PackLevel> LoadPack() {
    std::vector<PackLevel> pack;
    for (const auto& file :
         LevelFiles::Levels(std::filesystem::path(WRIGGLE_SOURCE_DIR) / "content" / "Levels")) {
        // A file that cannot be read is parsed as empty text. Records that fail to load are left
        // out, so the "levels" counter can be lower than the number of files.
        auto level = LevelData::FromJson(LevelFiles::Read(file).value_or(""), file.string());
        if (level)
            pack.push_back({*level,
                            {.boosters = level->boosterTutorial != BoosterMode::None,
                             .levelNumber = LevelFiles::LevelNumber(file),
                             .only = level->boosterTutorial}});
    }
    return pack;
}

void SolveWholePack(benchmark::State& state) {
    const auto pack = LoadPack();
    double slowest = 0;
    std::size_t slowestIndex = 0, states = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter reports one pass over the pack. The slowest time is
        // kept across passes and is the longest single solve of the run.
        states = 0;
        for (std::size_t i = 0; i < pack.size(); ++i) {
            SolveResult result = LevelSolver::Solve(pack[i].level, pack[i].options);
            states += result.states;
            if (result.ms > slowest) {
                slowest = result.ms;
                slowestIndex = i;
            }
        }
    }
    state.counters["levels"] = static_cast<double>(pack.size());
    state.counters["states"] = static_cast<double>(states);
    state.counters["slowest_ms"] = slowest;
    if (!pack.empty())
        state.SetLabel("slowest " + pack[slowestIndex].level.name);
}
BENCHMARK(SolveWholePack)->Unit(benchmark::kMillisecond);

// The hint's search from the start of every level, in the game's slices: the slowest slice is what a
// frame would wait for where there are no helpers (the browser), and the slices how many frames it takes.
void HintSlices(benchmark::State& state) {
    const auto pack = LoadPack();
    double slowest = 0;
    std::size_t most = 0;
    for (auto _ : state)
        for (const PackLevel& level : pack) {
            LevelSearch search(level.level, SolveOptions{.stateLimit = SolverHint::StateLimit});
            std::size_t slices = 0;
            for (bool ended = false; !ended; ++slices) {
                const double started = ThreadMs();
                ended = search.Advance(SolverHint::SliceStates);
                slowest = std::max(slowest, ThreadMs() - started);
            }
            most = std::max(most, slices);
        }
    state.counters["slowest_slice_ms"] = slowest;
    state.counters["most_slices"] = static_cast<double>(most);
}
BENCHMARK(HintSlices)->Unit(benchmark::kMillisecond);

void GenerateBoards(benchmark::State& state) {
    GenerateOptions options{
        .width = 7,
        .height = 9,
        .snakes = 4,
        .blocks = 5,
        .kinds = {BlockKind::Free, BlockKind::Horizontal, BlockKind::Vertical, BlockKind::Ice},
        .parMin = 4,
        .parMax = 8};
    LevelGenerator generator(options);
    std::size_t kept = 0;
    for (auto _ : state)
        kept += generator.Next(1) ? 1 : 0;
    // The rate divides the boards tried over the whole run, kept or not, by the measured time.
    state.counters["boards_per_s"] =
        benchmark::Counter(static_cast<double>(generator.Tried()), benchmark::Counter::kIsRate);
    state.counters["kept_per_s"] = benchmark::Counter(static_cast<double>(kept), benchmark::Counter::kIsRate);
}
BENCHMARK(GenerateBoards)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wr

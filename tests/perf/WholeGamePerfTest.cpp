// Whole-game figures of --frame-stats cpu held under limits: the stress record's frame p99, build time and
// draw calls, the slowest frame while a hint is worked out, and the draw calls of shipped levels with their
// full HUD. Time limits are three times this machine's figures for the kind of build, so that a threefold
// slowdown fails and noise does not; draw calls do not vary from run to run. The tests run alone (ctest -L
// perf picks them out); bench/README.md has the figures and the budgets.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "SolverHint.h"
#include "support/HeadlessRun.h"

namespace wr {
namespace {

struct Measure {
    int side;  // the stress record's lower left corner of this many cells square is played
    double p99Ms, buildMs;
};

// Unoptimised builds (the test command's has sanitizers too) are some forty times slower: they play a
// corner of the record with a seventh of its pieces, to stay short. Their build figure is a two-core
// run's, as the test command may run on two cores, where the build's painting has one worker to share.
constexpr Measure ThisBuild() {
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
    return {.side = 40, .p99Ms = 3 * 8.0, .buildMs = 3 * 30.0};
#else
    return {.side = 14, .p99Ms = 3 * 30.0, .buildMs = 3 * 1100.0};
#endif
}

constexpr int StressDrawCalls = 40, ShippedDrawCalls = 12;  // the budgets

std::string SourceFile(const std::string& relative) {
    return std::string(WRIGGLE_SOURCE_DIR) + "/" + relative;
}

std::string Read(const std::string& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

/// The stress record's pieces that lie wholly within its lower left corner of side x side cells.
LevelData StressCorner(int side) {
    const std::string path = SourceFile("bench/stress/StressBoard.json");
    LevelData level = LevelData::FromJson(Read(path), path).value_or(LevelData{});
    auto outside = [side](const auto& piece) {
        return std::ranges::any_of(piece.cells, [side](Cell c) { return c.x >= side || c.y >= side; });
    };
    std::erase_if(level.snakes, outside);
    std::erase_if(level.blocks, outside);
    level.width = level.height = side;
    return level;
}

nlohmann::json MeasuredRun(HeadlessRun& run, float seconds) {
    // By the CPU clock: on a busy machine the wall clock's p99 measures the scheduler.
    Trace trace = run.Seed(1).Seconds(seconds).Option("--frame-stats", "cpu").Run();
    EXPECT_EQ(trace.status, 0);
    return trace.First("FrameStats");
}

// The first drags start at one second: two seconds hold the build, the quiet start and steady frames.
TEST(PerfStressRecord, FramesBuildAndDrawCallsWithinLimits) {
    HeadlessRun run(StressCorner(ThisBuild().side));
    run.Script(Read(SourceFile("bench/stress/StressDrags.txt")));
    const nlohmann::json stats = MeasuredRun(run, 2);
    ASSERT_FALSE(stats.is_null());
    EXPECT_LE(stats["p99"].get<double>(), ThisBuild().p99Ms);
    EXPECT_LE(stats["buildMs"].get<double>(), ThisBuild().buildMs);
    EXPECT_LE(stats["drawCalls"].get<int>(), StressDrawCalls);
}

// The level whose hint searches the most states from its start (Level026): the search runs on the helpers,
// so no frame of the run, those that work the hint out among them, goes over the frame limit.
TEST(PerfHint, NoFrameOverTheLimitWhileTheHintIsWorkedOut) {
    HeadlessRun run(SourceFile("content/Levels/Level026.json"));
    Trace trace = run.Seed(1).Seconds(SolverHint::IdleSeconds + 2).Option("--frame-stats", "cpu").Run();
    ASSERT_EQ(trace.Count("HintShown"), 1u);
    EXPECT_LE(trace.First("FrameStats")["max"].get<double>(), ThisBuild().p99Ms);
}

// The first level (its tutorial hand on show) and the largest one, for the first second: the HUD slides in.
class PerfShippedLevel : public ::testing::TestWithParam<const char*> {};

TEST_P(PerfShippedLevel, DrawCallsWithinTheBudget) {
    HeadlessRun run(SourceFile(GetParam()));
    const nlohmann::json stats = MeasuredRun(run, 1);
    ASSERT_FALSE(stats.is_null());
    EXPECT_LE(stats["drawCalls"].get<int>(), ShippedDrawCalls);
}

INSTANTIATE_TEST_SUITE_P(Levels, PerfShippedLevel,
                         ::testing::Values("content/Levels/Level001.json", "content/Levels/Level040.json"));

}  // namespace
}  // namespace wr

// Whole-game figures of --frame-stats held under limits: the stress record's frame p99, build time and
// draw calls, and the draw calls of shipped levels with their full HUD. Times are this machine's
// figures for the kind of build times three, so a threefold slowdown fails and noise does not; draw calls
// are exact and held at their budget. The tests run alone (ctest -L perf picks them out); bench/README.md
// has the figures and the budgets.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Scripts/Acceptance/HeadlessRun.h"

namespace wr {
namespace {

struct TimeLimits {
    double stressP99Ms, stressBuildMs;
};

constexpr TimeLimits ThisBuild() {
#if defined(__SANITIZE_ADDRESS__)
    return {.stressP99Ms = 3 * 60.0, .stressBuildMs = 3 * 700.0};
#elif defined(NDEBUG)
    return {.stressP99Ms = 3 * 10.0, .stressBuildMs = 3 * 140.0};
#else
    return {.stressP99Ms = 3 * 40.0, .stressBuildMs = 3 * 500.0};
#endif
}

constexpr int StressDrawCalls = 2000, ShippedDrawCalls = 80;

std::string SourceFile(const std::string& relative) {
    return std::string(WRIGGLE_SOURCE_DIR) + "/" + relative;
}

std::string Read(const std::string& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

nlohmann::json MeasuredRun(HeadlessRun& run, float seconds) {
    Trace trace = run.Seed(1).Seconds(seconds).Option("--frame-stats").Run();
    EXPECT_EQ(trace.status, 0);
    return trace.First("FrameStats");
}

// The first drags start at one second: two seconds hold the build, the quiet start and steady frames.
TEST(PerfStressRecord, FramesBuildAndDrawCallsWithinLimits) {
    HeadlessRun run(SourceFile("bench/stress/StressBoard.json"));
    run.Script(Read(SourceFile("bench/stress/StressDrags.txt")));
    const nlohmann::json stats = MeasuredRun(run, 2);
    ASSERT_FALSE(stats.is_null());
    EXPECT_LE(stats["p99"].get<double>(), ThisBuild().stressP99Ms);
    EXPECT_LE(stats["buildMs"].get<double>(), ThisBuild().stressBuildMs);
    EXPECT_LE(stats["drawCalls"].get<int>(), StressDrawCalls);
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

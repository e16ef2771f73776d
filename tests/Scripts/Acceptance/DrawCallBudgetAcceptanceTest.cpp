// The draw-call budget of every shipped level with the full interface, and of the stress board, counted
// by the GL renderer's batching rule in a headless run: a look that stops batching (a texture of its
// own, a material per object, an order that interleaves) shows here as a level over budget.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/HeadlessRun.h"

namespace wr {
namespace {

struct BudgetCase {
    std::string level;  // under the source folder
    int mostCalls;
    float seconds;  // long enough for the interface to slide in and the first snakes to launch
};

std::vector<BudgetCase> Cases() {
    std::vector<BudgetCase> cases;
    const std::filesystem::path levels = std::filesystem::path(WRIGGLE_SOURCE_DIR) / "content/Levels";
    for (const auto& entry : std::filesystem::directory_iterator(levels))
        if (entry.path().extension() == ".json")
            cases.push_back({"content/Levels/" + entry.path().filename().string(), 12, 1.5f});
    std::ranges::sort(cases, {}, &BudgetCase::level);
    // Each level is a run of the program: the test command takes every third (bin/soak, which sets
    // WRIGGLE_EVERY_LEVEL, all of them).
    if (!std::getenv("WRIGGLE_EVERY_LEVEL"))
        for (std::size_t i = cases.size(); i-- > 0;)
            if (i % 3 != 0)
                cases.erase(cases.begin() + static_cast<std::ptrdiff_t>(i));
    cases.push_back({"bench/stress/StressBoard.json", 40, 1});
    return cases;
}

class AcceptanceDrawCalls : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(AcceptanceDrawCalls, StayWithinTheBudget) {
    Trace trace = HeadlessRun(std::string(WRIGGLE_SOURCE_DIR) + "/" + GetParam().level)
                      .Seed(1)
                      .Seconds(GetParam().seconds)
                      .Option("--frame-stats")
                      .Run();
    ASSERT_EQ(trace.status, 0);
    const int calls = trace.First("FrameStats")["drawCalls"].get<int>();
    EXPECT_GT(calls, 0);
    EXPECT_LE(calls, GetParam().mostCalls);
}

INSTANTIATE_TEST_SUITE_P(, AcceptanceDrawCalls, ::testing::ValuesIn(Cases()), [](const auto& test) {
    return std::filesystem::path(test.param.level).stem().string();
});

}  // namespace
}  // namespace wr

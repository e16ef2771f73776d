/*
 * Feeds argument lists to ParseAppOptions and looks at which side of the returned variant comes
 * back: an AppOptions, or a string holding the error message. One test sets many options at once,
 * one suite covers the optional word after --frame-stats, and the last gives lists that must be
 * refused. The lists start at the first option, with no program name in front.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace wr {
namespace {

TEST(AppOptionsTest, ReadsEveryOption) {
    auto result = ParseAppOptions(
        {"--size",  "720x1280", "--safe-area", "0,40,720,1200", "--prefs", "p.json",  "--seed",
         "9",       "--fps",    "30",          "--seconds",     "12.5",    "--level", "l.json",
         "--input", "in.txt",   "--trace",     "--screenshot",  "s.png",   "--at",    "1.5"});
    // The streamed std::get runs only when the assertion fails, which is when the variant does
    // hold the string.
    ASSERT_TRUE(std::holds_alternative<AppOptions>(result)) << std::get<std::string>(result);
    const AppOptions& o = std::get<AppOptions>(result);
    EXPECT_TRUE(o.trace);
    EXPECT_EQ(*o.width, 720);
    EXPECT_EQ(*o.height, 1280);
    EXPECT_EQ(*o.safeArea, (Rect{0, 40, 720, 1200}));
    EXPECT_EQ(*o.seed, 9u);
    // The rate is turned into a frame length: 30 frames a second gives 1/30 s.
    EXPECT_DOUBLE_EQ(o.FrameSeconds(), 1.0 / 30);
    EXPECT_FLOAT_EQ(*o.seconds, 12.5f);
    EXPECT_EQ(*o.levelPath, "l.json");
    EXPECT_FLOAT_EQ(o.screenshotAt, 1.5f);
}

struct FrameStatsCase {
    const char* name;
    std::vector<std::string> args;
    // Empty when the arguments hold no --frame-stats.
    std::optional<FrameClock> clock;
};

class AppOptionsFrameStatsTest : public ::testing::TestWithParam<FrameStatsCase> {};

// The clock is an optional word: whatever follows that is not one is an option of its own.
TEST_P(AppOptionsFrameStatsTest, TakesTheClockWhenNamed) {
    auto result = ParseAppOptions(GetParam().args);
    ASSERT_TRUE(std::holds_alternative<AppOptions>(result)) << std::get<std::string>(result);
    EXPECT_EQ(std::get<AppOptions>(result).frameStats, GetParam().clock);
    // Proves that --trace was not swallowed as the clock's name.
    EXPECT_TRUE(std::get<AppOptions>(result).trace);
}

// "Wall" shows the default: --trace follows --frame-stats, is no clock, and so leaves Wall chosen.
// "CpuLast" ends the list with the clock's name.
INSTANTIATE_TEST_SUITE_P(
    , AppOptionsFrameStatsTest,
    ::testing::Values(FrameStatsCase{"None", {"--trace"}, std::nullopt},
                      FrameStatsCase{"Wall", {"--frame-stats", "--trace"}, FrameClock::Wall},
                      FrameStatsCase{"Cpu", {"--frame-stats", "cpu", "--trace"}, FrameClock::Cpu},
                      FrameStatsCase{"CpuLast", {"--trace", "--frame-stats", "cpu"}, FrameClock::Cpu}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

class AppOptionsErrorTest : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(AppOptionsErrorTest, NamesTheBadArgument) {
    auto result = ParseAppOptions(GetParam());
    ASSERT_TRUE(std::holds_alternative<std::string>(result));
    // The first word of the list must appear in the message, so each case below starts with the
    // option the error should name.
    EXPECT_NE(std::get<std::string>(result).find(GetParam()[0]), std::string::npos);
}

// Besides malformed text, these hold well-formed values that are refused: a width of 0 in "0x20",
// 9 frames a second, 601 seconds. The --headless case is refused for its combination with
// --screenshot.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppOptionsErrorTest,
    ::testing::Values(std::vector<std::string>{"--bogus"}, std::vector<std::string>{"--size"},
                      std::vector<std::string>{"--size", "10by20"},
                      std::vector<std::string>{"--size", "0x20"}, std::vector<std::string>{"--fps", "9"},
                      std::vector<std::string>{"--seconds", "601"},
                      std::vector<std::string>{"--seconds", "nan"}, std::vector<std::string>{"--seed", "-1"},
                      std::vector<std::string>{"--headless", "--screenshot", "s.png"},
                      std::vector<std::string>{"--safe-area", "1,2,3"}));

}  // namespace
}  // namespace wr

// A program run apart ends by itself or is stopped when its time is up.
#include "ChildProcess.h"

#include <gtest/gtest.h>

namespace wr {
namespace {

using namespace std::chrono_literals;

struct RunCase {
    const char* name;
    std::vector<std::string> words;
    ChildProcess::Outcome outcome;
};

class ChildProcessRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(ChildProcessRuns, EndsAsExpected) {
    // Sleeping for a minute returns within the fifth of a second given it.
    EXPECT_EQ(ChildProcess::Run(GetParam().words, 200ms), GetParam().outcome);
}

INSTANTIATE_TEST_SUITE_P(
    , ChildProcessRuns,
    ::testing::Values(
        RunCase{"Succeeds", {"true"}, ChildProcess::Outcome::Succeeded},
        RunCase{"Fails", {"false"}, ChildProcess::Outcome::Failed},
        RunCase{"IsStoppedWhenItsTimeIsUp", {"sleep", "60"}, ChildProcess::Outcome::TimedOut},
        RunCase{"NoSuchProgram", {"/nonexistent/wriggle-renderer"}, ChildProcess::Outcome::NotStarted},
        RunCase{"NoWords", {}, ChildProcess::Outcome::NotStarted}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace wr

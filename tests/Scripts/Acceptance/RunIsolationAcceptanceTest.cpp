// Two runs one after the other in one process (a tool replaying levels, the level-solution gate) share
// nothing: each traces exactly what the program traces when it runs alone in a process of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/HeadlessRun.h"

namespace wr {
namespace {

TEST(AcceptanceRunIsolation, TwoRunsInOneProcessTraceLikeTwoProcesses) {
    if (!std::filesystem::exists(Program()))
        GTEST_SKIP() << Program() << " is not built";
    // Taps, a drag, both snakes gone and the level won: the hub's flags, the snakes' lists, the launch
    // clock, the warned-once vibrator and the instance slots all hold something when the run ends.
    HeadlessRun run(std::string(WRIGGLE_SOURCE_DIR) + "/tests/Scripts/Acceptance/Fixtures/Level01.json");
    run.Seed(11).Seconds(2.5f).Script(
        "0.3 tap cell 0 0\n1.0 down cell 3 3\n1.1 move cell 3 4\n1.2 up\n1.5 press HammerButton\n");
    const Trace first = run.Run();
    const Trace second = run.Run();
    const Trace alone = run.RunProgram();
    ASSERT_EQ(alone.status, 0);
    ASSERT_GT(alone.Count("SnakeLeft"), 0u);
    EXPECT_EQ(first.events, alone.events);
    EXPECT_EQ(second.events, alone.events);
    EXPECT_EQ(run.RunProgram().events, alone.events) << "a second process traces the same";
}

}  // namespace
}  // namespace wr

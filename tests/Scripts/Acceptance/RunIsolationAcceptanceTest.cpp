// Two runs one after the other in one process (a tool replaying levels, the level-solution gate) share
// nothing: each traces exactly what the program traces when it runs alone in a process of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/HeadlessRun.h"

namespace wr {
namespace {

struct IsolationCase {
    const char* name;
    bool fromTheMenu;  // else the fixture level at once
    const char* script;
    float seconds;
};

class AcceptanceRunIsolation : public testing::TestWithParam<IsolationCase> {
protected:
    static void Prepare(HeadlessRun& run, int seed) {
        const IsolationCase& c = GetParam();
        if (!c.fromTheMenu)
            run.Option("--level",
                       std::string(WRIGGLE_SOURCE_DIR) + "/tests/Scripts/Acceptance/Fixtures/Level01.json");
        run.Seed(seed).Seconds(c.seconds).Script(c.script);
    }
};

TEST_P(AcceptanceRunIsolation, TwoRunsInOneProcessTraceLikeTwoProcesses) {
    if (!std::filesystem::exists(Program()))
        GTEST_SKIP() << Program() << " is not built";
    HeadlessRun run;
    Prepare(run, 11);
    HeadlessRun otherSeed;
    Prepare(otherSeed, 12);
    const Trace first = run.Run();
    const Trace other = otherSeed.Run();  // between the two
    const Trace second = run.Run();
    const Trace alone = run.RunProgram();
    ASSERT_EQ(alone.status, 0);
    ASSERT_GT(alone.Count("SnakeLeft"), 0u);
    EXPECT_EQ(first.events, alone.events);
    EXPECT_EQ(second.events, alone.events);
    EXPECT_EQ(run.RunProgram().events, alone.events) << "a second process traces the same";
    // The snakes' first path tests are the seed's: the comparisons above covered the runs' randomness.
    EXPECT_NE(other.Times("SnakeLeft"), alone.Times("SnakeLeft"));
    if (GetParam().fromTheMenu) {
        EXPECT_EQ(alone.Count("Transition"), 5u) << "menu reveal, cover, level reveal, both done";
    }
}

// The level's run taps, drags, removes both snakes and wins: the hub's flags, the snakes' lists, the
// launch clock, the warned-once vibrator and the instance slots all hold something when it ends. The
// menu's run also goes through the scene transition, into a level the player clears.
INSTANTIATE_TEST_SUITE_P(
    , AcceptanceRunIsolation,
    testing::Values(
        IsolationCase{
            "Level", false,
            "0.3 tap cell 0 0\n1.0 down cell 3 3\n1.1 move cell 3 4\n1.2 up\n1.5 press HammerButton\n", 2.5f},
        IsolationCase{"Menu", true, "1.5 press PlayButton\n3.0 down cell 3 2\n3.1 move cell 3 1\n3.2 up\n",
                      5.0f}),
    [](const testing::TestParamInfo<IsolationCase>& named) { return std::string(named.param.name); });

}  // namespace
}  // namespace wr

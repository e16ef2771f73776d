// The solver's hints in the real game: shown after twenty seconds without a block step, as the first step
// of a shortest solution or in words when only a booster helps, and never while paused, while a booster is
// armed, while a panel is up or with the switch off.
#include <gtest/gtest.h>

#include "SolverHint.h"
#include "support/HeadlessRun.h"

namespace wr {
namespace {

struct HintCase {
    const char* name;
    const char* script;
    nlohmann::json prefs;  // besides CurrentLevel 16: every booster unlocked
    bool walled = false;   // the free block stands behind a fixed one: only the hammer helps
    float timeLimit = 0;
    nlohmann::json expected;  // the HintShown members, or null for no hint
};

// A snake at the bottom left faces right along row 0; a free block stands on its ray at (2, 0), which one
// step up or down clears.
LevelData Board(const HintCase& c) {
    std::vector<BlockDef> blocks = {MakeBlock(BlockKind::Free, {{2, 0}})};
    if (c.walled)
        blocks = {MakeBlock(BlockKind::Fixed, {{2, 0}})};
    return TimedLevel(5, 5, c.timeLimit, {MakeSnake({{0, 0}, {1, 0}})}, blocks);
}

class AcceptanceHint : public ::testing::TestWithParam<HintCase> {};

TEST_P(AcceptanceHint, ShowsOnlyWhenThePlayerIsStuckAndFree) {
    const HintCase& c = GetParam();
    TempFolder folder;
    const std::string prefs = (folder / "prefs.json").string();
    nlohmann::json members = c.prefs;
    members["CurrentLevel"] = 16;
    std::ofstream(prefs) << members.dump();

    Trace trace = HeadlessRun(Board(c)).Prefs(prefs).Script(c.script).Seconds(30).Run();
    ASSERT_EQ(trace.status, 0);
    const auto hints = trace.Named("HintShown");
    if (c.expected.is_null()) {
        EXPECT_TRUE(hints.empty()) << hints.front().dump();
        return;
    }
    ASSERT_EQ(hints.size(), 1u);
    for (const auto& [key, value] : c.expected.items())
        EXPECT_EQ(hints[0][key], value) << key;
    EXPECT_GE(hints[0]["t"].get<double>(), SolverHint::IdleSeconds);
}

const nlohmann::json StepUp = {{"block", 0}, {"from", {2, 0}}, {"to", {2, 1}}};

INSTANTIATE_TEST_SUITE_P(
    , AcceptanceHint,
    ::testing::Values(HintCase{"Idle", "", {}, false, 0, StepUp},
                      HintCase{"OnlyABoosterHelps", "", {}, true, 0, {{"none", true}}},
                      // The player's last step restarts the wait: 20 s from 5.2 s is after the run's end.
                      HintCase{"SwitchOff", "", {{"HintsEnabled", 0}}, false, 0, nullptr},
                      HintCase{"Paused", "1.0 press PauseButton\n", {}, false, 0, nullptr},
                      HintCase{"BoosterArmed", "1.0 press HammerButton\n", {}, false, 0, nullptr},
                      HintCase{"FailPanelUp", "", {}, false, 10, nullptr}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace wr

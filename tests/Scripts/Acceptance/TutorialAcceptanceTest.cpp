// Tutorials in the real game, read from the trace: new-block introductions across runs on one preference
// file, and the booster lessons stepping through their texts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TutorialHint.h"
#include "support/HeadlessRun.h"

namespace wr {
namespace {

using Shown = std::pair<std::string, std::string>;  // text, hand

// Keeps the order in which the trace recorded the hints and drops no repeats, so comparing the
// result with a list checks the count and the sequence as well as the texts.
std::vector<Shown> Tutorials(const Trace& trace) {
    std::vector<Shown> shown;
    for (const auto& line : trace.Named("TutorialShown"))
        shown.emplace_back(line["text"], line["hand"]);
    return shown;
}

// A snake heading right, its way blocked by a free block that can be dragged up out of it.
LevelData BlockedSnake(float timeLimit) {
    // The snake fills (0, 2) and (1, 2) and looks along row 2, where the block sits at (3, 2).
    // Moving the block one cell to (3, 3) is enough to free the way.
    return TimedLevel(5, 5, timeLimit, {MakeSnake({{0, 2}, {1, 2}})}, {MakeBlock(BlockKind::Free, {{3, 2}})});
}

struct IntroRunCase {
    const char* name;
    float timeLimit;
    const char* script;  // the first run
    const char* result;
    // What the second run must show: true expects the same drag hint once more, false expects no
    // hint at all.
    bool introducedAgain;
};

class AcceptanceIntroduction : public ::testing::TestWithParam<IntroRunCase> {};

// Two runs share one preference file. The first ends completed or failed, and the second shows
// whether that ending made the game remember the block as taught.
TEST_P(AcceptanceIntroduction, TeachesANewBlockUntilItsLevelIsCompleted) {
    const IntroRunCase& c = GetParam();
    HeadlessRun first(BlockedSnake(c.timeLimit));
    // Written once, before the first run. Writing it again for the second run would wipe what the
    // first one saved, and that is what the test reads.
    const std::string prefs = WritePrefs(first.Folder(), 1);
    Trace played = first.Prefs(prefs).Script(c.script).Run();
    // An assertion that stops the test, because the second run's expectation means nothing if the
    // first ended some other way.
    ASSERT_EQ(played.First("End")["result"], c.result);
    const Shown drag{"Drag blocks any way to clear a path!", "drag"};
    EXPECT_THAT(Tutorials(played), ::testing::ElementsAre(drag));

    HeadlessRun second(BlockedSnake(60));
    // No script here: the block stays in the way, and one second is long enough for a hint at the
    // start to appear in the trace.
    Trace next = second.Prefs(prefs).Seconds(1).Run();
    EXPECT_EQ(Tutorials(next), c.introducedAgain ? std::vector<Shown>{drag} : std::vector<Shown>{});
}

// The completed case drags the block from row 2 to row 3, so the snake can leave well within 60
// seconds. The failed case touches nothing and lets a one-second clock run out.
INSTANTIATE_TEST_SUITE_P(Runs, AcceptanceIntroduction,
                         ::testing::Values(IntroRunCase{"completed", 60,
                                                        "0.5 down cell 3 2\n0.6 move cell 3 3\n0.7 up\n",
                                                        "completed", false},
                                           IntroRunCase{"failed", 1, "", "failed", true}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

struct LessonCase {
    const char* name;
    BoosterMode booster;
    LevelData level;
    Cell target;
    const char* script;
    // The full expected sequence of text and hand, where a step that is entered twice is listed
    // twice.
    std::vector<Shown> shown;
};

class AcceptanceBoosterLesson : public ::testing::TestWithParam<LessonCase> {};

TEST_P(AcceptanceBoosterLesson, StepsThroughItsTexts) {
    const LessonCase& c = GetParam();
    // The parameter is const, so the lesson's booster and the cell its hand starts from are set on
    // a copy.
    LevelData level = c.level;
    level.boosterTutorial = c.booster;
    level.handFrom = c.target;
    HeadlessRun run(level);
    // At level 16 all three boosters are unlocked, so one saved level serves each lesson.
    Trace trace = run.Prefs(WritePrefs(run.Folder(), 16)).Script(c.script).Seconds(2.5f).Run();
    EXPECT_EQ(Tutorials(trace), c.shown);
}

// Taken from TutorialHint, so rewording a lesson needs no change here, unlike the introduction's
// text, which is spelled out above.
const std::string HammerButton(TutorialHint::HammerButtonText);
const std::string HammerTarget(TutorialHint::HammerTargetText);

INSTANTIATE_TEST_SUITE_P(
    Boosters, AcceptanceBoosterLesson,
    ::testing::Values(
        // Cancelling the hammer goes back a step; breaking the block ends the lesson.
        LessonCase{
            "hammer",
            BoosterMode::Hammer,
            BlockedSnake(60),
            {3, 2},
            "0.5 press HammerButton\n0.8 press HammerButton\n1.1 press HammerButton\n1.4 tap cell 3 2\n",
            {{HammerButton, "ui"}, {HammerTarget, "tap"}, {HammerButton, "ui"}, {HammerTarget, "tap"}}},
        LessonCase{"remove",
                   BoosterMode::RemoveArrow,
                   TimedLevel(5, 5, 60, {MakeSnake({{0, 2}, {1, 2}}), MakeSnake({{4, 2}, {3, 2}})}),
                   {1, 2},
                   "0.5 press RemoveArrowButton\n1.0 tap cell 1 2\n",
                   {{std::string(TutorialHint::RemoveButtonText), "ui"},
                    {std::string(TutorialHint::RemoveTargetText), "tap"}}},
        LessonCase{"freeze",
                   BoosterMode::Freeze,
                   BlockedSnake(60),
                   {0, 0},
                   "0.5 press FreezeButton\n",
                   {{std::string(TutorialHint::FreezeButtonText), "ui"},
                    {std::string(TutorialHint::FrozenText), "none"}}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace wr

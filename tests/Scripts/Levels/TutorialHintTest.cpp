// Authored tutorials: the first step, the hand stopping at the first move, and the second step after a
// number of snakes have left.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TutorialFixture.h"

namespace wr {
namespace {

using ::testing::ElementsAre;

// One authored tutorial and the second step expected from it. The afterSnakes value is what the
// level stores, while snakesBeforeIt is the number of snakes that really have to leave.
struct SecondStepCase {
    const char* name;
    bool firstHand;
    std::string secondText;
    bool secondHand;
    int afterSnakes;
    int snakesBeforeIt;  // snakes that leave before the second step shows
    ShownStep second;
};

// Takes its parameter through WithParamInterface because the fixture already brings the test base
// class, which TestWithParam would add a second time.
class SecondStepTest : public TutorialFixture, public ::testing::WithParamInterface<SecondStepCase> {
protected:
    void SnakeLeaves() {
        GameEvents::RaiseSnakeLeft(snake);
        engine.RunSeconds(0.8f);  // the second step waits 0.7 seconds
    }
    // One object stands for every snake that leaves, as the test merely raises the event again
    // with it.
    SceneObject& snake = SceneObject::Create("Snake 1");
};

TEST_P(SecondStepTest, FollowsTheRightSnake) {
    const SecondStepCase& c = GetParam();
    LevelData level = MakeLevel(6, 6);
    level.tutorialText = "First";
    level.showTutorialHand = c.firstHand;
    level.handFrom = {1, 1};
    level.handTo = {3, 1};
    level.tutorialText2 = c.secondText;
    level.showSecondHand = c.secondHand;
    level.handFrom2 = {2, 2};
    level.handTo2 = {2, 4};
    level.secondStepAfterSnakes = c.afterSnakes;
    BuildTaught(level);
    ASSERT_THAT(shown, ElementsAre(ShownStep{"First", c.firstHand ? "drag" : "none"}));

    // Starts at 1 to stop one snake short: with 3 needed, two leave here and the hint must still
    // show the first step.
    for (int i = 1; i < c.snakesBeforeIt; ++i)
        SnakeLeaves();
    EXPECT_EQ(shown.size(), 1u);
    SnakeLeaves();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], c.second);
    // A second step without text must still remove the first one, otherwise the old instruction
    // would stay beside the new hand.
    if (c.second.text.empty()) {
        EXPECT_EQ(label->Object().LocalScale().x, 0);  // the first text shrank away
    }
}

// A stored 0 behaves like 1. The fourth case asks for a second hand but gets none, because the
// first step had none either. Tests are named by index, since the descriptions contain spaces and
// commas that a test name may not have.
INSTANTIATE_TEST_SUITE_P(
    Steps, SecondStepTest,
    ::testing::Values(
        SecondStepCase{"after 0 means after the first", true, "Second", true, 0, 1, {"Second", "drag"}},
        SecondStepCase{"after 1", true, "Second", false, 1, 1, {"Second", "none"}},
        SecondStepCase{"after 3", true, "Second", true, 3, 3, {"Second", "drag"}},
        SecondStepCase{"no first hand, no second hand", false, "Second", true, 1, 1, {"Second", "none"}},
        SecondStepCase{"only a second hand", true, "", true, 1, 1, {"", "drag"}}),
    [](const auto& caseInfo) { return "Case" + std::to_string(caseInfo.index); });

TEST_F(TutorialFixture, TheHandStopsAtTheFirstMoveAndTheTextAtTheFirstSnake) {
    LevelData level = MakeLevel(6, 6);
    level.tutorialText = "Drag me";
    level.showTutorialHand = true;
    level.handTo = {0, 3};
    BuildTaught(level);
    engine.RunSeconds(1.2f);
    // The hand must be visible first, or the check for alpha 0 below would pass without anything
    // having stopped.
    ASSERT_GT(hand->color.a, 0.9f);

    GameEvents::RaiseBlockMoved();
    engine.RunSeconds(0.3f);
    EXPECT_EQ(hand->color.a, 0);
    // A move ends only the hand; the text stays at full size until a snake leaves.
    EXPECT_EQ(label->Object().LocalScale().x, 1);

    GameEvents::RaiseSnakeLeft(SceneObject::Create("Snake 1"));
    engine.RunSeconds(0.3f);
    EXPECT_EQ(label->Object().LocalScale().x, 0);
}

TEST_F(TutorialFixture, TheTextStepsAsideWhileACardCoversTheBoard) {
    LevelData level = MakeLevel(6, 6);
    level.tutorialText = "Drag me";
    BuildTaught(level);
    engine.RunSeconds(1);
    EXPECT_TRUE(label->IsActiveAndEnabled());

    GameEvents::SetPaused(true);
    engine.Step();
    EXPECT_FALSE(label->IsActiveAndEnabled());
    GameEvents::SetPaused(false);
    // The label follows the pause state on the next frame, so each change needs a step before it
    // is checked.
    engine.Step();
    EXPECT_TRUE(label->IsActiveAndEnabled());

    // A failed level hides the text without any pause being set.
    GameEvents::RaiseLevelFailed(FailReason::TimeUp);
    engine.Step();
    EXPECT_FALSE(label->IsActiveAndEnabled());
}

TEST_F(TutorialFixture, NoSecondStepOnceTheLevelIsOver) {
    LevelData level = MakeLevel(6, 6);
    level.tutorialText = "First";
    level.tutorialText2 = "Second";
    BuildTaught(level);
    GameEvents::RaiseSnakeLeft(SceneObject::Create("Snake 1"));
    // The level ends while the second step is still waiting its 0.7 seconds. Running a full second
    // passes that moment and shows that the step was dropped, not just late.
    GameEvents::RaiseLevelCompleted(3);
    engine.RunSeconds(1);
    EXPECT_EQ(shown.size(), 1u);
}

}  // namespace
}  // namespace wr

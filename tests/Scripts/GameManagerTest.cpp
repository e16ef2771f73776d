/*
 * Drives the level's controller through an engine stepped by hand and checks what it announces.
 * Tests raise events or call the controller, run frames, then compare two records filled by
 * subscriptions: the clock readings in shown and the outcome events in journal, whose order
 * matters because "over" must come before the result. The later fixtures add a board with a saved
 * level, or two registered scenes, to test progress and scene changes. Events, clock scale and the
 * controller's instance are reached through static calls, so tests share them with the controller
 * without passing them in.
 */
#include "GameManager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GameEvents.h"
#include "LevelBoard.h"
#include "LevelData.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "storage/Preferences.h"

namespace wr {
namespace {

// Frames of 1/16 second add up exactly in binary, so clock readings in these tests are exact.
constexpr float ExactFrame = 1.0f / 16;

class GameManagerTest : public ::testing::Test {
protected:
    // Subscribing happens before a controller exists, so its very first clock reading is recorded
    // too.
    GameManagerTest() {
        subscriptions.emplace_back(GameEvents::TimerChanged(), [this](int seconds, bool warning) {
            shown.emplace_back(seconds, warning);
        });
        subscriptions.emplace_back(GameEvents::LevelOver(), [this] { journal.push_back("over"); });
        subscriptions.emplace_back(GameEvents::LevelCompleted(), [this](int stars) {
            journal.push_back("completed " + std::to_string(stars));
        });
        subscriptions.emplace_back(GameEvents::LevelFailed(), [this](FailReason reason) {
            journal.push_back("failed " + std::string(ToName(reason)));
        });
    }
    GameManager& MakeController(float timeLimit) {
        return SceneObject::Create("GameManager").AddComponent<GameManager>([=](GameManager& manager) {
            manager.timeLimit = timeLimit;
        });
    }
    // The cast drops a part frame: 0.9 s is 14.4 frames, so 14 run, which is 0.875 s. Use
    // multiples of 1/16 where the exact time matters.
    void RunExactSeconds(float seconds) {
        engine.RunFrames(static_cast<int>(seconds / ExactFrame), ExactFrame);
    }

    LogCapture log;  // the haptics' missing-vibrator notice stays out of the output
    Engine engine;
    // Declared after engine and so destroyed before it: an event raised while the engine shuts
    // down no longer reaches handlers that write to shown and journal.
    std::vector<Subscription> subscriptions;
    std::vector<std::pair<int, bool>> shown;
    std::vector<std::string> journal;
};

TEST_F(GameManagerTest, ClockRunsDownTo0AndFailsExactlyAtTheLimit) {
    auto& manager = MakeController(60);
    engine.Step(ExactFrame);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), std::make_pair(60, false));
    // With the opening step this makes 17 frames: 1.0625 s gone and 58.9375 left, shown as 59
    // because the countdown rounds up.
    RunExactSeconds(1);
    EXPECT_EQ(shown.back(), std::make_pair(59, false));

    // The 70 s bound ends the loop if no failure comes. Checking the elapsed time before the step
    // proves that the failure arrives in the very frame that reaches 60.
    while (journal.empty() && Time::Seconds() < 70) {
        EXPECT_LT(manager.TimeElapsed(), 60);
        engine.Step(ExactFrame);
    }
    EXPECT_EQ(manager.TimeElapsed(), 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"over", "failed TimeUp"}));
    ASSERT_EQ(shown.size(), 61u);  // every second from 60 down to 0, once
    for (int left = 60; const auto& [second, urgent] : shown) {
        EXPECT_EQ(second, left);
        EXPECT_EQ(urgent, left <= 10) << left;
        --left;
    }
}

TEST_F(GameManagerTest, WithoutALimitTheClockCountsUpAndNeverFails) {
    auto& manager = MakeController(0);
    RunExactSeconds(100);
    ASSERT_GE(shown.size(), 4u);
    for (int elapsed = 0; const auto& [second, urgent] : shown) {
        EXPECT_EQ(second, elapsed++);
        EXPECT_FALSE(urgent) << second;
    }
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(manager.StarsEarned(), 3);
}

TEST_F(GameManagerTest, ALimitBeyondADayShowsADayNotAnOverflow) {
    // 3e9 is above 2147483647, the largest 32-bit int, and converting such a float is undefined in
    // C++, so the limit has to be capped before it becomes a reading.
    MakeController(3e9f);
    engine.Step(ExactFrame);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), std::make_pair(static_cast<int>(LevelData::MaxTimeLimit), false));
}

struct StarsCase {
    float elapsed;
    float limit;
    int stars;
};

class StarsFor : public testing::TestWithParam<StarsCase> {};

TEST_P(StarsFor, FollowTheShareOfTimeLeft) {
    EXPECT_EQ(GameManager::StarsFor(GetParam().elapsed, GetParam().limit), GetParam().stars);
}

// Half the time left earns 3 and exactly a quarter still earns 2; 45.1 leaves 14.9 of 60, under a
// quarter, so 1. A limit of 0 gives 3 however long the level took.
INSTANTIATE_TEST_SUITE_P(Cases, StarsFor,
                         testing::Values(StarsCase{30.0f, 60, 3}, StarsCase{45.0f, 60, 2},
                                         StarsCase{45.1f, 60, 1}, StarsCase{59.9f, 60, 1},
                                         StarsCase{500, 0, 3}));

class ClearedBoard : public GameManagerTest, public testing::WithParamInterface<std::pair<float, int>> {};

TEST_P(ClearedBoard, CompletesAfterTheDelayWithTheStarsOfTheClockAtTheClear) {
    auto [clearedAt, stars] = GetParam();
    MakeController(60);
    engine.Step(ExactFrame);
    RunExactSeconds(clearedAt);
    GameEvents::RaiseBoardCleared();
    // 14 frames, 0.875 s, must still be silent; the 3 frames of the next run bring it to 1.0625 s,
    // by when the result must be out.
    RunExactSeconds(0.9f);
    EXPECT_TRUE(journal.empty());
    RunExactSeconds(0.2f);
    EXPECT_EQ(journal, (std::vector<std::string>{"over", "completed " + std::to_string(stars)}));
}

// The test's opening step adds the frame subtracted here, so the clears fall at exactly 30, 45 and
// 45.0625 s. Stars counted when the result comes out, about a second later, would be too few in
// the first two cases.
INSTANTIATE_TEST_SUITE_P(Clock, ClearedBoard,
                         testing::Values(std::pair{30.0f - ExactFrame, 3}, std::pair{45.0f - ExactFrame, 2},
                                         std::pair{45.0f, 1}));

TEST_F(GameManagerTest, BoardClearedJustBeforeTheLimitCompletesAndNeverFails) {
    MakeController(60);
    RunExactSeconds(59.5f);
    GameEvents::RaiseBoardCleared();
    // A repeated clear must not bring a second result. The limit would pass half a second later,
    // before the completion delay ends, and must not fail the level.
    GameEvents::RaiseBoardCleared();
    RunExactSeconds(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"over", "completed 1"}));
}

TEST_F(GameManagerTest, FreezeHoldsTheClockWithoutAddingUp) {
    auto& manager = MakeController(60);
    std::vector<bool> frozen;
    subscriptions.emplace_back(GameEvents::TimerFrozenChanged(), [&](bool f) { frozen.push_back(f); });
    RunExactSeconds(55);
    GameEvents::RequestFreeze(10);
    RunExactSeconds(6);
    // The second request restarts the freeze without announcing it again, so frozen holds one true
    // and one false. The clock stands still for 16 s in all and resumes from 55.
    GameEvents::RequestFreeze(10);  // 4 seconds were left: now 10, not 14
    EXPECT_TRUE(manager.IsTimerFrozen());
    RunExactSeconds(10);
    EXPECT_FALSE(manager.IsTimerFrozen());
    EXPECT_EQ(frozen, (std::vector<bool>{true, false}));
    EXPECT_EQ(manager.TimeElapsed(), 55);
    EXPECT_TRUE(journal.empty());
    RunExactSeconds(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"over", "failed TimeUp"}));
}

TEST_F(GameManagerTest, PauseStopsTheClockAndTheCompletionDelay) {
    auto& manager = MakeController(60);
    RunExactSeconds(2);
    Time::SetScale(0);
    RunExactSeconds(3);
    EXPECT_EQ(manager.TimeElapsed(), 2);
    GameEvents::RaiseBoardCleared();
    RunExactSeconds(3);
    EXPECT_TRUE(journal.empty());
    Time::SetScale(1);
    // The delay counts scaled time, so it only starts to run here, although the board was cleared
    // 3 s of frames earlier.
    RunExactSeconds(1.5f);
    EXPECT_EQ(journal, (std::vector<std::string>{"over", "completed 3"}));
}

TEST_F(GameManagerTest, ASecondControllerRemovesItself) {
    auto& first = MakeController(60);
    // Held weakly because the step below destroys this controller; a plain reference would dangle.
    WeakRef<GameManager> second(&MakeController(30));
    engine.Step();
    EXPECT_EQ(GameManager::Instance(), &first);
    EXPECT_FALSE(second);
    GameEvents::RequestFreeze(5);
    EXPECT_TRUE(first.IsTimerFrozen());
}

// With a board on the saved level 7.
class GameManagerOnBoardTest : public GameManagerTest {
protected:
    GameManagerOnBoardTest() {
        LevelBoard::SetSavedLevel(7);
        LevelData level;
        level.width = 3;
        level.height = 3;
        level.timeLimit = 60;
        SceneObject::Create("Board").AddComponent<LevelBoard>([&](LevelBoard& board) {
            board.levelsFolder = "NoSuchLevels";
            board.levelOverride = level;
        });
        // The board has to exist first: the controller takes its limit while being added, before
        // any step. 90 differs from the level's 60, so a limit that was not taken over would show.
        manager = &MakeController(90);
    }
    GameManager* manager = nullptr;
};

TEST_F(GameManagerOnBoardTest, TakesTheLevelsLimitAndNumber) {
    EXPECT_EQ(manager->timeLimit, 60);
    EXPECT_EQ(manager->LevelNumber(), 7);
    EXPECT_TRUE(GameEvents::HasTimeLimit());
}

TEST_F(GameManagerOnBoardTest, CompletionSavesTheNextLevelBeforeTheResult) {
    // Checked inside the handler, since looking after the run could not tell whether the save came
    // before the event.
    subscriptions.emplace_back(GameEvents::LevelCompleted(),
                               [](int) { EXPECT_EQ(LevelBoard::SavedLevel(), 8); });
    GameEvents::RaiseBoardCleared();
    RunExactSeconds(2);
    EXPECT_EQ(journal.back(), "completed 3");
}

TEST_F(GameManagerOnBoardTest, FailureKeepsTheSavedLevel) {
    RunExactSeconds(61);
    EXPECT_EQ(journal.back(), "failed TimeUp");
    EXPECT_EQ(LevelBoard::SavedLevel(), 7);
}

TEST_F(GameManagerOnBoardTest, SkipCountsTheLevelAsDoneWithoutAResult) {
    manager->SkipLevel();
    EXPECT_EQ(LevelBoard::SavedLevel(), 8);
    EXPECT_TRUE(journal.empty());
}

// The level scene (1) holds a controller; the menu (0) holds none.
class GameManagerSceneTest : public GameManagerTest {
protected:
    GameManagerSceneTest() {
        engine.RegisterScene(0, "MainMenu", [] {});
        // Runs again on a reload, which is what gives a retry its new controller and clock.
        engine.RegisterScene(1, "Level", [this] { MakeController(60); });
        engine.LoadScene(1);
    }
};

TEST_F(GameManagerSceneTest, RetryReloadsTheLevelSceneWithAFreshController) {
    WeakRef<GameManager> old(GameManager::Instance());
    RunExactSeconds(3);
    old->RetryLevel();
    engine.Step(ExactFrame);
    EXPECT_FALSE(old);
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(engine.ActiveSceneIndex(), 1);
    EXPECT_LT(GameManager::Instance()->TimeElapsed(), 1);
}

TEST_F(GameManagerSceneTest, HomeLoadsTheMainMenu) {
    GameManager::Instance()->LoadMainMenu();
    engine.Step();
    EXPECT_EQ(engine.ActiveSceneIndex(), 0);
    EXPECT_EQ(GameManager::Instance(), nullptr);
}

TEST_F(GameManagerSceneTest, SkipWithoutABoardOnlyReloads) {
    // With no board there is no level to count as done, so the skip leaves only the scene reload.
    GameManager::Instance()->SkipLevel();
    engine.Step();
    EXPECT_EQ(engine.ActiveSceneIndex(), 1);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace wr

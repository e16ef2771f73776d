/*
 * Subscribes recorders to the static event hub and compares the journal they fill, so a test
 * checks which events fired and in what order. The fixture begins a time-limited level before each
 * test, which gives every test the same starting flags. The hub's state is shared and static, so a
 * test that left out that start would depend on what ran before it.
 */
#include "GameEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Engine.h"

namespace wr {
namespace {

class GameEventsTest : public ::testing::Test {
protected:
    void SetUp() override { GameEvents::BeginLevel(true); }
    // The lambda takes any arguments and drops them, so one recorder fits LevelOver, which passes
    // none, and LevelCompleted, which passes the stars.
    void Record(auto& event, std::string name) {
        subscriptions.emplace_back(event, [this, name](auto&&...) { journal.push_back(name); });
    }
    Engine engine;
    std::vector<std::string> journal;
    std::vector<Subscription> subscriptions;
};

TEST_F(GameEventsTest, OnlyTheFirstEndCountsAndLevelOverComesFirst) {
    Record(GameEvents::LevelOver(), "over");
    Record(GameEvents::LevelCompleted(), "completed");
    Record(GameEvents::LevelFailed(), "failed");
    // Reads the flag inside the callback: "flag set" shows that the flag changes before LevelOver
    // is raised, so a listener can rely on it.
    subscriptions.emplace_back(GameEvents::LevelOver(), [this] {
        journal.push_back(GameEvents::IsLevelOver() ? "flag set" : "flag not set");
    });
    GameEvents::RaiseLevelCompleted(3);
    GameEvents::RaiseLevelFailed(FailReason::TimeUp);
    GameEvents::RaiseLevelCompleted(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"over", "flag set", "completed"}));
    EXPECT_TRUE(GameEvents::InputBlocked());
}

TEST_F(GameEventsTest, SettersRaiseOnlyOnARealChangeAfterTheFlagHoldsIt) {
    std::vector<bool> frozen;
    subscriptions.emplace_back(GameEvents::TimerFrozenChanged(), [&](bool f) {
        frozen.push_back(f);
        EXPECT_EQ(GameEvents::IsTimerFrozen(), f);
    });
    Record(GameEvents::BoosterChanged(), "booster");
    Record(GameEvents::PausedChanged(), "paused");
    GameEvents::SetTimerFrozen(true);
    GameEvents::SetTimerFrozen(true);
    // BeginLevel already left the booster at None, so this sets the same value and must raise
    // nothing.
    GameEvents::SetActiveBooster(BoosterMode::None);
    GameEvents::SetPaused(true);
    GameEvents::SetPaused(true);
    EXPECT_EQ(frozen, std::vector<bool>{true});
    EXPECT_EQ(journal, std::vector<std::string>{"paused"});
    EXPECT_TRUE(GameEvents::InputBlocked());
}

TEST_F(GameEventsTest, BeginLevelResetsEveryFlagSilently) {
    GameEvents::SetPaused(true);
    GameEvents::SetTimerFrozen(true);
    GameEvents::SetActiveBooster(BoosterMode::Hammer);
    GameEvents::RaiseLevelFailed(FailReason::TimeUp);
    // Subscribes after the setters have run, so the journal could hold only what BeginLevel itself
    // raises.
    Record(GameEvents::PausedChanged(), "paused");
    Record(GameEvents::BoosterChanged(), "booster");
    GameEvents::BeginLevel(false);
    EXPECT_FALSE(GameEvents::IsLevelOver() || GameEvents::IsPaused() || GameEvents::IsTimerFrozen() ||
                 GameEvents::HasTimeLimit() || GameEvents::InputBlocked());
    EXPECT_EQ(GameEvents::ActiveBooster(), BoosterMode::None);
    EXPECT_TRUE(journal.empty());
}

TEST_F(GameEventsTest, TapInterceptorSlotIsClearedOnlyByItsOwner) {
    SceneObject& block = SceneObject::Create("Block");
    EXPECT_FALSE(GameEvents::InterceptTap(block)) << "an empty slot takes nothing";
    int first = GameEvents::SetTapInterceptor([](SceneObject&) { return true; });
    // Replaces the first interceptor. The block is named "Block", so this one declines it where
    // the first would have taken it; the false result below shows which one is in use.
    int second = GameEvents::SetTapInterceptor([](SceneObject& o) { return o.Name() == "Snake"; });
    GameEvents::ClearTapInterceptor(first);
    EXPECT_TRUE(GameEvents::HasTapInterceptor()) << "a stale owner cannot clear a newer interceptor";
    EXPECT_FALSE(GameEvents::InterceptTap(block));
    GameEvents::ClearTapInterceptor(second);
    EXPECT_FALSE(GameEvents::HasTapInterceptor());
}

}  // namespace
}  // namespace wr

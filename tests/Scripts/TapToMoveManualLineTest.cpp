/*
 * Runs whole snakes through a real engine and checks when they launch, how they glide and how they
 * leave the board. The fixture subscribes to the game's events before a test makes its snakes, so
 * the journal and the launch lists record every departure in order. A test lays out snakes and
 * blocks, steps the engine until a launch or for a set time, then reads the journal, the snake's
 * points or the shared waiting count and exit paths. A snake's last point is its head, and a glide
 * covers 10 units per second, a sixth of a unit per frame.
 */
#include "TapToMoveManualLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GameEvents.h"
#include "Haptics.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Time.h"
#include "physics/PhysicsWorld.h"
#include "render/LineRenderer.h"
#include "support/TapToMoveManualLineTestKit.h"

namespace wr {
namespace {

using testkit::MakeBlockCell;
using testkit::MakeSnake;

class SnakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        subscriptions.emplace_back(GameEvents::SnakeLeft(), [this](SceneObject& snake) {
            journal.push_back("left " + snake.Name());
            launchTimes.push_back(Time::Seconds());
            launchFrames.push_back(Time::Frame());
        });
        subscriptions.emplace_back(GameEvents::BoardCleared(), [this] { journal.push_back("cleared"); });
    }
    /// Steps until the snake launches (or the time runs out); the launch time, if any.
    std::optional<float> RunUntilLaunched(const TapToMoveManualLine& snake, float seconds) {
        // Held weakly because a step may destroy the snake; one that is gone by then counts as
        // launched.
        WeakRef<const TapToMoveManualLine> ref(&snake);
        for (double t = 0; t < seconds; t += Engine::DefaultFrameSeconds) {
            engine.Step();
            if (!ref || ref->IsMoving())
                return Time::Seconds();
        }
        return std::nullopt;
    }

    LogCapture log;  // keeps the haptics' missing-vibrator notice out of the output
    Engine engine;
    // Declared after the engine, so these handles are destroyed before it.
    std::vector<Subscription> subscriptions;
    std::vector<std::string> journal;
    std::vector<float> launchTimes;
    std::vector<long> launchFrames;
};

// The parameter is the random seed, which must be set before the snake is made.
class ClearSnakeLaunch : public SnakeTest, public testing::WithParamInterface<int> {};

TEST_P(ClearSnakeLaunch, ComesAtTheFirstPathTestAfterTheQuietTime) {
    Random::Seed(static_cast<std::uint64_t>(GetParam()));
    auto& snake = MakeSnake({{0, 0}, {2, 0}});
    engine.Step();
    float firstFrame = Time::Seconds();
    auto launched = RunUntilLaunched(snake, 2);
    ASSERT_TRUE(launched);
    // 0.6 s of quiet, then up to 0.1 s until the next path test; the extra frame allows for the
    // launch being seen in whole frames.
    EXPECT_GE(*launched - firstFrame, 0.6f);
    EXPECT_LE(*launched - firstFrame, 0.7f + Engine::DefaultFrameSeconds);
}

INSTANTIATE_TEST_SUITE_P(Phases, ClearSnakeLaunch, testing::Values(1, 2, 3, 4, 5));

// All three ways are clear, so just the shared gap keeps the launches apart; the 1e-4 absorbs
// float rounding in the subtraction.
TEST_F(SnakeTest, ClearSnakesLaunchOneAfterAnotherAtLeastTheGapApart) {
    MakeSnake({{0, 0}, {2, 0}}, "Snake 1");
    MakeSnake({{0, 2}, {2, 2}}, "Snake 2");
    MakeSnake({{0, 4}, {2, 4}}, "Snake 3");
    engine.RunSeconds(3);
    ASSERT_EQ(launchTimes.size(), 3u);
    for (std::size_t i = 1; i < launchTimes.size(); ++i) {
        EXPECT_GE(launchTimes[i] - launchTimes[i - 1], 0.3f - 1e-4f);
        EXPECT_NE(launchFrames[i], launchFrames[i - 1]);
    }
    EXPECT_EQ(journal.back(), "cleared");
}

TEST_F(SnakeTest, LastSnakeRaisesSnakeLeftThenBoardClearedInItsLaunchFrame) {
    auto& snake = MakeSnake({{0, 0}, {2, 0}}, "Snake 1");
    subscriptions.emplace_back(GameEvents::BoardCleared(), [&] {
        // The fixture's SnakeLeft handler fills launchFrames, so this also relies on SnakeLeft
        // having been raised before BoardCleared.
        EXPECT_EQ(launchFrames.back(), Time::Frame());
        EXPECT_EQ(TapToMoveManualLine::WaitingCount(), 0);
    });
    ASSERT_TRUE(RunUntilLaunched(snake, 2));
    EXPECT_EQ(journal, (std::vector<std::string>{"left Snake 1", "cleared"}));
}

// The heads stand at x = 2 and x = 3 and point at each other, so neither way is ever free. The one
// tap must give one Selection haptic and leave both snakes waiting.
TEST_F(SnakeTest, FaceToFaceSnakesWaitAndATapOnlyGivesFeedback) {
    auto& left = MakeSnake({{0, 0}, {2, 0}});
    MakeSnake({{5, 0}, {3, 0}});
    std::vector<HapticType> haptics;
    subscriptions.emplace_back(Haptics::Played(), [&](HapticType type) { haptics.push_back(type); });
    engine.RunSeconds(1);
    left.OnPointerDown({});
    engine.RunSeconds(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(haptics, std::vector<HapticType>{HapticType::Selection});
    EXPECT_EQ(TapToMoveManualLine::WaitingCount(), 2);
}

TEST_F(SnakeTest, TapIsIgnoredWhileTheBoosterBarTakesIt) {
    auto& snake = MakeSnake({{0, 0}, {2, 0}});
    // The block keeps the snake from launching, so the tap reaches a waiting snake.
    MakeBlockCell({4, 0});
    int intercepted = 0;
    int token = GameEvents::SetTapInterceptor([&](SceneObject&) {
        ++intercepted;
        return true;
    });
    std::vector<HapticType> haptics;
    subscriptions.emplace_back(Haptics::Played(), [&](HapticType type) { haptics.push_back(type); });
    engine.Step();
    snake.OnPointerDown({});
    // Cleared before the test ends, since the interceptor refers to a local counter.
    GameEvents::ClearTapInterceptor(token);
    EXPECT_EQ(intercepted, 1);
    EXPECT_TRUE(haptics.empty());
}

TEST_F(SnakeTest, SnakeBehindABlockLaunchesOnceTheBlockIsMovedOffItsLine) {
    auto& snake = MakeSnake({{0, 0}, {2, 0}});
    SceneObject& block = MakeBlockCell({6, 0});
    EXPECT_FALSE(RunUntilLaunched(snake, 2));
    block.SetPosition({6, 1});
    // Carries the new position into the physics world at once, so the next path test sees the line
    // free.
    engine.Service<PhysicsWorld>().SyncTransforms();
    float moved = Time::Seconds();
    auto launched = RunUntilLaunched(snake, 1);
    ASSERT_TRUE(launched);
    // The quiet time ran out while the block stood there, so what remains is the wait for the next
    // path test, at most 0.1 s and a frame.
    EXPECT_LE(*launched - moved, 0.1f + Engine::DefaultFrameSeconds);
}

TEST_F(SnakeTest, NeighbouringRowDoesNotBlockTheWay) {
    auto& snake = MakeSnake({{0, 0}, {2, 0}});
    MakeBlockCell({5, 1});
    MakeSnake({{3, -1}, {3, -3}});  // points down, away from the board's other pieces
    EXPECT_TRUE(RunUntilLaunched(snake, 2));
}

TEST_F(SnakeTest, NoLaunchAfterTheLevelIsOver) {
    auto& snake = MakeSnake({{0, 0}, {2, 0}});
    // Raised before the first frame; the way is clear, so without it the snake would launch within
    // about 0.7 s.
    GameEvents::RaiseLevelCompleted(3);
    EXPECT_FALSE(RunUntilLaunched(snake, 2));
}

TEST_F(SnakeTest, StraightSnakeKeepsItsLengthAndMovesASixthPerFrame) {
    auto& snake = MakeSnake({{0, 0}, {2, 0}});
    ASSERT_TRUE(RunUntilLaunched(snake, 2));
    float head = snake.CurrentPoints().back().x;
    // The launch frame already glides, so the head is a sixth past its starting x of 2.
    EXPECT_NEAR(head, 2 + 1.0f / 6, 1e-4f);
    engine.RunFrames(10);
    ASSERT_EQ(snake.CurrentPoints().size(), 2u);
    EXPECT_NEAR(snake.CurrentPoints().back().x - head, 10.0f / 6, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(snake.CurrentPoints()[0], snake.CurrentPoints()[1]), 2, 1e-3f);
}

TEST_F(SnakeTest, LShapedSnakeFollowsItsCornerAndDropsIt) {
    // Up from (0, 0) to (0, 2), then right to (2, 2): the body is 4 long.
    auto& snake = MakeSnake({{0, 0}, {0, 2}, {2, 2}});
    // The launch frame counts as the first step: 1 + 5 frames make 1 unit, and 12 more make 3. The
    // tail, point 0, climbs 2 units to the corner and then goes 1 to the right, ending at (1, 2)
    // with the corner point dropped.
    ASSERT_TRUE(RunUntilLaunched(snake, 2));
    engine.RunFrames(5);  // 1 unit in: the tail is halfway up
    ASSERT_EQ(snake.CurrentPoints().size(), 3u);
    EXPECT_NEAR(snake.CurrentPoints()[0].y, 1, 1e-3f);
    engine.RunFrames(12);  // 3 units in: past the corner
    ASSERT_EQ(snake.CurrentPoints().size(), 2u);
    EXPECT_NEAR(snake.CurrentPoints()[0].x, 1, 1e-3f);
    EXPECT_NEAR(snake.CurrentPoints()[0].y, 2, 1e-3f);
}

TEST_F(SnakeTest, SnakeIsDestroyedInTheFrameItReachesItsDestroyDistance) {
    auto& snake = MakeSnake({{0, 0}, {2, 0}});
    snake.destroyDistance = 1;  // six frames at 10 units per second
    WeakRef<TapToMoveManualLine> ref(&snake);
    ASSERT_TRUE(RunUntilLaunched(snake, 2));  // the launch frame glides too
    // With the launch frame that makes five steps, 5/6 of a unit; the sixth reaches 1 and must
    // destroy the snake in that same frame.
    engine.RunFrames(4);
    ASSERT_TRUE(ref);
    EXPECT_LT(ref->TotalDistanceMoved(), 1);
    engine.Step();
    EXPECT_FALSE(ref);
}

TEST_F(SnakeTest, RemovingAWaitingSnakeFreesItsCellsAtOnceAndDropsItAfterTheShrink) {
    auto& left = MakeSnake({{0, 0}, {2, 0}}, "Snake 1");
    MakeSnake({{5, 0}, {3, 0}}, "Snake 2");
    engine.Step();
    ASSERT_TRUE(left.CanRemove());
    std::array<Collider*, 4> found{};
    ASSERT_EQ(engine.Service<PhysicsWorld>().OverlapPoint({1, 0}, {}, found), 1);

    WeakRef<TapToMoveManualLine> ref(&left);
    left.Remove();
    // The second call must change nothing: the journal below holds a single departure.
    left.Remove();
    EXPECT_TRUE(left.IsRemoved());
    EXPECT_FALSE(left.CanRemove());
    EXPECT_EQ(engine.Service<PhysicsWorld>().OverlapPoint({1, 0}, {}, found), 0);
    // Read before more time runs, because Snake 2's way is now free and it may leave as well.
    EXPECT_EQ(journal, std::vector<std::string>{"left Snake 1"});

    // The object outlives its colliders while it shrinks: still there after 0.25 s, gone by 0.35
    // s.
    engine.RunSeconds(0.25f);
    EXPECT_TRUE(ref);
    engine.RunSeconds(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(SnakeTest, RemovingTheLastWaitingSnakeClearsTheBoard) {
    auto& snake = MakeSnake({{0, 0}, {2, 0}}, "Snake 1");
    // Holds the snake back so that Remove, not a launch, raises both events; the block still
    // standing does not stop the board from counting as cleared.
    MakeBlockCell({4, 0});
    engine.Step();
    snake.Remove();
    EXPECT_EQ(journal, (std::vector<std::string>{"left Snake 1", "cleared"}));
}

TEST_F(SnakeTest, GlidingSnakeCannotBeRemoved) {
    auto& snake = MakeSnake({{0, 0}, {2, 0}}, "Snake 1");
    ASSERT_TRUE(RunUntilLaunched(snake, 2));
    EXPECT_FALSE(snake.CanRemove());
    snake.Remove();
    EXPECT_FALSE(snake.IsRemoved());
    // Both entries come from the launch; the refused Remove adds none.
    EXPECT_EQ(journal, (std::vector<std::string>{"left Snake 1", "cleared"}));
}

TEST_F(SnakeTest, ExitPathCoversTheLineAheadOfAGlidingSnakeOnly) {
    auto& snake = MakeSnake({{0, 0}, {2, 0}});
    EXPECT_FALSE(TapToMoveManualLine::IsInExitPath({5, 0}, 0.45f));  // still waiting
    ASSERT_TRUE(RunUntilLaunched(snake, 2));
    EXPECT_TRUE(TapToMoveManualLine::IsInExitPath({5, 0}, 0.45f));
    // The second argument widens the snake's own 0.21 half width, so the path reaches 0.66 to
    // either side and a point one row away is outside.
    EXPECT_FALSE(TapToMoveManualLine::IsInExitPath({5, 1}, 0.45f));  // 1 > 0.21 + 0.45
    EXPECT_FALSE(TapToMoveManualLine::IsInExitPath({1, 0}, 0.45f));  // behind the head
}

// A line without a direction must switch itself off and stay out of the waiting count, or the
// board could never clear.
TEST_F(SnakeTest, LineOfOnePointWarnsAndStaysInert) {
    auto& snake = MakeSnake({{0, 0}});
    engine.RunSeconds(1);
    EXPECT_TRUE(log.Contains("at least 2 points"));
    EXPECT_FALSE(snake.IsEnabled());
    EXPECT_EQ(TapToMoveManualLine::WaitingCount(), 0);
}

TEST_F(SnakeTest, SwitchedOffAndOnAGlidingSnakeKeepsGlidingAndARemovedOneStaysOut) {
    auto& gliding = MakeSnake({{0, 0}, {2, 0}}, "Snake 1");
    auto& removed = MakeSnake({{0, 4}, {2, 4}}, "Snake 2");
    MakeSnake({{0, 2}, {2, 2}}, "Snake 3");
    MakeBlockCell({4, 2});
    // The blocks keep Snakes 2 and 3 waiting while Snake 1 launches, so Snake 2 can still be
    // removed.
    MakeBlockCell({4, 4});
    ASSERT_TRUE(RunUntilLaunched(gliding, 2));
    removed.Remove();
    // No frame runs after Remove, so Snake 2 still exists here, and switching it on again must not
    // put it back among the waiting.
    for (TapToMoveManualLine* snake : {&gliding, &removed}) {
        snake->Object().SetActive(false);
        snake->Object().SetActive(true);
    }
    EXPECT_EQ(TapToMoveManualLine::WaitingCount(), 1) << "only Snake 3 still waits";
    EXPECT_TRUE(TapToMoveManualLine::IsInExitPath({8, 0}, 0.45f)) << "Snake 1 still clears its way";
}

TEST_F(SnakeTest, SharedListsEmptyWhenTheSnakesGo) {
    auto& snake = MakeSnake({{0, 0}, {2, 0}});
    MakeSnake({{0, 2}, {2, 2}});
    MakeBlockCell({4, 2});
    ASSERT_TRUE(RunUntilLaunched(snake, 2));
    snake.Object().Destroy();
    // Lets the destruction take effect before the shared lists are read; the blocked second snake
    // is the one left waiting.
    engine.Step();
    EXPECT_EQ(TapToMoveManualLine::WaitingCount(), 1);
    EXPECT_FALSE(TapToMoveManualLine::IsInExitPath({5, 0}, 0.45f));
}

}  // namespace
}  // namespace wr

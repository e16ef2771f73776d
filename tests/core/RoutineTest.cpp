/*
 * Tests coroutines that a component starts and the engine resumes frame by frame. Waiter supplies
 * small routines that leave traces in two members, a step count and the frames on which waits
 * ended, and the tests read these after running a number of frames. The expected numbers rest on
 * the engine's default frame of 1/60 s.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Engine.h"
#include "core/Time.h"

namespace wr {
namespace {

class Waiter : public Component {
public:
    // Filled by the game-time wait and the real-time wait alike, so with both running only the
    // count and the frame tell them apart.
    std::vector<long> resumedFrames;
    int steps = 0;

    Routine WaitGame(float seconds) {
        co_await WaitSeconds{seconds};
        resumedFrames.push_back(Time::Frame());
    }
    Routine WaitReal(float seconds) {
        co_await WaitUnscaledSeconds{seconds};
        resumedFrames.push_back(Time::Frame());
    }
    Routine Counter() {
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    }
    Routine StopSelfAfterOneFrame() {
        co_await NextFrame();
        // Stopping does not cut the body short here: it runs on to the next co_await and is not
        // resumed from there.
        StopAllRoutines();
        co_await NextFrame();
        ++steps;  // never reached
    }
};

class RoutineTest : public ::testing::Test {
protected:
    // The order matters: the object is created in the running engine, and the component is added
    // to the object.
    Engine engine;
    SceneObject& object = SceneObject::Create("Waiter");
    Waiter& waiter = object.AddComponent<Waiter>();
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenOncePerFrame) {
    waiter.StartRoutine(waiter.Counter());
    // The first step happens inside StartRoutine, before any frame; three frames then make 4.
    EXPECT_EQ(waiter.steps, 1);
    engine.RunFrames(3);
    EXPECT_EQ(waiter.steps, 4);
}

TEST_F(RoutineTest, GameTimeWaitResumesOnTheFrameItsTimeIsReached) {
    waiter.StartRoutine(waiter.WaitGame(1.0f));
    // Ten frames more than needed, so a late wake-up would show as a wrong frame number and not as
    // a missing entry.
    engine.RunFrames(70);
    ASSERT_EQ(waiter.resumedFrames.size(), 1u);
    EXPECT_EQ(waiter.resumedFrames[0], 60) << "60 frames of 1/60 s make one second, float drift or not";
}

TEST_F(RoutineTest, TimeScaleZeroHoldsGameWaitsButNotRealOnes) {
    Time::SetScale(0);
    waiter.StartRoutine(waiter.WaitGame(0.5f));
    waiter.StartRoutine(waiter.WaitReal(0.5f));
    engine.RunFrames(60);
    ASSERT_EQ(waiter.resumedFrames.size(), 1u) << "only the real-time wait is over";
    // Half a second is 30 frames. The game wait gained nothing during the 60 frames at scale 0, so
    // it needs 30 more once the scale is 1 again.
    EXPECT_EQ(waiter.resumedFrames[0], 30);
    Time::SetScale(1);
    engine.RunFrames(30);
    EXPECT_EQ(waiter.resumedFrames.size(), 2u);
}

TEST_F(RoutineTest, ZeroWaitStillWaitsAFrame) {
    waiter.StartRoutine(waiter.WaitGame(0));
    EXPECT_TRUE(waiter.resumedFrames.empty());
    engine.Step();
    EXPECT_EQ(waiter.resumedFrames.size(), 1u);
}

struct StopCase {
    const char* name;
    void (*stop)(SceneObject&, Waiter&);
};

class RoutineStopTest : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStopTest, StopsTheRoutineForGood) {
    waiter.StartRoutine(waiter.Counter());
    engine.Step();
    int before = waiter.steps;
    // Two of the ways destroy the component, after which the waiter reference must not be touched.
    // The weak reference tells whether it still lives; if not, the case only shows that the
    // following frames run without the routine.
    WeakRef<Waiter> ref(&waiter);
    GetParam().stop(object, waiter);
    engine.RunFrames(3);
    if (ref) {
        EXPECT_EQ(waiter.steps, before);
        // True for the Deactivate case alone.
        if (!object.ActiveSelf()) {
            object.SetActive(true);
            engine.RunFrames(2);
            EXPECT_EQ(waiter.steps, before) << "reactivation does not restart stopped routines";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RoutineStopTest,
    ::testing::Values(StopCase{"Deactivate", [](SceneObject& o, Waiter&) { o.SetActive(false); }},
                      StopCase{"DestroyComponent", [](SceneObject&, Waiter& w) { w.Destroy(); }},
                      StopCase{"DestroyObject", [](SceneObject& o, Waiter&) { o.Destroy(); }},
                      StopCase{"StopAll", [](SceneObject&, Waiter& w) { w.StopAllRoutines(); }}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(RoutineTest, ARoutineCanStopItselfMidRun) {
    waiter.StartRoutine(waiter.StopSelfAfterOneFrame());
    engine.RunFrames(4);
    // The stop comes on the first frame; the remaining three would have reached the increment had
    // the routine gone on.
    EXPECT_EQ(waiter.steps, 0);
}

TEST_F(RoutineTest, DisablingTheComponentKeepsRoutinesRunning) {
    waiter.StartRoutine(waiter.Counter());
    waiter.SetEnabled(false);
    engine.RunFrames(2);
    // One step at the start and one for each of two frames: disabling, unlike deactivating the
    // object, stops nothing.
    EXPECT_EQ(waiter.steps, 3);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectRunsNothing) {
    object.SetActive(false);
    waiter.StartRoutine(waiter.Counter());
    // Not even the part before the first wait runs.
    EXPECT_EQ(waiter.steps, 0);
}

}  // namespace
}  // namespace wr

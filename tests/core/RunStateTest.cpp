// What a run keeps goes with its engine; outside runs the process's own defaults serve.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/Random.h"

namespace wr {
namespace {

TEST(RunStateTest, AReferenceFromAFinishedRunNeverAnswersForTheNextRunsObjects) {
    WeakRef<SceneObject> old;
    Handle oldHandle;
    {
        Engine first;
        SceneObject& object = SceneObject::Create("Old");
        old = &object;
        oldHandle = object.GetHandle();
    }
    EXPECT_FALSE(old);
    Engine second;
    SceneObject& object = SceneObject::Create("New");
    EXPECT_EQ(object.GetHandle().index, oldHandle.index) << "the slot is taken again";
    // The index matches again, so a handle must carry more than its index for the old reference to
    // stay false.
    EXPECT_FALSE(old) << "but not by the old handle";
}

TEST(RunStateTest, ARunDrawsFromItsOwnGenerator) {
    Random::Seed(42);
    const float first = Random::Value();
    const float second = Random::Value();

    // Replays the sequence up to its first value. The draw after both runs must then give the
    // second, although each run seeds and draws in between.
    Random::Seed(42);
    EXPECT_EQ(Random::Value(), first);
    std::optional<float> drawnInRun;
    for (int run = 0; run < 2; ++run) {
        Engine engine;
        Random::Seed(7);
        const float drawn = Random::Value();
        // The first run has nothing to compare with, so value_or sets its value against itself;
        // the second run is checked against the first.
        EXPECT_EQ(drawn, drawnInRun.value_or(drawn)) << "each run's generator starts afresh";
        drawnInRun = drawn;
    }
    EXPECT_EQ(Random::Value(), second) << "the runs left the sequence outside them alone";
}

TEST(RunStateTest, ASinkAndObserversGoWithTheirRun) {
    LogCapture outside;
    int observed = 0;
    int observedOutside = 0;
    const int outsideObserver = Log::AddObserver([&](const LogEntry&) { ++observedOutside; });
    {
        Engine engine;
        LogCapture inRun;
        // Not removed by hand: it has to go with its engine, or the next run's entry would raise
        // observed to 2.
        Log::AddObserver([&](const LogEntry&) { ++observed; });
        Log::Warning("in the run");
        EXPECT_TRUE(inRun.Contains("in the run"));
    }
    {
        Engine engine;
        Log::Warning("in the next run");
    }
    // An observer added outside runs does not end with an engine, so it is removed before the
    // counter it refers to goes away.
    Log::RemoveObserver(outsideObserver);
    EXPECT_EQ(observed, 1);
    EXPECT_EQ(observedOutside, 2) << "one added outside runs sees every run's entries";
    // The entry from the first run is absent because that run's own capture took it.
    EXPECT_EQ(outside.Warnings(), std::vector<std::string>{"in the next run"})
        << "a run without a sink of its own writes to the sink outside runs";
}

TEST(RunStateTest, ACaptureThatOutlivesItsRunLeavesTheNextOneAlone) {
    LogCapture outside;
    // Held in an optional so that the engine can end before the capture made during its run.
    std::optional<Engine> engine(std::in_place);
    auto capture = std::make_unique<LogCapture>();
    engine.reset();
    Log::Warning("after the run");
    capture.reset();  // its run's log has gone: nothing to restore
    Engine next;
    Log::Warning("in the next run");
    // Both entries reach the outer capture, so the late end of the inner one changed neither the
    // outer sink nor the next run's.
    EXPECT_EQ(outside.Warnings(), (std::vector<std::string>{"after the run", "in the next run"}));
}

}  // namespace
}  // namespace wr

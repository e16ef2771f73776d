/*
 * Checks that removing log observers from inside an observer does not disturb the entry being
 * delivered, both with an engine alive and without one.
 */
#include "core/Log.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/Engine.h"

namespace wr {
namespace {

// Observers that drop themselves (or another) while an entry is written: the rest still hear it.
TEST(LogTest, AnObserverMayRemoveObserversWhileItHearsAnEntry) {
    for (bool inRun : {false, true}) {
        // Left empty in the first pass, so the same steps run once outside any run and once inside
        // one.
        std::optional<Engine> engine;
        if (inRun)
            engine.emplace();
        std::vector<int> heard;
        int second = 0;
        int first = Log::AddObserver([&](const LogEntry&) {
            heard.push_back(1);
            Log::RemoveObserver(first);
            Log::RemoveObserver(second);
        });
        second = Log::AddObserver([&](const LogEntry&) { heard.push_back(2); });
        int third = Log::AddObserver([&](const LogEntry&) { heard.push_back(3); });
        LogCapture quiet;
        Log::Warning("once");
        Log::Warning("twice");
        Log::RemoveObserver(third);
        // The second observer still hears "once" although the first has just removed it; from
        // "twice" on only the third is left.
        EXPECT_EQ(heard, (std::vector<int>{1, 2, 3, 3})) << (inRun ? "in a run" : "outside runs");
    }
}

}  // namespace
}  // namespace wr

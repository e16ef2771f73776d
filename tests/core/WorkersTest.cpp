/*
 * Exercises the thread pool in its four forms: ForEach, which returns when its jobs are done,
 * Paint and Start, which hand back a pending result to collect later, and the static ParallelFor.
 * The jobs write to places of their own, and the tests check afterwards that each place was
 * written exactly once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "core/Workers.h"

namespace wr {
namespace {

class WorkersForEach : public testing::TestWithParam<std::size_t> {};

TEST_P(WorkersForEach, RunsEveryJobOnceAlsoWhenAJobAsksForMore) {
    Workers workers;
    const std::size_t count = GetParam();
    // Atomic counters make a job that wrongly ran twice show as 2 instead of as a data race. Each
    // inner job has its own slot: i = 2, j = 1 counts in slot 7.
    std::vector<std::atomic<int>> runs(count), innerRuns(count * 3);
    workers.ForEach(count, [&](std::size_t i) {
        ++runs[i];
        workers.ForEach(3, [&](std::size_t j) { ++innerRuns[i * 3 + j]; });  // in place on a helper
    });
    for (std::size_t i = 0; i < count; ++i)
        ASSERT_EQ(runs[i], 1) << i;
    for (std::size_t i = 0; i < innerRuns.size(); ++i)
        ASSERT_EQ(innerRuns[i], 1) << i;
}

// Zero jobs must return at once, and 500 are far more than there are likely to be threads.
INSTANTIATE_TEST_SUITE_P(, WorkersForEach, testing::Values(0, 1, 2, 9, 500));

TEST(WorkersTest, PicturesPaintedAheadAreTheirOwnWhenTakenInAnyOrder) {
    Workers workers;
    std::vector<PendingImage> pending;
    // The index is captured by value, since the loop variable has moved on by the time a job runs.
    // It sets both the width and the red channel, so a mixed-up picture is noticed.
    for (int i = 0; i < 40; ++i)
        pending.push_back(workers.Paint([i] {
            return Image(i + 1, 2, Color32{static_cast<std::uint8_t>(i), 0, 0, 255});
        }));
    for (int i = 39; i >= 0; --i) {  // the last ones are likely not begun yet: taking paints them here
        Image picture = pending[static_cast<std::size_t>(i)].Take();
        ASSERT_EQ(picture.width, i + 1);
        // Column i of row 1 is the last pixel of a picture i + 1 wide and 2 high.
        ASSERT_EQ(picture.At(i, 1).r, i);
        // Taking hands the picture over, so each pending image can be taken once.
        EXPECT_FALSE(pending[static_cast<std::size_t>(i)].Valid());
    }
    EXPECT_TRUE(PendingImage().Take().Empty());
}

TEST(WorkersTest, StartedJobsEachRunOnceAndTheirOutputIsSeenWhenDone) {
    Workers workers;
    std::vector<int> outputs(20);  // plain ints: Done must publish each job's writes
    std::vector<PendingJob> jobs;
    // Adding instead of assigning reveals a second run: output 4 would be 10 and not 5.
    for (std::size_t i = 0; i < outputs.size(); ++i)
        jobs.push_back(workers.Start([&outputs, i] { outputs[i] += static_cast<int>(i) + 1; }));
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        // Even jobs are waited for and odd ones polled, so both ways of learning that a job is
        // done must make its write visible.
        if (i % 2 == 0)
            jobs[i].Wait();
        else
            while (!jobs[i].Done())
                std::this_thread::yield();
        EXPECT_EQ(outputs[i], static_cast<int>(i) + 1);
    }
    EXPECT_FALSE(PendingJob().Valid());
    EXPECT_FALSE(PendingJob().Done());
    PendingJob().Wait();  // nothing to wait for
}

TEST(WorkersTest, ParallelForWithoutAnEngineRunsInPlace) {
    // An engine left over from another test would make this one prove nothing about running in
    // place.
    ASSERT_FALSE(Engine::Exists());
    std::vector<int> runs(5);
    Workers::ParallelFor(runs.size(), [&](std::size_t i) { ++runs[i]; });
    EXPECT_EQ(runs, std::vector<int>(5, 1));
}

}  // namespace
}  // namespace wr

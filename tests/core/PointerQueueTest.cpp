/*
 * Feeds pointer changes into a queue in one go and checks how they are spread over the following
 * frames. Each state returned by NextFrame is passed back in for the next frame, so press and
 * release flags can be compared with the state before.
 */
#include "core/PointerQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace wr {
namespace {

struct Push {
    float x;
    bool down;
};

struct QueueCase {
    const char* name;
    bool startsDown;
    std::vector<Push> pushed;        // all before the first frame
    // Sets the number of frames run, so xPerFrame needs at least as many entries.
    std::vector<bool> downPerFrame;  // what the next frames see
    std::vector<float> xPerFrame;
};

class PointerQueueTest : public ::testing::TestWithParam<QueueCase> {};

TEST_P(PointerQueueTest, TheDownStateChangesAtMostOnceAFrame) {
    const QueueCase& c = GetParam();
    PointerQueue queue;
    PointerState state{{0, 0}, c.startsDown};
    for (const Push& push : c.pushed)
        queue.Push({push.x, 0}, push.down);
    for (std::size_t frame = 0; frame < c.downPerFrame.size(); ++frame) {
        const bool wasDown = state.isDown;
        state = queue.NextFrame(state);
        EXPECT_EQ(state.isDown, c.downPerFrame[frame]) << "frame " << frame;
        EXPECT_EQ(state.position.x, c.xPerFrame[frame]) << "frame " << frame;
        EXPECT_EQ(state.pressedThisFrame, !wasDown && state.isDown) << "frame " << frame;
        EXPECT_EQ(state.releasedThisFrame, wasDown && !state.isDown) << "frame " << frame;
    }
    // Each case lists enough frames to use up its pushes, so nothing may be left.
    EXPECT_TRUE(queue.Empty());
}

// In the quick tap, down and up need a frame each, and the third frame repeats the last state.
// Three pushes that are all down change the state once, so they share a frame that ends at the
// last x, 3.
INSTANTIATE_TEST_SUITE_P(
    , PointerQueueTest,
    ::testing::Values(
        QueueCase{"QuickTapKeepsBothFrames", false, {{1, true}, {1, false}}, {true, false, false}, {1, 1, 1}},
        QueueCase{
            "MovesWhileDownArriveTogether", false, {{1, true}, {2, true}, {3, true}}, {true, true}, {3, 3}},
        QueueCase{"TapWhileHeldReleasesFirst",
                  true,
                  {{1, false}, {5, true}, {5, false}},
                  {false, true, false},
                  {1, 5, 5}},
        QueueCase{"NothingPushedKeepsTheLastFrame", true, {}, {true}, {0}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace wr

/*
 * Checks sequences, which lay tweens, intervals and callbacks on one timeline that loops, eases
 * and ends as a whole. Each test builds its sequences on a separate owner, lets the clock run by
 * chosen fractions of a second, and compares the animated object with values worked out by hand.
 * Building has to be finished before the first Run, because a started sequence takes no more
 * steps.
 */
#include <gtest/gtest.h>

#include "core/Log.h"
#include "core/Time.h"
#include "support/MathPrinters.h"
#include "support/TweenFixture.h"

namespace wr {
namespace {

class SequenceTest : public TweenFixture {
protected:
    // Linear easing keeps expected values plain: half the time gives half the way.
    Tween Move(Vector3 end, float seconds) {
        return Tweens::MoveLocal(object, end, seconds).SetEase(Ease::Linear);
    }
    Tween Grow(float scale, float seconds) {
        return Tweens::Scale(object, Vector3::One() * scale, seconds).SetEase(Ease::Linear);
    }

    // Kept apart from the animated object, so killing by owner finds the sequence itself rather
    // than a tween's target.
    SceneObject& owner = SceneObject::Create("Owner");
};

TEST_F(SequenceTest, AppendJoinAndInsertLayOutTheTimeline) {
    int called = 0, completed = 0;
    Tween first = Move({1, 0, 0}, 0.5f);
    Sequence sequence = Tweens::NewSequence(owner);
    sequence
        .Append(first)                  // 0 .. 0.5
        .Join(Grow(2, 0.25f))           // 0 .. 0.25
        .Append(Move({1, 1, 0}, 0.5f))  // 0.5 .. 1, from where the first ends
        .Insert(0.25f, Tweens::RotateLocal(object, 90, 0.5f).SetEase(Ease::Linear))  // 0.25 .. 0.75
        .AppendInterval(0.25f)                                                       // 1 .. 1.25
        .AppendCallback([&] { ++called; })
        .OnComplete([&] { ++completed; });
    EXPECT_FALSE(first.IsActive()) << "the sequence owns it now";

    Run(0.25f);
    ExpectNear(object.LocalPosition(), {0.5f, 0, 0});
    EXPECT_EQ(object.LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(object.LocalRotation(), 0);
    Run(0.25f);
    ExpectNear(object.LocalPosition(), {1, 0, 0});
    // At 0.5 s the rotation has run 0.25 of its 0.5 s, hence 45 of 90 degrees.
    EXPECT_NEAR(object.LocalRotation(), 45, 1e-4f);
    Run(0.25f);
    ExpectNear(object.LocalPosition(), {1, 0.5f, 0});
    EXPECT_EQ(object.LocalRotation(), 90);
    Run(0.25f);
    ExpectNear(object.LocalPosition(), {1, 1, 0});
    // All tweens are done at 1 s, but the trailing interval holds the callback back until 1.25 s.
    EXPECT_EQ(called, 0);
    Run(0.25f);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, JoinAfterAnIntervalStartsWithTheIntervalAndCallbacksRunAtTheirTime) {
    std::vector<float> calls;
    Tweens::NewSequence(owner)
        .AppendInterval(0.5f)
        .Join(Move({1, 0, 0}, 0.25f))
        .InsertCallback(0.375f, [&] { calls.push_back(Time::Seconds()); })
        .InsertCallback(0, [&] { calls.push_back(Time::Seconds()); });
    // The join takes the interval's start, 0, not its end, so the move is over by 0.25 s.
    Run(0.25f);
    EXPECT_EQ(object.LocalPosition().x, 1);
    Run(0.5f);
    // Ordered by time, not by insertion. The callback at 0 runs in the first frame that advances
    // the sequence, so it reads Frame rather than 0.
    EXPECT_EQ(calls, (std::vector<float>{Frame, 0.375f}));
}

TEST_F(SequenceTest, RestartLoopsRewindToTheStartAndRunCallbacksEveryLoop) {
    int starts = 0, ends = 0;
    Sequence loop = Tweens::NewSequence(owner);
    loop.InsertCallback(0, [&] { ++starts; })
        .AppendInterval(0.25f)
        .Append(Move({1, 0, 0}, 0.25f))
        .AppendCallback([&] { ++ends; })
        .SetLoops(-1);
    Run(0.5f);
    EXPECT_EQ(ends, 1);
    // 0.625 s is 0.125 s into the second loop, still inside its interval, so the move has not
    // begun again.
    Run(0.125f);
    EXPECT_EQ(object.LocalPosition().x, 0) << "the move jumped back to where it started";
    EXPECT_EQ(starts, 2);
    // By 1.875 s loops have begun at 0, 0.5, 1 and 1.5 s and ended at 0.5, 1 and 1.5 s.
    Run(1.25f);
    EXPECT_EQ(starts, 4);
    EXPECT_EQ(ends, 3);
    EXPECT_TRUE(loop.IsActive());
}

TEST_F(SequenceTest, NestedSequencesRunTheirCallbacksWhenTheTimelineReachesThem) {
    std::vector<float> calls;
    Sequence inner = Tweens::NewSequence(owner);
    inner.InsertCallback(0, [&] { calls.push_back(Time::Seconds()); }).AppendInterval(0.5f);
    // An outer loop lasts 1 s and the inner sequence starts 0.5 s into it, so its callback is due
    // at 0.5 and 1.5 s.
    Tweens::NewSequence(owner).AppendInterval(0.5f).Append(inner).SetLoops(2);
    Run(2);
    EXPECT_EQ(calls, (std::vector<float>{0.5f, 1.5f}));
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
    SceneObject& completedEarly = SceneObject::Create("CompletedEarly");
    Tweens::NewSequence(owner)
        .Append(Tweens::MoveLocal(completedEarly, {1, 0, 0}, 0.5f))
        .SetLoops(2, LoopType::Yoyo)
        .SetId("early");
    int completed = 0;
    Tweens::NewSequence(owner)
        .Append(Move({1, 0, 0}, 0.5f))
        .Append(Grow(2, 0.5f))
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { ++completed; });
    Run(0.25f);
    // Completing jumps to the end of the last loop, not of the one now playing.
    Tweens::KillId("early", true);
    EXPECT_EQ(completedEarly.LocalPosition().x, 0) << "an even yoyo ends at the start";
    Run(1);
    // At 1.25 s the backward loop has brought the timeline to 0.75: the move is still complete,
    // the growth from 1 to 2 half undone.
    EXPECT_EQ(object.LocalPosition().x, 1);
    EXPECT_NEAR(object.LocalScale().x, 1.5f, 1e-5f);
    Run(0.5f);
    EXPECT_NEAR(object.LocalPosition().x, 0.5f, 1e-5f);
    EXPECT_EQ(object.LocalScale().x, 1);
    Run(0.25f);
    EXPECT_EQ(object.LocalPosition().x, 0);
    EXPECT_EQ(completed, 1);
}

TEST_F(SequenceTest, EasesItsTimelineAsAWhole) {
    Tweens::NewSequence(owner).Append(Move({1, 0, 0}, 1)).SetEase(Ease::InQuad);
    // InQuad maps half the time to 0.5 * 0.5 = 0.25 of the timeline, where the linear move stands
    // at x = 0.25.
    Run(0.5f);
    EXPECT_NEAR(object.LocalPosition().x, 0.25f, 1e-5f);
}

TEST_F(SequenceTest, KillingWithCompletingShowsEveryStepsEndWithoutItsCallbacks) {
    SceneObject& other = SceneObject::Create("Other");
    int called = 0, completed = 0;
    Tweens::NewSequence(owner)
        .Append(Move({1, 0, 0}, 0.5f))
        .Append(Move({1, 1, 0}, 0.5f))
        .Join(Tweens::Scale(other, {2, 2, 2}, 0.5f))
        .AppendCallback([&] { ++called; })
        .OnComplete([&] { ++completed; });
    Run(0.25f);
    // The sequence counts as one; its steps are not counted. The second move and the scale have
    // not begun yet, but their ends must show as well.
    EXPECT_EQ(Tweens::Kill(owner, true), 1);
    ExpectNear(object.LocalPosition(), {1, 1, 0});
    EXPECT_EQ(other.LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(called, 0);
    EXPECT_EQ(completed, 1);
}

TEST_F(SequenceTest, KillingWithCompletingAnUnstartedSequenceChainsItsSteps) {
    Tweens::NewSequence(owner).Append(Move({1, 0, 0}, 0.5f)).Append(Move({1, 1, 0}, 0.5f)).SetDelay(1);
    // No frame has run and the delay is pending, so completing has to apply both moves in order to
    // end at the second target.
    Tweens::Kill(owner, true);
    ExpectNear(object.LocalPosition(), {1, 1, 0});
}

TEST_F(SequenceTest, ACallbackThatKillsItsSequenceStopsEverythingAfterIt) {
    int later = 0, completed = 0;
    Sequence sequence = Tweens::NewSequence(owner);
    // Both callbacks sit at 0, so the kill must take effect within the same frame to keep the
    // second from running.
    sequence.AppendCallback([sequence]() mutable { sequence.Kill(); })
        .AppendCallback([&] { ++later; })
        .Append(Move({1, 0, 0}, 0.5f))
        .OnComplete([&] { ++completed; });
    Run(1);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(object.LocalPosition().x, 0);
}

TEST_F(SequenceTest, UnscaledSequencesRunWhilePaused) {
    int completed = 0;
    Tweens::NewSequence(owner)
        .AppendInterval(0.25f)
        .Append(Move({1, 0, 0}, 0.25f))
        .SetUnscaled()
        .OnComplete([&] { ++completed; });
    // From here scaled time stands still; the steps follow the sequence's unscaled clock.
    Time::SetScale(0);
    Run(0.5f);
    EXPECT_EQ(object.LocalPosition().x, 1);
    EXPECT_EQ(completed, 1);
}

TEST_F(SequenceTest, OnceStartedItRefusesAdditions) {
    LogCapture log;
    int completed = 0;
    Sequence sequence = Tweens::NewSequence(owner);
    sequence.AppendInterval(0.25f).OnComplete([&] { ++completed; });
    Run(Frame);
    Tween late = Move({1, 0, 0}, 1);
    sequence.Append(late);
    EXPECT_TRUE(log.Contains("started"));
    EXPECT_TRUE(late.IsActive()) << "the refused tween runs on its own";
    // This brings the total to 0.25 s. Had the 1 s move been appended, completion would wait until
    // 1.25 s.
    Run(0.25f - Frame);
    EXPECT_EQ(completed, 1) << "the timeline kept its length";
}

}  // namespace
}  // namespace wr

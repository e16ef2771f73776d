/*
 * Checks single tweens from start to end: timing, delays, loops, time scale, killing, callbacks
 * and unusual input. A test sets up a tween through its chained handle, lets the engine run, and
 * reads the value back from the animated target. Loops, ways of killing and odd times run as
 * parameterised tests over tables of cases. Linear easing is set wherever a value on the way is
 * compared with a plain fraction.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/Component.h"
#include "core/Log.h"
#include "core/Time.h"
#include "support/MathPrinters.h"
#include "support/TweenFixture.h"

namespace wr {
namespace {

using TweenTest = TweenFixture;

TEST_F(TweenTest, ReachesTheEndAfterItsDurationAndCompletesOnce) {
    int completed = 0;
    Tween tween =
        Tweens::MoveLocal(object, {2, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Run(0.25f);
    ExpectNear(object.LocalPosition(), {1, 0, 0});
    EXPECT_TRUE(tween.IsActive());
    Run(0.25f);
    EXPECT_EQ(object.LocalPosition(), Vector3(2, 0, 0));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsActive());
    // Time past the end must neither move the object nor report completion again.
    Run(0.25f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, WithoutAnEaseFollowsTheDefaultCurve) {
    Tweens::MoveLocal(object, {1, 0, 0}, 0.5f);
    Run(0.25f);
    // 0.25 of 0.5 s is progress 0.5. Asking ApplyEase for the expected value keeps the test valid
    // whichever curve is the default.
    EXPECT_NEAR(object.LocalPosition().x, ApplyEase(DefaultEase, 0.5f), 1e-5f);
}

TEST_F(TweenTest, ReadsItsStartValueWhenTheDelayIsOver) {
    Tweens::MoveLocal(object, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f);
    Run(0.125f);
    EXPECT_EQ(object.LocalPosition(), Vector3()) << "nothing moves during the delay";
    object.SetLocalPosition({-1, 0, 0});
    // The total is now 0.5 s, 0.25 s past the delay: halfway from -1 to 1 is 0. A start value read
    // at creation would have given 0.5 instead.
    Run(0.375f);
    ExpectNear(object.LocalPosition(), {0, 0, 0});
}

struct LoopCase {
    int loops;
    LoopType type;
    float atFiveEighths;  // x after 0.625 s: a quarter into the second loop, if there is one
    // 1 for Restart and for an odd number of yoyo loops, 0 for an even number, whose last loop
    // runs back to the start.
    float atEnd;
};

class LoopTest : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopTest, EndsWhereTheFinalLoopEndsWhetherItRunsOutOrIsCompleted) {
    const LoopCase& c = GetParam();
    SceneObject& completedEarly = SceneObject::Create("CompletedEarly");
    int completions = 0;
    // Gives both objects the same tween and one shared counter, so completions reads 1 after the
    // early kill and 2 once the other tween has run out.
    auto start = [&](SceneObject& target) {
        return Tweens::MoveLocal(target, {1, 0, 0}, 0.5f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnComplete([&] { ++completions; });
    };
    start(object);
    Tween early = start(completedEarly);
    Run(0.25f);
    // Killed halfway through the first loop, yet it must land where the final loop would have
    // ended.
    early.Kill(true);
    EXPECT_EQ(completedEarly.LocalPosition().x, c.atEnd);
    EXPECT_EQ(completions, 1);

    Run(0.375f);
    EXPECT_NEAR(object.LocalPosition().x, c.atFiveEighths, 1e-5f);
    // Brings the total to 0.5 s per loop; with three loops that is 1.5 - 0.625 = 0.875 s more.
    Run(0.5f * static_cast<float>(c.loops) - 0.625f);
    EXPECT_EQ(object.LocalPosition().x, c.atEnd);
    EXPECT_EQ(completions, 2);
}

// At 0.625 s the second loop is 0.125 / 0.5 = a quarter done: Restart shows 0.25, Yoyo runs back
// from 1 and shows 0.75. A single loop has already ended at 1.
INSTANTIATE_TEST_SUITE_P(Loops, LoopTest,
                         ::testing::Values(LoopCase{1, LoopType::Restart, 1, 1},
                                           LoopCase{2, LoopType::Restart, 0.25f, 1},
                                           LoopCase{2, LoopType::Yoyo, 0.75f, 0},
                                           LoopCase{3, LoopType::Yoyo, 0.75f, 1}));

TEST_F(TweenTest, EndlessYoyoKeepsGoingAndCompletesAtTheEndOfItsCurrentLoop) {
    Tween tween =
        Tweens::MoveLocal(object, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    // 10.625 / 0.5 = 21.25, so 21 loops are over and the 22nd, a backward one, is a quarter done.
    Run(10.625f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_NEAR(object.LocalPosition().x, 0.75f, 1e-5f) << "a quarter into a backward loop";
    // An endless tween has no final loop, so completing it uses the end of the loop it is in.
    tween.Kill(true);
    EXPECT_EQ(object.LocalPosition().x, 0) << "the backward loop ends at the start";
}

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZeroWhileScaledOnesWait) {
    SceneObject& paused = SceneObject::Create("Paused");
    Tweens::MoveLocal(object, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).SetUnscaled();
    Tweens::MoveLocal(paused, {1, 0, 0}, 0.5f).SetEase(Ease::Linear);
    Time::SetScale(0);
    Run(0.5f);
    EXPECT_EQ(object.LocalPosition().x, 1);
    EXPECT_EQ(paused.LocalPosition().x, 0);
    // Moved by hand while the clock stands still: a waiting tween must not write its value back
    // over this one.
    paused.SetLocalPosition({0, 5, 0});
    Run(0.25f);
    EXPECT_EQ(paused.LocalPosition(), Vector3(0, 5, 0)) << "a stopped clock leaves the values alone";
    Time::SetScale(1);
    Run(0.5f);
    EXPECT_EQ(paused.LocalPosition().x, 1);
}

// The ways to reach a tween: by its own handle, by the object it animates, or by a number or
// string id.
enum class KillBy { Handle, Target, IntId, StringId };

// The bool tells whether the kill also completes the tween.
class KillTest : public TweenFixture, public ::testing::WithParamInterface<std::tuple<KillBy, bool>> {};

TEST_P(KillTest, CompletingJumpsToTheEndAndCompletesOtherwiseValuesStay) {
    auto [by, complete] = GetParam();
    SceneObject& bystander = SceneObject::Create("Bystander");
    int completed = 0;
    Tween killed =
        Tweens::MoveLocal(object, {1, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Tween other = Tweens::MoveLocal(bystander, {1, 0, 0}, 1).SetEase(Ease::Linear);
    // The bystander gets an id of its own, so a kill by id that ignored the value would be
    // noticed.
    if (by == KillBy::IntId) {
        killed.SetId(7);
        other.SetId(8);
    }
    if (by == KillBy::StringId) {
        killed.SetId("PlayBreathe");
        other.SetId("Other");
    }
    Run(0.25f);

    // Killing through the handle yields no count here, so the starting 1 stands in that case; the
    // other cases overwrite it.
    int count = 1;
    switch (by) {
        case KillBy::Handle:
            killed.Kill(complete);
            break;
        case KillBy::Target:
            count = Tweens::Kill(object, complete);
            break;
        case KillBy::IntId:
            count = Tweens::KillId(7, complete);
            break;
        case KillBy::StringId:
            count = Tweens::KillId("PlayBreathe", complete);
            break;
    }
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(killed.IsActive());
    EXPECT_EQ(object.LocalPosition().x, complete ? 1 : 0.25f);
    EXPECT_EQ(completed, complete ? 1 : 0);
    // Runs to 1.25 s, past the 1 s duration, to show that a killed tween neither moves on nor
    // completes late.
    Run(1);
    EXPECT_EQ(object.LocalPosition().x, complete ? 1 : 0.25f);
    EXPECT_EQ(completed, complete ? 1 : 0);
    EXPECT_EQ(bystander.LocalPosition().x, 1) << "other tweens run on";
}

// Four ways times complete or not makes eight cases.
INSTANTIATE_TEST_SUITE_P(Ways, KillTest,
                         ::testing::Combine(::testing::Values(KillBy::Handle, KillBy::Target, KillBy::IntId,
                                                              KillBy::StringId),
                                            ::testing::Bool()));

TEST_F(TweenTest, CallbacksMayKillTweensIncludingTheirOwn) {
    SceneObject& b = SceneObject::Create("B");
    SceneObject& c = SceneObject::Create("C");
    int selfKilledCompletions = 0, cCompletions = 0, dCompletions = 0;
    Tween selfKilled = Tweens::MoveLocal(object, {1, 0, 0}, 1).SetEase(Ease::Linear);
    // The lambda holds a copy of the handle, and that copy reaches the same tween. The update
    // callback runs after the first step has been shown, so x stays at Frame.
    selfKilled.OnUpdate([selfKilled]() mutable { selfKilled.Kill(); }).OnComplete([&] {
        ++selfKilledCompletions;
    });
    Tween cTween = Tweens::MoveLocal(c, {1, 0, 0}, 1).OnComplete([&] { ++cCompletions; });
    // Finishes at 0.25 s and completes the 1 s tween on c from inside its own completion callback,
    // long before that one is due.
    Tweens::MoveLocal(b, {1, 0, 0}, 0.25f).OnComplete([cTween]() mutable { cTween.Kill(true); });
    Tween selfCompleted = Tweens::Scale(b, {2, 2, 2}, 1);
    // Completing from inside its own update must jump to the end and count exactly one completion.
    selfCompleted.OnUpdate([selfCompleted]() mutable { selfCompleted.Kill(true); }).OnComplete([&] {
        ++dCompletions;
    });
    Run(0.5f);
    EXPECT_NEAR(object.LocalPosition().x, Frame, 1e-6f) << "it showed one step, then stopped";
    EXPECT_EQ(selfKilledCompletions, 0);
    EXPECT_EQ(c.LocalPosition().x, 1);
    EXPECT_EQ(cCompletions, 1);
    EXPECT_EQ(b.LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(dCompletions, 1);
}

TEST_F(TweenTest, TweensStartedInACallbackAdvanceFromTheNextFrame) {
    SceneObject& next = SceneObject::Create("Next");
    Tweens::MoveLocal(object, {1, 0, 0}, Frame).OnComplete([&] {
        Tweens::MoveLocal(next, {1, 0, 0}, 1).SetEase(Ease::Linear);
    });
    // The first tween ends in this step and starts the second, which must not also advance in the
    // same step.
    engine.Step(Frame);
    EXPECT_EQ(object.LocalPosition().x, 1);
    EXPECT_EQ(next.LocalPosition().x, 0);
    engine.Step(Frame);
    EXPECT_EQ(next.LocalPosition().x, Frame);
}

TEST_F(TweenTest, HandlesOfFinishedTweensGoQuiet) {
    Tween tween = Tweens::MoveLocal(object, {1, 0, 0}, Frame);
    Run(Frame);
    int calls = 0;
    // Each setter on a finished tween's handle still returns something to chain on but changes
    // nothing: no new loops, no late callback, no movement.
    tween.SetEase(Ease::InBack).SetDelay(1).SetLoops(3).SetId(3).OnComplete([&] { ++calls; }).Kill(true);
    Tween empty;
    // A default-constructed handle refers to no tween and takes the same calls quietly.
    empty.SetUnscaled().OnUpdate([&] { ++calls; }).Kill(true);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(empty.IsActive());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(object.LocalPosition().x, 1);
}

// Holds one value of each type that To is tried with here: a colour, a number and a 2D vector.
class Tint : public Component {
public:
    Color color = Color::White();
    float alpha = 1;
    Vector2 anchoredPosition;
};

TEST_F(TweenTest, ToAnimatesAnyValueOfItsOwnerThroughAGetterAndASetter) {
    Tint& tint = object.AddComponent<Tint>();
    Tweens::To(
        tint, [](Tint& t) { return t.color; }, [](Tint& t, Color c) { t.color = c; }, Color(0, 0, 1, 0), 0.5f)
        .SetEase(Ease::Linear);
    Tweens::To(
        tint, [](Tint& t) { return t.alpha; }, [](Tint& t, float a) { t.alpha = a; }, 0.0f, 0.5f)
        .SetEase(Ease::Linear);
    Tweens::To(
        tint, [](Tint& t) { return t.anchoredPosition; }, [](Tint& t, Vector2 p) { t.anchoredPosition = p; },
        Vector2(100, -40), 0.5f)
        .SetEase(Ease::Linear);
    Run(0.25f);
    // Halfway from white (1, 1, 1, 1) to (0, 0, 1, 0); blue stays at 1 because both ends agree.
    EXPECT_EQ(tint.color, Color(0.5f, 0.5f, 1, 0.5f));
    EXPECT_EQ(tint.alpha, 0.5f);
    EXPECT_EQ(tint.anchoredPosition, Vector2(50, -20));
    EXPECT_EQ(Tweens::Kill(tint), 3) << "the owner is the target";
}

TEST_F(TweenTest, ToWithoutAGetterWarnsAndStartsNothing) {
    LogCapture log;
    // The value type is spelled out because a null getter cannot supply it.
    Tween tween = Tweens::To<float>(
        object, nullptr, [](SceneObject&, float) {}, 1.0f, 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(log.Contains("getter"));
}

struct OddTimeCase {
    float duration;
    float delay;
    int loops;
    LoopType type;
    // Whether the tween is over after 1 s.
    bool completes;
};

class OddTimeTest : public TweenFixture, public ::testing::WithParamInterface<OddTimeCase> {};

// Times that are not a number count as none; a loop too short to count keeps its value between the ends.
TEST_P(OddTimeTest, KeepsTheValueBetweenItsEnds) {
    const OddTimeCase& c = GetParam();
    Tween tween = Tweens::MoveLocal(object, {1, 0, 0}, c.duration)
                      .SetEase(Ease::Linear)
                      .SetDelay(c.delay)
                      .SetLoops(c.loops, c.type);
    Run(1);
    EXPECT_GE(object.LocalPosition().x, 0);
    EXPECT_LE(object.LocalPosition().x, 1);
    EXPECT_EQ(tween.IsActive(), !c.completes);
}

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
// A duration of NaN acts as zero, and a NaN delay leaves the 0.5 s move to finish in time. Loops
// of 1e-30 s pass about 1e30 times in a second, far more than an int can count, so endless ones
// must keep running with a value in range. Two billion of them take just 2e-21 s and complete.
INSTANTIATE_TEST_SUITE_P(, OddTimeTest,
                         ::testing::Values(OddTimeCase{NaN, 0, 1, LoopType::Restart, true},
                                           OddTimeCase{0.5f, NaN, 1, LoopType::Restart, true},
                                           OddTimeCase{1e-30f, 0, -1, LoopType::Restart, false},
                                           OddTimeCase{1e-30f, 0, -1, LoopType::Yoyo, false},
                                           OddTimeCase{1e-30f, 0, 2'000'000'000, LoopType::Yoyo, true}));

}  // namespace
}  // namespace wr

/*
 * Checks what becomes of tweens, sequences and delayed calls when an object or component they
 * depend on is destroyed. The tests start an animation, run part of its time, destroy something,
 * then run on and check that no values are written and no completion is called. Counters captured
 * by reference in the callbacks record what happened, so they must outlive the frames that are
 * run. Completing a tween by hand and calls on unscaled time are covered as well.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/Component.h"
#include "core/Time.h"
#include "support/TweenFixture.h"

namespace wr {
namespace {

// Destroys its object from within a frame, where the other cases do so between two runs.
class DestroyOnFrame : public Component {
protected:
    void OnFrame() override { Object().Destroy(); }
};

struct DestroyCase {
    std::string name;
    std::function<void(SceneObject& animated, SceneObject& parent)> destroy;

    // GoogleTest finds this by argument-dependent lookup and prints the name, since it can't print
    // a std::function usefully.
    friend void PrintTo(const DestroyCase& c, std::ostream* out) { *out << c.name; }
};

class DestroyTest : public TweenFixture, public ::testing::WithParamInterface<DestroyCase> {
protected:
    // The parent must be declared before the child, whose initialiser uses it.
    SceneObject& parent = SceneObject::Create("Parent");
    SceneObject& child = SceneObject::Create("Child", &parent);
};

TEST_P(DestroyTest, TweenOfADestroyedObjectEndsQuietly) {
    int updates = 0, completions = 0;
    Tween tween = Tweens::MoveLocal(child, {1, 0, 0}, 1).OnUpdate([&] { ++updates; }).OnComplete([&] {
        ++completions;
    });
    Run(0.25f);
    // Taken before the destruction. In the InTheSameFrame case the object dies during the first
    // frame of the next run, so the equal count also demands that the tween shows nothing in that
    // very frame.
    int updatesBefore = updates;
    GetParam().destroy(child, parent);
    Run(1);
    EXPECT_EQ(updates, updatesBefore) << "nothing was shown once the object was gone";
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tween.IsActive());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DestroyTest,
    ::testing::Values(
        DestroyCase{"Itself", [](SceneObject& animated, SceneObject&) { animated.Destroy(); }},
        DestroyCase{"WithItsParent", [](SceneObject&, SceneObject& parent) { parent.Destroy(); }},
        DestroyCase{"InTheSameFrame",
                    [](SceneObject& animated, SceneObject&) { animated.AddComponent<DestroyOnFrame>(); }}),
    [](const auto& caseInfo) { return caseInfo.param.name; });

// Counts its writes, so a setter call shows up even if the value stays the same.
class Fader : public Component {
public:
    float alpha = 1;
    int writes = 0;
};

TEST_F(TweenFixture, TweenOfADestroyedComponentEndsQuietlyWhileItsObjectLives) {
    Fader& fader = object.AddComponent<Fader>();
    int completions = 0;
    Tweens::To(
        fader, [](Fader& f) { return f.alpha; },
        [](Fader& f, float a) {
            f.alpha = a;
            ++f.writes;
        },
        0.0f, 1)
        .OnComplete([&] { ++completions; });
    Run(0.25f);
    int writes = fader.writes;
    fader.Destroy();
    // Destroying must not write a last value. The count is read before more frames run; afterwards
    // only the completion counter is looked at.
    EXPECT_EQ(fader.writes, writes);
    Run(1);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenFixture, CompletingTheTweensOfADestroyedTargetStaysQuiet) {
    int completions = 0;
    Tweens::MoveLocal(object, {1, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Run(0.25f);
    object.Destroy();
    // No frame has run since the destruction, so the tween is still found and counted. Although
    // completion is asked for, its target is gone: x stays at the 0.25 reached after a quarter of
    // the second.
    EXPECT_EQ(Tweens::Kill(object, true), 1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(object.LocalPosition().x, 0.25f) << "no end values were written";
}

TEST_F(TweenFixture, SequenceRunsOnWithoutAGoneStepButEndsWithItsOwner) {
    SceneObject& owner = SceneObject::Create("Owner");
    SceneObject& key = SceneObject::Create("Key");
    int completions = 0;
    // Join starts the second move together with the first, so both span the same 0.5 s. Losing the
    // key halfway drops only its own step.
    Tweens::NewSequence(owner)
        .Append(Tweens::MoveLocal(key, {1, 0, 0}, 0.5f))
        .Join(Tweens::MoveLocal(object, {1, 0, 0}, 0.5f))
        .OnComplete([&] { ++completions; });
    Run(0.25f);
    key.Destroy();
    Run(0.25f);
    EXPECT_EQ(object.LocalPosition().x, 1);
    EXPECT_EQ(completions, 1);

    // Here the moved object survives and the owner goes. The object then stays where it was,
    // partway between 1 and 2, and the completion count remains 1.
    Tweens::NewSequence(owner).Append(Tweens::MoveLocal(object, {2, 0, 0}, 0.5f)).OnComplete([&] {
        ++completions;
    });
    Run(0.25f);
    float x = object.LocalPosition().x;
    owner.Destroy();
    Run(0.5f);
    EXPECT_EQ(object.LocalPosition().x, x);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenFixture, ATweenTiedToAnotherTargetDiesWithEitherObject) {
    SceneObject& block = SceneObject::Create("Block");
    int completions = 0;
    auto scaleLabel = [&] {
        // SetTarget changes which object Kill finds the tween by, but the tween still depends on
        // the object it scales.
        return Tweens::Scale(object, {0, 0, 0}, 1).SetTarget(block).OnComplete([&] { ++completions; });
    };
    scaleLabel();
    EXPECT_EQ(Tweens::Kill(object), 0) << "the label is not its target";
    EXPECT_EQ(Tweens::Kill(block, true), 1);
    EXPECT_EQ(completions, 1);

    Tween whenBlockGoes = scaleLabel();
    Run(0.25f);
    block.Destroy();
    Run(0.25f);
    EXPECT_FALSE(whenBlockGoes.IsActive());

    SceneObject& otherBlock = SceneObject::Create("OtherBlock");
    // Built without the helper, which refers to the block destroyed above. This time the scaled
    // object goes and the target stays.
    Tween whenLabelGoes = Tweens::Scale(object, {0, 0, 0}, 1).SetTarget(otherBlock);
    object.Destroy();
    Run(0.25f);
    EXPECT_FALSE(whenLabelGoes.IsActive());
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenFixture, DelayedCallRunsOnceAfterItsDelayUnlessItsOwnerIsGone) {
    SceneObject& doomed = SceneObject::Create("Doomed");
    SceneObject& completedEarly = SceneObject::Create("CompletedEarly");
    int calls = 0, doomedCalls = 0, earlyCalls = 0;
    Tweens::DelayedCall(object, 0.5f, [&] { ++calls; });
    Tweens::DelayedCall(doomed, 0.5f, [&] { ++doomedCalls; });
    Tweens::DelayedCall(completedEarly, 0.5f, [&] { ++earlyCalls; });
    Run(0.25f);
    doomed.Destroy();
    Tweens::Kill(completedEarly, true);
    EXPECT_EQ(earlyCalls, 1) << "completing makes the call at once";
    // The time so far is 0.25 + 0.1875 = 0.4375 s, short of the 0.5 s delay. One more frame
    // reaches it.
    Run(0.1875f);
    EXPECT_EQ(calls, 0);
    Run(Frame);
    EXPECT_EQ(calls, 1);
    // A further second shows that the call does not repeat and that the one completed early is not
    // made again.
    Run(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(doomedCalls, 0);
    EXPECT_EQ(earlyCalls, 1);
}

TEST_F(TweenFixture, UnscaledDelayedCallRunsWhilePaused) {
    int calls = 0;
    Tweens::DelayedCall(object, 0.5f, [&] { ++calls; }).SetUnscaled();
    // A scale of 0 stops scaled time, so without SetUnscaled the delay would not run down.
    Time::SetScale(0);
    Run(0.5f);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace wr

#pragma once
// Tweens: the tweening module's API.
//
// Every tween animates over time and is tied to a target, by default the object it animates: it dies
// with that object, and Kill(target) finds it. A tween checks its target and the animated object again
// on every step and ends quietly, without OnComplete, once either is gone, so it never touches a
// destroyed object. Values start from wherever they are when the tween starts (after its delay).
//
//   Tweens::MoveLocal(object, {1, 2, 0}, 0.3f).SetEase(Ease::OutBack).OnComplete([] { ... });
//   Sequence cover = Tweens::NewSequence(owner);
//   cover.Append(Tweens::Scale(badge, Vector3::One(), 0.3f))
//       .Join(Tweens::Rotate(badge, -180, 0.3f, RotateMode::Full))
//       .AppendInterval(0.05f);
//
// Transform tweens act on a scene object. Everything else (colours and alpha of renderers, anchored
// positions of UI rects) is built on To, which animates any float, Vector2, Vector3 or Color of its
// owner through a getter and a setter.
#include <concepts>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

#include "core/Math.h"
#include "core/SceneObject.h"
#include "tween/Ease.h"
#include "tween/Sequence.h"
#include "tween/Tween.h"

namespace wr {

enum class RotateMode {
    Shortest,  // the short way round, to an angle that equals the end one up to whole turns
    Full,      // through the whole difference: from 0 to -360 is one full turn
};

template <class T>
concept TweenValue =
    std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Vector3> || std::same_as<T, Color>;

class Tweens {
public:
    // --- Transforms (ease: DefaultEase) ------------------------------------------------------------
    /// World position.
    static Tween Move(SceneObject& object, Vector3 end, float durationSeconds);
    static Tween MoveLocal(SceneObject& object, Vector3 end, float durationSeconds);
    /// Local scale.
    static Tween Scale(SceneObject& object, Vector3 end, float durationSeconds);
    /// World rotation about z, in degrees.
    static Tween Rotate(SceneObject& object, float endDegrees, float durationSeconds,
                        RotateMode mode = RotateMode::Shortest);
    static Tween RotateLocal(SceneObject& object, float endDegrees, float durationSeconds,
                             RotateMode mode = RotateMode::Shortest);
    /// World position along jumps parabolic arcs, each rising height above the straight line.
    static Tween Jump(SceneObject& object, Vector3 end, float height, int jumps, float durationSeconds);

    // --- Punch and shake (ease: linear); both end exactly where they started ------------------------
    // A punch is a damped sine: it swings out towards the punch and back past the rest value
    // (elasticity 0..1 times as far), vibrato times a second, with the swing fading linearly to rest.
    /// On the local position.
    static Tween PunchPosition(SceneObject& object, Vector3 punch, float durationSeconds, int vibrato = 10,
                               float elasticity = 1);
    static Tween PunchScale(SceneObject& object, Vector3 punch, float durationSeconds, int vibrato = 10,
                            float elasticity = 1);
    /// On the local rotation, in degrees.
    static Tween PunchRotation(SceneObject& object, float punchDegrees, float durationSeconds,
                               int vibrato = 10, float elasticity = 1);
    // A shake jumps between random offsets, vibrato times a second, each new direction about opposite
    // the last give or take randomnessDegrees (0..180); strength is per axis. Snapping rounds the
    // values to whole numbers; fadeOut lets the strength die away linearly.
    /// On the local position.
    static Tween ShakePosition(SceneObject& object, Vector3 strength, float durationSeconds, int vibrato = 10,
                               float randomnessDegrees = 90, bool snapping = false, bool fadeOut = true);
    static Tween ShakeScale(SceneObject& object, Vector3 strength, float durationSeconds, int vibrato = 10,
                            float randomnessDegrees = 90, bool snapping = false, bool fadeOut = true);
    /// On the local rotation, in degrees.
    static Tween ShakeRotation(SceneObject& object, float strengthDegrees, float durationSeconds,
                               int vibrato = 10, float randomnessDegrees = 90, bool snapping = false,
                               bool fadeOut = true);

    // --- Anything else -------------------------------------------------------------------------------
    /// Tweens a value of owner (the object it dies with and its target) to end, reading and writing it
    /// through get and set, which are only called while owner lives:
    ///   Tweens::To(rect, [](UiRect& r) { return r.AnchoredPosition(); },
    ///              [](UiRect& r, Vector2 p) { r.SetAnchoredPosition(p); }, home, 0.5f);
    template <TweenValue T, std::derived_from<EngineObject> Owner>
    static Tween To(Owner& owner, std::type_identity_t<std::function<T(Owner&)>> get,
                    std::type_identity_t<std::function<void(Owner&, T)>> set, T end, float durationSeconds) {
        if (!get || !set)
            return Refuse("Tweens::To needs both a getter and a setter; no tween was started");
        WeakRef<Owner> ref(&owner);
        return ToValue<T>(
            owner, [ref, get = std::move(get)] { return get(*ref.Get()); },
            [ref, set = std::move(set)](T value) { set(*ref.Get(), value); }, end, durationSeconds);
    }
    /// Runs callback after delaySeconds, unless owner is gone by then.
    static Tween DelayedCall(EngineObject& owner, float delaySeconds, std::function<void()> callback);
    /// An empty sequence that dies with owner (ease: linear).
    static Sequence NewSequence(EngineObject& owner);

    // --- Killing (see Tween::Kill for what completing means) -----------------------------------------
    /// Kills the running tweens and sequences whose target is target; returns how many.
    static int Kill(const EngineObject& target, bool complete = false);
    /// Kills the running tweens and sequences with that identifier; returns how many.
    static int KillId(int id, bool complete = false);
    static int KillId(std::string_view id, bool complete = false);

private:
    template <class T>
    static Tween ToValue(EngineObject& owner, std::function<T()> get, std::function<void(T)> set, T end,
                         float durationSeconds);
    static Tween Run(std::unique_ptr<TweenState> state);
    static Tween Refuse(std::string_view why);
};

}  // namespace wr

/*
 * Builds tween states out of a getter, a setter and a curve, and hands them to the tween service,
 * which plays them. For scene objects, a public method picks a property and a curve, Animate binds
 * the property to the object, MakeTrack wraps everything in a Track, and Run registers the state
 * and returns a handle. Curves receive the start value as an argument because it is unknown until
 * the track is first shown. Sequences and delayed calls take the same way through Run but have no
 * track. The kill functions filter the running tweens by target or tag.
 */
#include "tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/Log.h"
#include "core/Random.h"
#include "tween/TweenService.h"

namespace wr {
namespace {

/// The value at progress t of a tween that started at start.
template <class T>
using Curve = std::function<T(const T& start, float t)>;

// Joins one value's accessors to its curve. TweenState checks Alive before it calls Apply, so the
// accessors run only while the subject exists.
template <class T>
class Track final : public ITrack {
public:
    Track(EngineObject& target, std::function<T()> getter, std::function<void(T)> setter, Curve<T> path)
        : subject(&target), get(std::move(getter)), set(std::move(setter)), curve(std::move(path)) {}

    bool Alive() const override { return static_cast<bool>(subject); }
    void Apply(float t) override {
        // Read once and kept, so later loops and rewinds replay from the same value and not from
        // wherever the object is by then.
        if (!start)
            start = get();
        set(curve(*start, t));
    }

private:
    WeakRef<EngineObject> subject;
    std::function<T()> get;
    std::function<void(T)> set;
    Curve<T> curve;
    std::optional<T> start;
};

template <class T>
std::unique_ptr<TweenState> MakeTrack(EngineObject& subject, std::function<T()> get,
                                      std::function<void(T)> set, Curve<T> curve, float durationSeconds,
                                      Ease ease) {
    // Track and state each refer to the subject: SetTarget replaces the state's reference, while
    // the track's stays with the animated object, and TweenState::Alive requires both.
    auto track = std::make_unique<Track<T>>(subject, std::move(get), std::move(set), std::move(curve));
    return std::make_unique<TweenState>(subject, durationSeconds, std::move(track), ease);
}

/// A value of a scene object that transform tweens animate.
template <class T>
struct Property {
    // Plain function pointers are enough because the accessors below capture nothing.
    T (*get)(const SceneObject&);
    void (*set)(SceneObject&, T);
};

const Property<Vector3> WorldPosition{[](const SceneObject& o) { return o.Position(); },
                                      [](SceneObject& o, Vector3 v) { o.SetPosition(v); }};
const Property<Vector3> LocalPosition{[](const SceneObject& o) { return o.LocalPosition(); },
                                      [](SceneObject& o, Vector3 v) { o.SetLocalPosition(v); }};
const Property<Vector3> LocalScale{[](const SceneObject& o) { return o.LocalScale(); },
                                   [](SceneObject& o, Vector3 v) { o.SetLocalScale(v); }};
const Property<float> WorldRotation{[](const SceneObject& o) { return o.Rotation(); },
                                    [](SceneObject& o, float degrees) { o.SetRotation(degrees); }};
const Property<float> LocalRotation{[](const SceneObject& o) { return o.LocalRotation(); },
                                    [](SceneObject& o, float degrees) { o.SetLocalRotation(degrees); }};
// Punches and shakes move vectors; a rotation takes part as the z of one.
const Property<Vector3> LocalRotationAsZ{
    [](const SceneObject& o) { return Vector3(0, 0, o.LocalRotation()); },
    [](SceneObject& o, Vector3 v) { o.SetLocalRotation(v.z); }};

template <class T>
std::unique_ptr<TweenState> Animate(SceneObject& object, Property<T> property, Curve<T> curve,
                                    float durationSeconds, Ease ease = DefaultEase) {
    // The tween only reads and writes while the object lives, so the reference always resolves here.
    WeakRef<SceneObject> ref(&object);
    // T is spelled out because it cannot be deduced from lambdas passed as std::function
    // parameters.
    return MakeTrack<T>(
        object, [ref, property] { return property.get(*ref.Get()); },
        [ref, property](T value) { property.set(*ref.Get(), value); }, std::move(curve), durationSeconds,
        ease);
}

// The overloads must stand before LerpTo: its call with floats finds only those declared ahead of
// the template.
float Lerp(float a, float b, float t) {
    return math::Lerp(a, b, t);
}
Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return Vector2::Lerp(a, b, t);
}
Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return Vector3::Lerp(a, b, t);
}
Color Lerp(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

template <class T>
Curve<T> LerpTo(T end) {
    return [end](const T& start, float t) { return Lerp(start, end, t); };
}

Curve<float> RotationTo(float endDegrees, RotateMode mode) {
    // Full interpolates the plain numbers, so 350 to 10 turns back through 340 degrees. Otherwise
    // the turn is whatever DeltaAngle gives from the start, and the final number may differ from
    // endDegrees.
    if (mode == RotateMode::Full)
        return LerpTo(endDegrees);
    return
        [endDegrees](const float& start, float t) { return start + math::DeltaAngle(start, endDegrees) * t; };
}

// A sine swing around the start value that fades out linearly. A vibrato of 10 over 0.5 seconds
// makes 5 cycles: at t = 0.05 the wave peaks and shows 0.95 of the punch, at t = 0.15 it shows
// 0.85 times the elasticity on the opposite side.
Curve<Vector3> PunchCurve(Vector3 punch, float durationSeconds, int vibrato, float elasticity) {
    float cycles =
        std::max(static_cast<float>(vibrato) * durationSeconds, 0.5f);  // at least one swing out and back
    // Elasticity scales only the swing away from the punch: 0 never crosses the start, 1 swings
    // evenly to both sides.
    elasticity = math::Clamp01(elasticity);
    return [=](const Vector3& start, float t) {
        float wave = std::sin(2 * math::Pi * cycles * t);
        if (wave < 0)
            wave *= elasticity;
        // The factor 1 - t brings the value back to the start at t = 1 even when the number of
        // cycles is not whole.
        return start + punch * (wave * (1 - t));
    };
}

// The random offsets are drawn when the tween is made, not while it plays, so each loop, and a
// backward pass, follows the same path.
Curve<Vector3> ShakeCurve(Vector3 strength, float durationSeconds, int vibrato, float randomnessDegrees,
                          bool snapping, bool fadeOut) {
    // The path runs from rest through one random offset per shake back to rest. Each direction turns
    // half a turn from the last, give or take the randomness, so the object zigzags; z, which has no
    // direction in the plane, alternates sides.
    int shakes = std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrato) * durationSeconds)));
    // At 0 each direction is exactly opposite to the last; at 180 it can be any.
    randomnessDegrees = math::Clamp(randomnessDegrees, 0, 180);
    std::vector<Vector3> path{Vector3{}};
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 0; i < shakes; ++i) {
        if (i > 0)
            angle += 180 + Random::Range(-randomnessDegrees, randomnessDegrees);
        // Dividing by the number of shakes keeps the last offset above zero: 5 shakes fade as 1,
        // 0.8, 0.6, 0.4, 0.2.
        float fade = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(shakes) : 1;
        // ShakeRotation has its strength in z alone, so this sign is what makes it swing both
        // ways; the random angle does not affect it.
        float side = i % 2 == 0 ? 1 : -1;
        Vector3 direction(std::cos(angle * math::DegToRad), std::sin(angle * math::DegToRad), side);
        path.push_back(Vector3::Scale(direction, strength) * fade);
    }
    path.push_back(Vector3{});
    return [path = std::move(path), snapping](const Vector3& start, float t) {
        // Five shakes give 7 points and 6 legs: t = 0.5 gives 3, the beginning of leg 3. At t = 1
        // the result is 6, which the minimum turns into leg 5 at fraction 1, so leg + 1 stays
        // inside the path. The path has at least 3 points, so size() - 2 cannot wrap around.
        float along = math::Clamp01(t) * static_cast<float>(path.size() - 1);
        std::size_t leg = std::min(static_cast<std::size_t>(along), path.size() - 2);
        Vector3 value = start + Vector3::Lerp(path[leg], path[leg + 1], along - static_cast<float>(leg));
        // Rounds start and offset together, so the shown value itself is whole, at both ends too.
        if (snapping)
            value = {std::round(value.x), std::round(value.y), std::round(value.z)};
        return value;
    };
}

}  // namespace

Tween Tweens::Move(SceneObject& object, Vector3 end, float durationSeconds) {
    return Run(Animate(object, WorldPosition, LerpTo(end), durationSeconds));
}

Tween Tweens::MoveLocal(SceneObject& object, Vector3 end, float durationSeconds) {
    return Run(Animate(object, LocalPosition, LerpTo(end), durationSeconds));
}

Tween Tweens::Scale(SceneObject& object, Vector3 end, float durationSeconds) {
    return Run(Animate(object, LocalScale, LerpTo(end), durationSeconds));
}

Tween Tweens::Rotate(SceneObject& object, float endDegrees, float durationSeconds, RotateMode mode) {
    return Run(Animate(object, WorldRotation, RotationTo(endDegrees, mode), durationSeconds));
}

Tween Tweens::RotateLocal(SceneObject& object, float endDegrees, float durationSeconds, RotateMode mode) {
    return Run(Animate(object, LocalRotation, RotationTo(endDegrees, mode), durationSeconds));
}

Tween Tweens::Jump(SceneObject& object, Vector3 end, float height, int jumps, float durationSeconds) {
    // Zero or fewer jumps count as one.
    float count = static_cast<float>(std::max(jumps, 1));
    // Declared as a Curve and not auto, since Animate deduces T from it and a bare lambda would
    // not match.
    Curve<Vector3> curve = [=](const Vector3& start, float t) {
        float hop = count * t - std::floor(count * t);  // progress within the current jump
        // The parabola 4 * hop * (1 - hop) is 0 at both ends of a hop and 1 in its middle, so
        // height is the peak above the straight line. With 2 jumps, t = 0.25 gives hop 0.5 and the
        // full height; t = 1 gives hop 0 and lands on the end.
        return Vector3::Lerp(start, end, t) + Vector3(0, height * 4 * hop * (1 - hop), 0);
    };
    return Run(Animate(object, WorldPosition, std::move(curve), durationSeconds));
}

Tween Tweens::PunchPosition(SceneObject& object, Vector3 punch, float durationSeconds, int vibrato,
                            float elasticity) {
    // Linear, because the curve already spaces and fades its swings; another ease would bunch them
    // together.
    return Run(Animate(object, LocalPosition, PunchCurve(punch, durationSeconds, vibrato, elasticity),
                       durationSeconds, Ease::Linear));
}

Tween Tweens::PunchScale(SceneObject& object, Vector3 punch, float durationSeconds, int vibrato,
                         float elasticity) {
    return Run(Animate(object, LocalScale, PunchCurve(punch, durationSeconds, vibrato, elasticity),
                       durationSeconds, Ease::Linear));
}

Tween Tweens::PunchRotation(SceneObject& object, float punchDegrees, float durationSeconds, int vibrato,
                            float elasticity) {
    return Run(Animate(object, LocalRotationAsZ,
                       PunchCurve({0, 0, punchDegrees}, durationSeconds, vibrato, elasticity),
                       durationSeconds, Ease::Linear));
}

Tween Tweens::ShakePosition(SceneObject& object, Vector3 strength, float durationSeconds, int vibrato,
                            float randomnessDegrees, bool snapping, bool fadeOut) {
    // The duration is needed twice: the curve derives the number of shakes from it, and the tween
    // plays them over it. Both must agree for vibrato to mean shakes per second.
    return Run(Animate(object, LocalPosition,
                       ShakeCurve(strength, durationSeconds, vibrato, randomnessDegrees, snapping, fadeOut),
                       durationSeconds, Ease::Linear));
}

Tween Tweens::ShakeScale(SceneObject& object, Vector3 strength, float durationSeconds, int vibrato,
                         float randomnessDegrees, bool snapping, bool fadeOut) {
    return Run(Animate(object, LocalScale,
                       ShakeCurve(strength, durationSeconds, vibrato, randomnessDegrees, snapping, fadeOut),
                       durationSeconds, Ease::Linear));
}

Tween Tweens::ShakeRotation(SceneObject& object, float strengthDegrees, float durationSeconds, int vibrato,
                            float randomnessDegrees, bool snapping, bool fadeOut) {
    // Snapping here rounds the angle to whole degrees.
    return Run(Animate(
        object, LocalRotationAsZ,
        ShakeCurve({0, 0, strengthDegrees}, durationSeconds, vibrato, randomnessDegrees, snapping, fadeOut),
        durationSeconds, Ease::Linear));
}

// Only the owner's life is watched, so whatever else get and set refer to must live as long as the
// tween.
template <class T>
Tween Tweens::ToValue(EngineObject& owner, std::function<T()> get, std::function<void(T)> set, T end,
                      float durationSeconds) {
    return Run(
        MakeTrack<T>(owner, std::move(get), std::move(set), LerpTo(end), durationSeconds, DefaultEase));
}
// The template's body is in this source file, so a further value type needs its own instantiation
// here and a Lerp overload above.
template Tween Tweens::ToValue<float>(EngineObject&, std::function<float()>, std::function<void(float)>,
                                      float, float);
template Tween Tweens::ToValue<Vector2>(EngineObject&, std::function<Vector2()>, std::function<void(Vector2)>,
                                        Vector2, float);
template Tween Tweens::ToValue<Vector3>(EngineObject&, std::function<Vector3()>, std::function<void(Vector3)>,
                                        Vector3, float);
template Tween Tweens::ToValue<Color>(EngineObject&, std::function<Color()>, std::function<void(Color)>,
                                      Color, float);

Tween Tweens::DelayedCall(EngineObject& owner, float delaySeconds, std::function<void()> callback) {
    // An empty timeline as long as the delay: killing it with completing makes the call at once.
    auto state = std::make_unique<TweenState>(owner, delaySeconds, nullptr, Ease::Linear);
    // OnComplete on the returned handle replaces this call. A delay of zero or less still waits
    // for the next tween update.
    state->onComplete = std::move(callback);
    return Run(std::move(state));
}

Sequence Tweens::NewSequence(EngineObject& owner) {
    // The state runs from here on. Without a delay, the next update starts it and closes it to
    // additions; left empty, it spans no time and completes there.
    return Sequence(Run(std::make_unique<TweenState>(owner, 0, nullptr, Ease::Linear)).id);
}

int Tweens::Kill(const EngineObject& target, bool complete) {
    if (!Engine::Exists())
        return 0;
    // Compares the state's target, so a tween moved to another object with SetTarget is found by
    // that one. Tweens inside a sequence are not searched; the sequence's own target decides.
    return TweenService::Current().KillWhere([&](const TweenState& s) { return s.target.Is(&target); },
                                             complete);
}

int Tweens::KillId(int id, bool complete) {
    if (!Engine::Exists())
        return 0;
    return TweenService::Current().KillWhere(
        [&](const TweenState& s) {
            // Null for an untagged tween or a text tag, so 0 does not match untagged tweens and 7
            // does not match "7".
            const int* tag = std::get_if<int>(&s.tag);
            return tag && *tag == id;
        },
        complete);
}

int Tweens::KillId(std::string_view id, bool complete) {
    if (!Engine::Exists())
        return 0;
    return TweenService::Current().KillWhere(
        [&](const TweenState& s) {
            // An empty id likewise matches only tweens tagged with an empty string, not untagged
            // ones.
            const std::string* tag = std::get_if<std::string>(&s.tag);
            return tag && *tag == id;
        },
        complete);
}

// The service takes ownership and assigns the id. Unlike the kill functions, this needs an
// existing engine.
Tween Tweens::Run(std::unique_ptr<TweenState> state) {
    return Tween(TweenService::Current().Add(std::move(state)));
}

Tween Tweens::Refuse(std::string_view why) {
    Log::Warning(why);
    // The empty handle lets the caller go on chaining setters, which then do nothing.
    return {};
}

}  // namespace wr

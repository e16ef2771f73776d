#pragma once
// Sequence: a tween made of tweens and callbacks laid out on one timeline, which loops, eases and is
// killed as a whole. Tweens added to a sequence belong to it and no longer run on their own (their
// handles go quiet), so configure a tween before adding it. A sequence can only be built before it starts
// playing; once it has started, additions are refused with a warning.
//
// Each tween of a sequence reads its start values when the timeline first reaches it, so consecutive
// steps on one property chain naturally. Callbacks, and the OnComplete of the tweens inside, run when
// the timeline passes them going forwards.
#include <functional>

#include "tween/Tween.h"

namespace wr {

class Sequence : public Tween {
public:
    Sequence() = default;

    /// Adds the tween at the end of the timeline (after its own delay).
    Sequence& Append(Tween tween);
    /// Adds the tween to start together with the last item added.
    Sequence& Join(Tween tween);
    /// Adds the tween to start at this time on the timeline.
    Sequence& Insert(float atSeconds, Tween tween);
    /// Lengthens the timeline by a pause.
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    explicit Sequence(std::uint64_t tweenId) : Tween(tweenId) {}
    /// The sequence to build on, or null (with a warning when it has already started).
    TweenState* Building() const;
    void Place(TweenState& state, float startSeconds, Tween tween) const;
    static void PlaceCallback(TweenState& state, float atSeconds, std::function<void()> callback);

    friend class Tweens;
};

}  // namespace wr

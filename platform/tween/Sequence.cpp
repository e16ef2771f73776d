/*
 * Lays tweens, callbacks and pauses on a sequence's timeline. A builder call asks Building for a
 * state that has not started, picks a start time and passes it to Place or PlaceCallback, which
 * record it and add the item. Appending uses the current duration, joining the last recorded
 * start, and a refused addition leaves the timeline unchanged and still returns the sequence for
 * chaining.
 */
#include "tween/Sequence.h"

#include "core/Log.h"
#include "tween/TweenService.h"

namespace wr {

TweenState* Sequence::Building() const {
    TweenState* state = State();
    if (state && state->Started()) {
        Log::Warning("A tween sequence cannot change once it has started; the addition is ignored");
        return nullptr;
    }
    return state;
}

void Sequence::Place(TweenState& state, float startSeconds, Tween tween) const {
    // Detaching the sequence's own state would move it into its own item list, leaving it as its
    // own owner.
    if (tween.id == id) {
        Log::Warning("A tween sequence cannot contain itself; the addition is ignored");
        return;
    }
    auto added = TweenService::Current().Detach(tween.id);
    if (!added) {
        Log::Warning("Only a running tween can join a sequence; the addition is ignored");
        return;
    }
    // The start is recorded without the tween's delay: appended at 2 with a delay of 0.5, the item
    // starts at 2.5, but a following Join counts from 2.
    state.lastStartSeconds = startSeconds;
    float delay = added->delaySeconds;
    state.AddItem(startSeconds + delay, std::move(added), nullptr);
}

void Sequence::PlaceCallback(TweenState& state, float atSeconds, std::function<void()> callback) {
    state.lastStartSeconds = atSeconds;
    state.AddItem(atSeconds, nullptr, std::move(callback));
}

Sequence& Sequence::Append(Tween tween) {
    if (TweenState* state = Building())
        Place(*state, state->durationSeconds, tween);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (TweenState* state = Building())
        Place(*state, state->lastStartSeconds, tween);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    if (TweenState* state = Building())
        Place(*state, atSeconds, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenState* state = Building()) {
        // After a pause of 1 on a timeline of 2, Join places at 2 and Append at 3.
        state->lastStartSeconds = state->durationSeconds;
        if (seconds > 0)
            state->durationSeconds += seconds;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (TweenState* state = Building())
        PlaceCallback(*state, state->durationSeconds, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (TweenState* state = Building())
        PlaceCallback(*state, atSeconds, std::move(callback));
    return *this;
}

}  // namespace wr

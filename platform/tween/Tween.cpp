/*
 * Turns handle calls into a lookup followed by a write. State resolves the id anew on each call,
 * so nothing is cached between two setters in a chain, and a null result skips the write but still
 * returns the handle.
 */
#include "tween/Tween.h"

#include <algorithm>

#include "tween/TweenService.h"

namespace wr {

TweenState* Tween::State() const {
    // Ids start at 1, so 0 marks the empty handle. The engine check comes before Current, which
    // needs an engine to fetch the service from.
    if (id == 0 || !Engine::Exists())
        return nullptr;
    return TweenService::Current().Find(id);
}

bool Tween::IsActive() const {
    return State() != nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenState* state = State())
        state->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenState* state = State())
        state->delaySeconds = TweenState::Seconds(seconds);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (TweenState* state = State()) {
        // Zero plays once, and any negative count is stored as -1.
        state->loops = count < 0 ? -1 : std::max(count, 1);
        state->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (TweenState* state = State())
        state->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(EngineObject& target) {
    if (TweenState* state = State())
        state->target = &target;
    return *this;
}

Tween& Tween::SetId(int tag) {
    if (TweenState* state = State())
        state->tag = tag;
    return *this;
}

Tween& Tween::SetId(std::string tag) {
    if (TweenState* state = State())
        state->tag = std::move(tag);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenState* state = State())
        state->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenState* state = State())
        state->onUpdate = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    // A second Kill finds nothing, because the lookup skips states already marked killed.
    if (TweenState* state = State())
        state->Kill(complete);
}

}  // namespace wr

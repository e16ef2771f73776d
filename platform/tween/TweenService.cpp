#include "tween/TweenService.h"

#include <algorithm>

#include "core/Time.h"

namespace wr {

TweenService::TweenService() {
    hookId = Engine::Current().AddFrameHook(
        FramePhase::AfterRoutines, [this] { Update(Time::DeltaSeconds(), Time::UnscaledDeltaSeconds()); });
}

TweenService::~TweenService() {
    Engine::Current().RemoveFrameHook(hookId);
}

std::uint64_t TweenService::Add(std::unique_ptr<TweenState> state) {
    state->id = nextId++;
    running.push_back(std::move(state));
    return running.back()->id;
}

// Handle calls mostly concern tweens just made, so the search starts with the newest.
std::unique_ptr<TweenState>* TweenService::Slot(std::uint64_t id) {
    auto found = std::find_if(running.rbegin(), running.rend(),
                              [id](const auto& s) { return s && s->id == id && !s->killed; });
    return found == running.rend() ? nullptr : &*found;
}

TweenState* TweenService::Find(std::uint64_t id) {
    auto* slot = Slot(id);
    return slot ? slot->get() : nullptr;
}

std::unique_ptr<TweenState> TweenService::Detach(std::uint64_t id) {
    auto* slot = Slot(id);
    return slot ? std::move(*slot) : nullptr;
}

int TweenService::KillWhere(const std::function<bool(const TweenState&)>& matches, bool complete) {
    int count = 0;
    // Indexed, and only over the tweens there were: an OnComplete may start new ones.
    for (std::size_t i = 0, n = running.size(); i < n; ++i) {
        TweenState* state = running[i].get();
        if (!state || state->killed || !matches(*state))
            continue;
        state->Kill(complete);
        ++count;
    }
    return count;
}

void TweenService::Update(float scaledSeconds, float unscaledSeconds) {
    for (std::size_t i = 0, n = running.size(); i < n; ++i) {
        TweenState* state = running[i].get();  // stays put while callbacks add tweens to the vector
        if (!state || state->killed)
            continue;
        if (!state->Alive())
            state->Kill(false);  // its target is gone: it ends quietly
        else
            state->Advance(state->unscaled ? unscaledSeconds : scaledSeconds);
    }
    std::erase_if(running, [](const auto& s) { return !s || s->killed; });
}

}  // namespace wr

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

TweenState* TweenService::Find(std::uint64_t id) const {
    if (id == 0)
        return nullptr;
    for (const auto& state : running)
        if (state && state->id == id)
            return state->killed ? nullptr : state.get();
    return nullptr;
}

std::unique_ptr<TweenState> TweenService::Detach(std::uint64_t id) {
    for (auto& state : running)
        if (state && state->id == id && !state->killed)
            return std::move(state);
    return nullptr;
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

std::size_t TweenService::RunningCount() const {
    return std::count_if(running.begin(), running.end(), [](const auto& s) { return s && !s->killed; });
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

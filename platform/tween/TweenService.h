#pragma once
// TweenService: the running tweens of this run, advanced once per frame after the routines.
//
// Scaled tweens advance by the frame's game time, unscaled ones by its real time. A tween made during
// the tween update itself (in a callback) starts advancing with the next frame; one made anywhere else
// advances in the coming update, so a tween started in OnFrame already moves in that frame. Killing
// tweens is safe at any time, callbacks included: killed tweens are only marked, and freed after the
// update.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/Engine.h"
#include "tween/TweenState.h"

namespace wr {

class TweenService : public IService {
public:
    TweenService();
    ~TweenService() override;
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    static TweenService& Current() { return Engine::Current().Service<TweenService>(); }

    /// Starts running the tween; returns its id.
    std::uint64_t Add(std::unique_ptr<TweenState> state);
    /// The running tween with that id (not killed, not in a sequence), or null.
    TweenState* Find(std::uint64_t id);
    /// Takes the running tween out of the service (a sequence adopts it); null when it is not running.
    std::unique_ptr<TweenState> Detach(std::uint64_t id);
    /// Kills every running tween that matches, in the order they were started; returns how many.
    int KillWhere(const std::function<bool(const TweenState&)>& matches, bool complete);

private:
    std::unique_ptr<TweenState>* Slot(std::uint64_t id);
    void Update(float scaledSeconds, float unscaledSeconds);

    std::vector<std::unique_ptr<TweenState>> running;  // null where a tween was detached
    std::uint64_t nextId = 1;
    int hookId = 0;
};

}  // namespace wr

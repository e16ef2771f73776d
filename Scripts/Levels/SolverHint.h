#pragma once
// SolverHint: help for a player who is stuck. After IdleSeconds of play without a block step (the clock
// running, no panel up, no booster armed, no lesson under way) it searches for a shortest solution from
// the board as it stands and shows its first step with the tutorial hand, which stops at the player's next
// step; when no solution exists without a booster it says so in words. The search runs in slices on the
// engine's helpers, one started each frame and taken in the next: a slice takes a few milliseconds, so at
// any real frame rate it is done before it is taken, and a headless run, whose frames race the clock, sees
// the hint in the same frame every time. Where there are no helpers (the browser) a slice runs within its
// frame and is small enough to share it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "LevelModel.h"
#include "core/Component.h"
#include "core/Event.h"
#include "core/WeakRef.h"
#include "core/Workers.h"

namespace wr {

class LevelBoard;
class LevelSearch;

class SolverHint : public Component {
public:
    static constexpr float IdleSeconds = 20;
    static constexpr std::string_view NoWayText = "No way out without a booster!";
    static inline const std::string EnabledPrefKey = "HintsEnabled";
    /// States expanded by one slice of the search: a few milliseconds.
    static constexpr std::size_t SliceStates = 2000;
    /// Boards that need more are left without a hint.
    static constexpr std::size_t StateLimit = 2'000'000;

    /// The player's switch: on unless "HintsEnabled" holds something other than 1.
    static bool Enabled();
    static void SetEnabled(bool on);
    /// Raised when a hint shows: the step, or nothing when no way out is left without a booster. The event
    /// lives with the running engine.
    static Event<std::optional<LevelMove>>& Shown();

    WeakRef<LevelBoard> board;

    /// Whether a search is under way.
    bool Searching() const { return search != nullptr; }

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;

private:
    bool Allowed() const;
    void Reset();
    void StartSearch(LevelBoard& levelBoard);
    void Show(LevelBoard& levelBoard);

    float idleSeconds = 0;
    bool shown = false;
    std::shared_ptr<LevelSearch> search;  // shared with the slice in flight
    PendingJob slice;
    Subscription blockMoved;
    Subscription boosterChanged;
};

}  // namespace wr

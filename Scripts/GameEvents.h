#pragma once
// The hub of the level's shared flags and of the notices the game's parts send each other.
// Parts never call each other for these notices: a snake that leaves raises SnakeLeft, and whoever cares
// listens. Subscribers subscribe on activation and unsubscribe on deactivation.
//
// The flags, the events and the tap interceptor live in a service of the running engine: these static
// operations reach the current engine's hub, and a new engine starts with a fresh one.
#include <functional>
#include <string_view>

#include "BoosterMode.h"
#include "FailReason.h"
#include "core/Event.h"

namespace wr {

class SceneObject;

class GameEvents {
public:
    using TapInterceptor = std::function<bool(SceneObject& target)>;

    static bool IsLevelOver();
    static bool HasTimeLimit();
    static bool IsTimerFrozen();
    static BoosterMode ActiveBooster();
    static bool IsPaused();
    static bool InputBlocked() { return IsLevelOver() || IsPaused(); }

    static Event<int, bool>& TimerChanged();  // seconds shown, warning
    static Event<bool>& TimerFrozenChanged();
    static Event<float>& FreezeRequested();  // seconds
    static Event<int>& LevelCompleted();     // stars, 1 to 3
    static Event<FailReason>& LevelFailed();
    static Event<>& LevelOver();
    static Event<SceneObject&>& SnakeLeft();  // the snake's object; valid during the raise only
    static Event<>& BoardCleared();
    static Event<>& BlockMoved();
    static Event<BoosterMode>& BoosterChanged();
    static Event<bool>& PausedChanged();
    static Event<std::string_view>& PanelShown();  // "complete", "fail", "pause" or "settings"

    /// Resets the level flags for a new level; raises nothing.
    static void BeginLevel(bool hasTimeLimit);
    static void SetPaused(bool paused);
    static void SetTimerFrozen(bool frozen);
    static void SetActiveBooster(BoosterMode mode);

    static void RaiseTimerChanged(int seconds, bool warning) { TimerChanged().Raise(seconds, warning); }
    static void RequestFreeze(float seconds) { FreezeRequested().Raise(seconds); }
    static void RaiseSnakeLeft(SceneObject& snake) { SnakeLeft().Raise(snake); }
    static void RaiseBoardCleared() { BoardCleared().Raise(); }
    static void RaiseBlockMoved() { BlockMoved().Raise(); }
    /// Only the first end of a level counts: IsLevelOver, then LevelOver, then the result.
    static void RaiseLevelCompleted(int stars);
    static void RaiseLevelFailed(FailReason reason);

    /// The booster bar's hook for taps on snakes and blocks; true means the tap was taken.
    static bool InterceptTap(SceneObject& target);
    /// Installs the interceptor and returns a token that ClearTapInterceptor needs to remove it.
    static int SetTapInterceptor(TapInterceptor interceptor);
    /// Empties the slot only while it still holds the interceptor that token installed.
    static void ClearTapInterceptor(int token);
    static bool HasTapInterceptor();

private:
    struct Hub;
    static Hub& Current();
};

}  // namespace wr

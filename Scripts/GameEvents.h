#pragma once
// The process-wide hub of the level's shared flags and of the notices the game's parts send each other.
// Parts never call each other for these notices: a snake that leaves raises SnakeLeft, and whoever cares
// listens. Subscribers subscribe on activation and unsubscribe on deactivation.
#include <functional>

#include "BoosterMode.h"
#include "FailReason.h"
#include "core/Event.h"

namespace wr {

class SceneObject;

class GameEvents {
public:
    using TapInterceptor = std::function<bool(SceneObject& target)>;

    static bool IsLevelOver() { return state.isLevelOver; }
    static bool HasTimeLimit() { return state.hasTimeLimit; }
    static bool IsTimerFrozen() { return state.isTimerFrozen; }
    static BoosterMode ActiveBooster() { return state.activeBooster; }
    static bool IsPaused() { return state.isPaused; }
    static bool InputBlocked() { return state.isLevelOver || state.isPaused; }

    static inline Event<int, bool> TimerChanged;  // seconds shown, warning
    static inline Event<bool> TimerFrozenChanged;
    static inline Event<float> FreezeRequested;  // seconds
    static inline Event<int> LevelCompleted;     // stars, 1 to 3
    static inline Event<FailReason> LevelFailed;
    static inline Event<> LevelOver;
    static inline Event<SceneObject&> SnakeLeft;  // the snake's object; valid during the raise only
    static inline Event<> BoardCleared;
    static inline Event<> BlockMoved;
    static inline Event<BoosterMode> BoosterChanged;
    static inline Event<bool> PausedChanged;

    /// Resets the level flags for a new level; raises nothing.
    static void BeginLevel(bool hasTimeLimit);
    static void SetPaused(bool paused);
    static void SetTimerFrozen(bool frozen);
    static void SetActiveBooster(BoosterMode mode);

    static void RaiseTimerChanged(int seconds, bool warning) { TimerChanged.Raise(seconds, warning); }
    static void RequestFreeze(float seconds) { FreezeRequested.Raise(seconds); }
    static void RaiseSnakeLeft(SceneObject& snake) { SnakeLeft.Raise(snake); }
    static void RaiseBoardCleared() { BoardCleared.Raise(); }
    static void RaiseBlockMoved() { BlockMoved.Raise(); }
    /// Only the first end of a level counts: IsLevelOver, then LevelOver, then the result.
    static void RaiseLevelCompleted(int stars);
    static void RaiseLevelFailed(FailReason reason);

    /// The booster bar's hook for taps on snakes and blocks; true means the tap was taken.
    static bool InterceptTap(SceneObject& target) { return tapInterceptor && tapInterceptor(target); }
    /// Installs the interceptor and returns a token that ClearTapInterceptor needs to remove it.
    static int SetTapInterceptor(TapInterceptor interceptor);
    /// Empties the slot only while it still holds the interceptor that token installed.
    static void ClearTapInterceptor(int token);
    static bool HasTapInterceptor() { return static_cast<bool>(tapInterceptor); }

private:
    struct State {
        bool isLevelOver = false;
        bool hasTimeLimit = false;
        bool isTimerFrozen = false;
        BoosterMode activeBooster = BoosterMode::None;
        bool isPaused = false;
    };
    static State state;
    static inline TapInterceptor tapInterceptor;
    static inline int tapInterceptorToken = 0;
};

}  // namespace wr

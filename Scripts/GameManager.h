#pragma once
// GameManager: runs one level of the level scene. It resets the level flags, keeps the level clock,
// honours the freeze booster, turns a cleared board into a completed level with one to three stars,
// fails the level when the clock runs out, and loads the next scene when the player asks.
#include "FailReason.h"
#include "core/Component.h"
#include "core/Event.h"
#include "core/InstanceSlot.h"
#include "core/Routine.h"
#include "core/WeakRef.h"

namespace wr {

class GameManager : public Component {
public:
    float timeLimit = 60;     // seconds, replaced by the level's own; 0 or below: no limit
    float completeDelay = 1;  // seconds between the cleared board and the completed level

    /// The controller of the open level scene, or null.
    static GameManager* Instance() { return InstanceSlot<GameManager>().Get(); }
    /// Whether a board exists and has a level.
    static bool PlaysLevelData();

    bool IsLevelOver() const;
    bool HasTimeLimit() const { return timeLimit > 0; }
    bool IsTimerFrozen() const { return freezeTimeLeft > 0; }
    /// The board's level number, or 1 without a board level.
    int LevelNumber() const;
    /// Clock time spent in the level, frozen time excluded, to the microsecond.
    double TimeElapsed() const;

    /// Stops the clock for seconds; a freeze never adds to one that still runs.
    void FreezeTimer(float seconds);
    void OnBoardCleared();
    void OnLevelComplete();
    void OnLevelFailed(FailReason reason);
    /// The stars for the present clock.
    int StarsEarned() const { return StarsFor(TimeElapsed(), timeLimit); }
    /// 3 without a limit; else 3 with at least half of the time left, 2 with a quarter, otherwise 1.
    static int StarsFor(double elapsedSeconds, float limitSeconds);

    void Inspect(InspectFields& components) const override;

    void LoadNextLevel();
    void RetryLevel();
    void LoadMainMenu();
    /// Counts the level as done, without stars or result, and moves on to the next one.
    void SkipLevel();

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDeactivate() override;
    void OnDestroy() override;

private:
    void RefreshTimerDisplay();
    Routine CompleteAfterDelay(float seconds);

    bool timerRunning = true;
    double timeElapsed = 0;  // frame durations summed in double, so 1/60 adds up to whole seconds
    int lastShownSecond = -1;
    double freezeTimeLeft = 0;
    bool clearPending = false;
    Subscription boardCleared;
    Subscription freezeRequested;
};

}  // namespace wr

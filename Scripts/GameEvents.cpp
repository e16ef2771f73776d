#include "GameEvents.h"

namespace wr {

GameEvents::State GameEvents::state;

void GameEvents::BeginLevel(bool hasTimeLimit) {
    state = State{};
    state.hasTimeLimit = hasTimeLimit;
}

void GameEvents::SetPaused(bool paused) {
    if (state.isPaused == paused)
        return;
    state.isPaused = paused;
    PausedChanged.Raise(paused);
}

void GameEvents::SetTimerFrozen(bool frozen) {
    if (state.isTimerFrozen == frozen)
        return;
    state.isTimerFrozen = frozen;
    TimerFrozenChanged.Raise(frozen);
}

void GameEvents::SetActiveBooster(BoosterMode mode) {
    if (state.activeBooster == mode)
        return;
    state.activeBooster = mode;
    BoosterChanged.Raise(mode);
}

void GameEvents::RaiseLevelCompleted(int stars) {
    if (state.isLevelOver)
        return;
    state.isLevelOver = true;
    LevelOver.Raise();
    LevelCompleted.Raise(stars);
}

void GameEvents::RaiseLevelFailed(FailReason reason) {
    if (state.isLevelOver)
        return;
    state.isLevelOver = true;
    LevelOver.Raise();
    LevelFailed.Raise(reason);
}

int GameEvents::SetTapInterceptor(TapInterceptor interceptor) {
    tapInterceptor = std::move(interceptor);
    return ++tapInterceptorToken;
}

void GameEvents::ClearTapInterceptor(int token) {
    if (token == tapInterceptorToken)
        tapInterceptor = nullptr;
}

}  // namespace wr

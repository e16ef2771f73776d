/*
 * Keeps the level's flags, its events and one tap interceptor in a Hub owned by the running
 * engine, and gives static access to them. The flag setters ignore a value that is already set;
 * otherwise they store it first and raise the event second, so a listener that reads the flag sees
 * the new state. Completion and failure share the flag isLevelOver, which BeginLevel must clear
 * before another level can end.
 */
#include "GameEvents.h"

#include "core/Engine.h"

namespace wr {

struct GameEvents::Hub : IService {
    struct Flags {
        bool isLevelOver = false;
        bool hasTimeLimit = false;
        bool isTimerFrozen = false;
        BoosterMode activeBooster = BoosterMode::None;
        bool isPaused = false;
    };
    Flags flags;
    Event<int, bool> timerChanged;
    Event<bool> timerFrozenChanged;
    Event<float> freezeRequested;
    Event<int> levelCompleted;
    Event<FailReason> levelFailed;
    Event<> levelOver;
    Event<SceneObject&> snakeLeft;
    Event<> boardCleared;
    Event<> blockMoved;
    Event<BoosterMode> boosterChanged;
    Event<bool> pausedChanged;
    Event<std::string_view> panelShown;
    TapInterceptor tapInterceptor;
    int tapInterceptorToken = 0;
};

GameEvents::Hub& GameEvents::Current() {
    return Engine::Current().Service<Hub>();
}

bool GameEvents::IsLevelOver() {
    return Current().flags.isLevelOver;
}
bool GameEvents::HasTimeLimit() {
    return Current().flags.hasTimeLimit;
}
bool GameEvents::IsTimerFrozen() {
    return Current().flags.isTimerFrozen;
}
BoosterMode GameEvents::ActiveBooster() {
    return Current().flags.activeBooster;
}
bool GameEvents::IsPaused() {
    return Current().flags.isPaused;
}

Event<int, bool>& GameEvents::TimerChanged() {
    return Current().timerChanged;
}
Event<bool>& GameEvents::TimerFrozenChanged() {
    return Current().timerFrozenChanged;
}
Event<float>& GameEvents::FreezeRequested() {
    return Current().freezeRequested;
}
Event<int>& GameEvents::LevelCompleted() {
    return Current().levelCompleted;
}
Event<FailReason>& GameEvents::LevelFailed() {
    return Current().levelFailed;
}
Event<>& GameEvents::LevelOver() {
    return Current().levelOver;
}
Event<SceneObject&>& GameEvents::SnakeLeft() {
    return Current().snakeLeft;
}
Event<>& GameEvents::BoardCleared() {
    return Current().boardCleared;
}
Event<>& GameEvents::BlockMoved() {
    return Current().blockMoved;
}
Event<BoosterMode>& GameEvents::BoosterChanged() {
    return Current().boosterChanged;
}
Event<bool>& GameEvents::PausedChanged() {
    return Current().pausedChanged;
}
Event<std::string_view>& GameEvents::PanelShown() {
    return Current().panelShown;
}

void GameEvents::BeginLevel(bool hasTimeLimit) {
    Hub& hub = Current();
    // Puts every flag back to its default, so a pause, freeze or booster does not carry over.
    // Subscriptions and the tap interceptor stay as they are.
    hub.flags = {};
    hub.flags.hasTimeLimit = hasTimeLimit;
}

void GameEvents::SetPaused(bool paused) {
    Hub& hub = Current();
    // This also stops the recursion when a listener sets the same value again during the raise.
    if (hub.flags.isPaused == paused)
        return;
    hub.flags.isPaused = paused;
    hub.pausedChanged.Raise(paused);
}

void GameEvents::SetTimerFrozen(bool frozen) {
    Hub& hub = Current();
    if (hub.flags.isTimerFrozen == frozen)
        return;
    hub.flags.isTimerFrozen = frozen;
    hub.timerFrozenChanged.Raise(frozen);
}

void GameEvents::SetActiveBooster(BoosterMode mode) {
    Hub& hub = Current();
    if (hub.flags.activeBooster == mode)
        return;
    hub.flags.activeBooster = mode;
    hub.boosterChanged.Raise(mode);
}

void GameEvents::RaiseLevelCompleted(int stars) {
    Hub& hub = Current();
    if (hub.flags.isLevelOver)
        return;
    // Set before the raises, so a listener that reports another end of the level from inside them
    // is turned away.
    hub.flags.isLevelOver = true;
    hub.levelOver.Raise();
    hub.levelCompleted.Raise(stars);
}

void GameEvents::RaiseLevelFailed(FailReason reason) {
    Hub& hub = Current();
    // A time-out that follows a completion stops here, because both ends test the same flag.
    if (hub.flags.isLevelOver)
        return;
    hub.flags.isLevelOver = true;
    hub.levelOver.Raise();
    hub.levelFailed.Raise(reason);
}

bool GameEvents::InterceptTap(SceneObject& target) {
    // A copy: the interceptor may clear or replace itself.
    TapInterceptor interceptor = Current().tapInterceptor;
    // Calling an empty std::function would throw, so an empty slot answers false and the tap
    // counts as not taken.
    return interceptor && interceptor(target);
}

int GameEvents::SetTapInterceptor(TapInterceptor interceptor) {
    Hub& hub = Current();
    hub.tapInterceptor = std::move(interceptor);
    // Each installation gets a new number, starting at 1. If A holds token 1 and B then installs
    // with token 2, a late clear by A no longer matches and B stays.
    return ++hub.tapInterceptorToken;
}

void GameEvents::ClearTapInterceptor(int token) {
    Hub& hub = Current();
    // The counter is left alone, so clearing twice with the same token merely empties an empty
    // slot.
    if (token == hub.tapInterceptorToken)
        hub.tapInterceptor = nullptr;
}

bool GameEvents::HasTapInterceptor() {
    return static_cast<bool>(Current().tapInterceptor);
}

}  // namespace wr

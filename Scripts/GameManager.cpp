/*
 * Runs a level's clock and decides how the level ends. Each frame's time goes either to a running
 * freeze or to the elapsed time, which drives the displayed seconds and the time limit; a
 * BoardCleared notice stops the clock and completes the level after a delay. Completion and
 * failure both give way once GameEvents reports the level over. The scene-changing methods tell
 * Progress or DailyPuzzle what to build, where a choice is needed, before they start the
 * transition.
 */
#include "GameManager.h"

#include <algorithm>
#include <cmath>

#include "DailyPuzzle.h"
#include "FX.h"
#include "GameEvents.h"
#include "Haptics.h"
#include "LevelBoard.h"
#include "LevelData.h"
#include "Progress.h"
#include "SceneTransition.h"
#include "SoundManager.h"
#include "core/Engine.h"
#include "core/InspectFields.h"
#include "core/SceneObject.h"
#include "core/Time.h"

namespace wr {

namespace {

constexpr int MainMenuSceneIndex = 0;
constexpr int WarningSeconds = 10;

// Durations like 1/60 have no exact binary form, so their sum lands a hair beside the whole second it
// stands for; to the microsecond (far finer than any frame) it is exact, and no deadline comes a frame late.
double ToMicroseconds(double seconds) {
    return std::round(seconds * 1e6) / 1e6;
}

}  // namespace

bool GameManager::PlaysLevelData() {
    const LevelBoard* board = LevelBoard::Instance();
    return board && board->HasLevel();
}

bool GameManager::IsLevelOver() const {
    return GameEvents::IsLevelOver();
}

int GameManager::LevelNumber() const {
    return PlaysLevelData() ? LevelBoard::Instance()->LevelNumber() : 1;
}

void GameManager::OnCreate() {
    // A second manager destroys its object and returns before it can reset the level flags; the
    // check in OnDestroy then leaves the first one's slot alone.
    if (InstanceSlot<GameManager>()) {
        Object().Destroy();
        return;
    }
    InstanceSlot<GameManager>() = this;
    // The level's own limit must be in place before BeginLevel, which is told whether there is
    // one. Without level data, timeLimit keeps its value.
    if (PlaysLevelData())
        timeLimit = LevelBoard::Instance()->Level()->timeLimit;
    GameEvents::BeginLevel(HasTimeLimit());
}

void GameManager::OnActivate() {
    boardCleared = Subscription(GameEvents::BoardCleared(), [this] { OnBoardCleared(); });
    freezeRequested =
        Subscription(GameEvents::FreezeRequested(), [this](float seconds) { FreezeTimer(seconds); });
}

void GameManager::OnDeactivate() {
    boardCleared.Reset();
    freezeRequested.Reset();
}

void GameManager::OnDestroy() {
    if (InstanceSlot<GameManager>().Is(this))
        InstanceSlot<GameManager>().Reset();
}

double GameManager::TimeElapsed() const {
    return ToMicroseconds(timeElapsed);
}

void GameManager::OnFirstFrame() {
    RefreshTimerDisplay();
}

void GameManager::OnFrame() {
    if (IsLevelOver() || !timerRunning)
        return;
    double dt = Time::PreciseDeltaSeconds();
    // A freeze takes whole frames: with 0.01 s left and a frame of 0.016 s, the spare 0.006 s is
    // dropped and the clock resumes on the next frame.
    if (freezeTimeLeft > 0) {
        freezeTimeLeft -= dt;
        if (ToMicroseconds(freezeTimeLeft) <= 0) {
            freezeTimeLeft = 0;
            GameEvents::SetTimerFrozen(false);
        }
        return;
    }
    timeElapsed += dt;
    // Refreshing before the limit check lets listeners receive the final 0 before the failure.
    RefreshTimerDisplay();
    if (HasTimeLimit() && TimeElapsed() >= timeLimit)
        OnLevelFailed(FailReason::TimeUp);
}

void GameManager::RefreshTimerDisplay() {
    double elapsed = TimeElapsed();
    // A countdown rounds up, so 59.5 s left shows 60 and 0 appears only when time is out; without
    // a limit, elapsed seconds round down. The argument order in the clamp matters for NaN: max
    // passes it on and min then yields MaxTimeLimit.
    double seconds = HasTimeLimit() ? std::ceil(timeLimit - elapsed) : std::floor(elapsed);
    // Clamped before the conversion, whatever the settings hold (NaN included): the loader allows a day.
    int shown = static_cast<int>(std::min<double>(LevelData::MaxTimeLimit, std::max(seconds, 0.0)));
    if (shown == lastShownSecond)
        return;
    lastShownSecond = shown;
    GameEvents::RaiseTimerChanged(shown, HasTimeLimit() && shown <= WarningSeconds);
}

void GameManager::FreezeTimer(float seconds) {
    if (IsLevelOver())
        return;
    // Overlapping freezes do not add up; the longer one wins. With 3 s left, a request for 5 gives
    // 5, not 8.
    freezeTimeLeft = std::max(freezeTimeLeft, static_cast<double>(seconds));
    GameEvents::SetTimerFrozen(true);
}

int GameManager::StarsFor(double elapsedSeconds, float limitSeconds) {
    // No limit earns full stars, and this also keeps zero out of the division below.
    if (limitSeconds <= 0)
        return 3;
    double shareLeft = 1 - elapsedSeconds / limitSeconds;
    // With a limit of 60 s, finishing by 30 s earns three stars, by 45 s two, and later one.
    return shareLeft >= 0.5 ? 3 : shareLeft >= 0.25 ? 2 : 1;
}

void GameManager::OnBoardCleared() {
    if (IsLevelOver() || clearPending)
        return;
    // Stopping the clock keeps the time limit from failing the level during the delay;
    // clearPending makes a repeated notice harmless.
    timerRunning = false;
    clearPending = true;
    SoundManager::PlayFireworks();
    if (PlaysLevelData()) {
        const LevelBoard& board = *LevelBoard::Instance();
        const LevelData& level = *board.Level();
        // The spread is 0.35 of the board's shorter side: 6 by 8 cells of size 1 give 2.1.
        FX::Fireworks(board.Object().Position(),
                      board.cellSize * static_cast<float>(std::min(level.width, level.height)) * 0.35f,
                      board.cellSize);
    }
    StartRoutine(CompleteAfterDelay(completeDelay));
}

Routine GameManager::CompleteAfterDelay(float seconds) {
    co_await WaitSeconds{seconds};
    OnLevelComplete();
}

void GameManager::OnLevelComplete() {
    if (IsLevelOver())
        return;
    if (PlaysLevelData()) {
        // Progress is updated before RaiseLevelCompleted, so its listeners run after the stars are
        // recorded.
        LevelBoard::Instance()->CompleteLevel();
        Progress::RecordStars(LevelNumber(), StarsEarned());
    }
    Haptics::Play(HapticType::Success);
    SoundManager::PlayLevelComplete();
    GameEvents::RaiseLevelCompleted(StarsEarned());
}

void GameManager::OnLevelFailed(FailReason reason) {
    if (IsLevelOver())
        return;
    Haptics::Play(HapticType::Heavy);
    SoundManager::PlayLevelFail();
    GameEvents::RaiseLevelFailed(reason);
}

// The reloaded scene would play the saved level, which a completion has already moved past: the board
// is told which level to build. Next is the level after this one, the saved one unless this was earlier.
void GameManager::LoadNextLevel() {
    if (PlaysLevelData())
        Progress::ChooseNextScene(Progress::LevelAfter(LevelNumber()));
    SceneTransition::Reload();
}

void GameManager::RetryLevel() {
    // The daily board is checked first, since it is chosen again by its day rather than by a level
    // number.
    if (const LevelBoard* board = LevelBoard::Instance(); board && board->daily)
        DailyPuzzle::ChooseNextScene(board->daily->day);
    else if (PlaysLevelData())
        Progress::ChooseNextScene(LevelNumber());
    SceneTransition::Reload();
}

void GameManager::LoadMainMenu() {
    SceneTransition::Load(MainMenuSceneIndex);
}

void GameManager::SkipLevel() {
    // Completes the level on the board but records no stars and raises no result.
    if (PlaysLevelData())
        LevelBoard::Instance()->CompleteLevel();
    SceneTransition::Reload();
}

void GameManager::Inspect(InspectFields& components) const {
    components.AddFields("GameManager")
        .Add("elapsed", timeElapsed)
        .Add("timeLimit", timeLimit)
        .Add("frozen", IsTimerFrozen())
        .Add("over", IsLevelOver());
}

}  // namespace wr

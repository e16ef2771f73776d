/*
 * Watches for a player who has stopped moving blocks and, after enough idle time, shows the first
 * step of a shortest solution. Each frame OnFrame adds to the idle time, then alternates between
 * taking the finished slice of the search and starting the next, until Show turns the result into
 * a TutorialHint. A block move, a booster change or a moment when hints are not allowed sends
 * everything back to the start through Reset.
 */
#include "SolverHint.h"

#include "BoardState.h"
#include "GameEvents.h"
#include "LevelBoard.h"
#include "LevelSearch.h"
#include "PreferenceSwitch.h"
#include "TutorialHint.h"
#include "core/Engine.h"
#include "core/SceneObject.h"
#include "core/Time.h"

namespace wr {

namespace {

struct HintService : IService {
    PreferenceSwitch enabled{SolverHint::EnabledPrefKey};
    Event<std::optional<LevelMove>> shown;
};

HintService& Hints() {
    return Engine::Current().Service<HintService>();
}

}  // namespace

bool SolverHint::Enabled() {
    return Hints().enabled.IsOn();
}

void SolverHint::SetEnabled(bool on) {
    Hints().enabled.Set(on);
}

Event<std::optional<LevelMove>>& SolverHint::Shown() {
    return Hints().shown;
}

void SolverHint::OnActivate() {
    blockMoved = Subscription(GameEvents::BlockMoved(), [this] { Reset(); });
    boosterChanged = Subscription(GameEvents::BoosterChanged(), [this](BoosterMode) { Reset(); });
}

void SolverHint::OnDeactivate() {
    blockMoved.Reset();
    boosterChanged.Reset();
    Reset();
}

void SolverHint::Reset() {
    idleSeconds = 0;
    shown = false;
    search.reset();  // a slice in flight keeps its search until it ends
    slice = {};
}

// A lesson being taught has priority, because the hint would use the same TutorialHint component.
bool SolverHint::Allowed() const {
    if (!Enabled() || GameEvents::InputBlocked() || GameEvents::ActiveBooster() != BoosterMode::None)
        return false;
    const LevelBoard* levelBoard = board.Get();
    const TutorialHint* lesson = levelBoard ? levelBoard->Object().GetComponent<TutorialHint>() : nullptr;
    return !lesson || !lesson->Teaching();
}

void SolverHint::OnFrame() {
    LevelBoard* levelBoard = board.Get();
    if (!levelBoard || !levelBoard->HasLevel() || !Allowed()) {
        Reset();
        return;
    }
    // One hint per idle spell: nothing more happens until Reset clears the flag.
    if (shown)
        return;
    idleSeconds += Time::DeltaSeconds();
    if (idleSeconds < IdleSeconds)
        return;
    if (!search)
        StartSearch(*levelBoard);
    // The wait must come before Ended, since the worker changes the search that Ended reads.
    slice.Wait();  // started a frame ago: done by now at any real frame rate
    if (search->Ended())
        Show(*levelBoard);
    else
        slice = Workers::Current().Start([running = search] { running->Advance(SliceStates); });
}

// The options leave boosters off, which is why a search without a solution may be announced as no
// way out without a booster.
void SolverHint::StartSearch(LevelBoard& levelBoard) {
    const LevelData& level = *levelBoard.Level();
    LevelModel model(level);
    SolveOptions options;
    options.stateLimit = StateLimit;
    search = std::make_shared<LevelSearch>(level, BoardState::Of(levelBoard, model), options);
}

// The result is read before the search is let go, and shown is set even when no hint follows, so
// the same board is not searched again.
void SolverHint::Show(LevelBoard& levelBoard) {
    SolveResult result = search->Result();
    search.reset();
    slice = {};
    shown = true;
    if (!result.solvable || (*result.solvable && result.solution.empty()))
        return;  // too large a search, or the board is clearing already
    auto* tutorial = levelBoard.Object().GetComponent<TutorialHint>();
    if (!tutorial)
        tutorial = &levelBoard.Object().AddComponent<TutorialHint>();
    if (!*result.solvable) {
        tutorial->Show(levelBoard, NoWayText, false, {}, {}, false);
        Shown().Raise(std::nullopt);
        return;
    }
    // The solution starts from the present board, so its first move can be made now.
    const LevelMove& step = result.solution.front();
    tutorial->Show(levelBoard, {}, true, levelBoard.CellToWorld(step.from), levelBoard.CellToWorld(step.to),
                   false);
    Shown().Raise(step);
}

}  // namespace wr

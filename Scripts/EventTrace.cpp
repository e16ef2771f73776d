/*
 * Writes what happens in the game to a stream, one JSON object per line. The constructor
 * subscribes to game events, hints, transitions, haptics, sounds, scene loads and the log, and the
 * handlers pass their own members to Write, which puts the clocks, frame and event name in front.
 * The end, frame statistics and scene lines are written when the owner calls for them. The stream
 * is used throughout, so it must outlive the trace.
 */
#include "EventTrace.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "GameEvents.h"
#include "Haptics.h"
#include "LevelBoard.h"
#include "SceneInspection.h"
#include "SceneTransition.h"
#include "SolverHint.h"
#include "SoundManager.h"
#include "TapToMoveManualLine.h"
#include "TutorialHint.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Time.h"

namespace wr {

namespace {
// The clocks add up frame durations, which need not add up exactly; microseconds are all a reader needs.
double Rounded(double seconds) {
    // For example, 1.23456789 becomes 1.234568.
    return std::round(seconds * 1e6) / 1e6;
}

// The members every line starts with.
nlohmann::ordered_json Line(const std::string& event) {
    // The ordered type keeps insertion order, so these members stay at the front of the line.
    nlohmann::ordered_json line;
    // Without an engine there are no clocks to read, so a line written then carries zeros.
    bool running = Engine::Exists();
    line["t"] = running ? Rounded(Time::PreciseSeconds()) : 0.0;
    line["rt"] = running ? Rounded(Time::PreciseUnscaledSeconds()) : 0.0;
    line["frame"] = running ? Time::Frame() : 0;
    line["event"] = event;
    return line;
}

// One line of the trace: the common members, then the event's own.
void Write(std::ostream& out, const std::string& event,
           nlohmann::ordered_json members = nlohmann::ordered_json::object()) {
    nlohmann::ordered_json line = Line(event);
    // Assigning by key means a member named "t", "rt", "frame" or "event" would overwrite the
    // common one, so events must use other names.
    for (auto& member : members.items())
        line[member.key()] = std::move(member.value());
    // An indent of -1 keeps the object on one line. The replace handler swaps invalid UTF-8 for a
    // replacement character, where the default would throw, so a broken text cannot stop the
    // trace.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

}  // namespace

// The handlers capture this, so the trace must stay at the same address while they are subscribed.
EventTrace::EventTrace(std::ostream& stream) : out(stream) {
    auto& s = subscriptions;
    s.emplace_back(GameEvents::TimerChanged(), [this](int seconds, bool warning) {
        Write(out, "TimerChanged", {{"seconds", seconds}, {"warning", warning}});
    });
    s.emplace_back(GameEvents::TimerFrozenChanged(), [this](bool frozen) {
        Write(out, "TimerFrozenChanged", {{"frozen", frozen}});
    });
    s.emplace_back(GameEvents::FreezeRequested(), [this](float seconds) {
        Write(out, "FreezeRequested", {{"seconds", seconds}});
    });
    s.emplace_back(GameEvents::LevelCompleted(), [this](int stars) {
        // Kept for the End line, where the latest outcome counts: a later failure or completion
        // overwrites it.
        result = "completed";
        Write(out, "LevelCompleted", {{"stars", stars}});
    });
    s.emplace_back(GameEvents::LevelFailed(), [this](FailReason reason) {
        result = "failed";
        Write(out, "LevelFailed", {{"reason", ToName(reason)}});
    });
    s.emplace_back(GameEvents::LevelOver(), [this] { Write(out, "LevelOver"); });
    s.emplace_back(GameEvents::SnakeLeft(), [this](SceneObject& snake) {
        // An object without this component is still reported, with snake -1 and removed false.
        auto* line = snake.GetComponent<TapToMoveManualLine>();
        Write(out, "SnakeLeft",
              {{"snake", line ? line->snakeIndex : -1}, {"removed", line && line->IsRemoved()}});
    });
    s.emplace_back(GameEvents::BoardCleared(), [this] { Write(out, "BoardCleared"); });
    s.emplace_back(GameEvents::BlockMoved(), [this] { Write(out, "BlockMoved"); });
    s.emplace_back(GameEvents::BoosterChanged(), [this](BoosterMode mode) {
        Write(out, "BoosterChanged", {{"mode", ToName(mode)}});
    });
    s.emplace_back(GameEvents::PausedChanged(), [this](bool paused) {
        Write(out, "PausedChanged", {{"paused", paused}});
    });
    s.emplace_back(TutorialHint::Shown(), [this](std::string_view text, std::string_view hand) {
        Write(out, "TutorialShown", {{"text", text}, {"hand", hand}});
    });
    s.emplace_back(SolverHint::Shown(), [this](std::optional<LevelMove> step) {
        // An empty step means that no move was shown; the line then holds "none" in place of the
        // block and its two cells.
        if (!step) {
            Write(out, "HintShown", {{"none", true}});
            return;
        }
        Write(out, "HintShown",
              {{"block", step->block},
               {"from", {step->from.x, step->from.y}},
               {"to", {step->to.x, step->to.y}}});
    });
    s.emplace_back(GameEvents::PanelShown(), [this](std::string_view panel) {
        Write(out, "PanelShown", {{"panel", panel}});
    });
    s.emplace_back(SceneTransition::PhaseChanged(), [this](std::string_view phase, int scene) {
        Write(out, "Transition", {{"phase", phase}, {"scene", scene}});
    });
    s.emplace_back(Haptics::Played(), [this](HapticType type) {
        Write(out, "Haptic", {{"type", ToName(type)}});
    });
    s.emplace_back(SoundManager::Started(), [this](std::string_view slot) {
        Write(out, "Sound", {{"slot", slot}});
    });

    sceneListener = Engine::Current().AddSceneLoadedListener([this](int index) {
        Write(out, "SceneLoaded", {{"index", index}, {"name", Engine::Current().ActiveSceneName()}});
        // Follows the SceneLoaded line, so a reader meets the scene before its level. Scenes
        // without a loaded level get no LevelStarted line.
        WriteLevelStarted();
    });
    logObserver = Log::AddObserver([this](const LogEntry& entry) {
        // Only entries of the Warning level are traced; those of other levels pass without a line.
        if (entry.level == LogLevel::Warning)
            Write(out, "Warning", {{"message", entry.message}});
    });
}

EventTrace::~EventTrace() {
    // The engine may be gone before the trace, and asking for it then would fail, so its listener
    // is removed only while it exists. The log observer does not depend on the engine and is
    // removed in either case.
    if (Engine::Exists())
        Engine::Current().RemoveSceneLoadedListener(sceneListener);
    Log::RemoveObserver(logObserver);
}

void EventTrace::WriteLevelStarted() {
    LevelBoard* board = LevelBoard::Instance();
    if (!board || !board->HasLevel())
        return;
    const LevelData& level = *board->Level();
    nlohmann::ordered_json members = {{"number", board->LevelNumber()}, {"name", level.name},
                                      {"width", level.width},           {"height", level.height},
                                      {"timeLimit", level.timeLimit},   {"snakes", board->BuiltSnakes()},
                                      {"blocks", level.blocks.size()}};
    // Written only when some snakes of the level were not built: 12 in the data and 11 on the
    // board give "skipped" 1. The difference is unsigned, so it relies on the board never counting
    // more snakes than the level lists.
    if (std::size_t skipped = level.snakes.size() - board->BuiltSnakes())
        members["skipped"] = skipped;
    Write(out, "LevelStarted", std::move(members));
}

void EventTrace::WriteEnd() {
    Write(out, "End", {{"result", result}, {"level", LevelBoard::SavedLevel()}});
}

void EventTrace::WriteFrameStats(const FrameStats::Summary& stats) {
    // Keeps three decimals, so 16.66667 is written as 16.667.
    auto ms = [](double value) { return std::round(value * 1000) / 1000; };
    Write(out, "FrameStats",
          {{"frames", stats.frames},
           {"p50", ms(stats.p50)},
           {"p99", ms(stats.p99)},
           {"max", ms(stats.max)},
           {"buildMs", ms(stats.buildMs)},
           {"drawCalls", stats.drawCalls}});
}

void EventTrace::WriteScene() {
    // The objects arrive as ready JSON text, so this line is joined by hand instead of going
    // through Write. The closing brace becomes a comma, the "objects" key and its value follow,
    // and a new brace closes the line; AppendObjectsJson must therefore add exactly one complete
    // value.
    std::string line = Line("Scene").dump();
    line.back() = ',';  // the closing brace gives way to the objects
    line += "\"objects\":";
    SceneInspection::AppendObjectsJson(line);
    out << line << "}\n";
}

}  // namespace wr

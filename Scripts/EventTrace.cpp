#include "EventTrace.h"

#include <cmath>

#include "GameEvents.h"
#include "Haptics.h"
#include "LevelBoard.h"
#include "SceneInspection.h"
#include "SceneTransition.h"
#include "SoundManager.h"
#include "TapToMoveManualLine.h"
#include "TutorialHint.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Time.h"

namespace wr {

EventTrace::EventTrace(std::ostream& out) : out(out) {
    auto& s = subscriptions;
    s.emplace_back(GameEvents::TimerChanged(), [this](int seconds, bool warning) {
        Write("TimerChanged", {{"seconds", seconds}, {"warning", warning}});
    });
    s.emplace_back(GameEvents::TimerFrozenChanged(), [this](bool frozen) {
        Write("TimerFrozenChanged", {{"frozen", frozen}});
    });
    s.emplace_back(GameEvents::FreezeRequested(), [this](float seconds) {
        Write("FreezeRequested", {{"seconds", seconds}});
    });
    s.emplace_back(GameEvents::LevelCompleted(), [this](int stars) {
        result = "completed";
        Write("LevelCompleted", {{"stars", stars}});
    });
    s.emplace_back(GameEvents::LevelFailed(), [this](FailReason reason) {
        result = "failed";
        Write("LevelFailed", {{"reason", ToName(reason)}});
    });
    s.emplace_back(GameEvents::LevelOver(), [this] { Write("LevelOver"); });
    s.emplace_back(GameEvents::SnakeLeft(), [this](SceneObject& snake) {
        auto* line = snake.GetComponent<TapToMoveManualLine>();
        Write("SnakeLeft", {{"snake", line ? line->snakeIndex : -1}, {"removed", line && line->IsRemoved()}});
    });
    s.emplace_back(GameEvents::BoardCleared(), [this] { Write("BoardCleared"); });
    s.emplace_back(GameEvents::BlockMoved(), [this] { Write("BlockMoved"); });
    s.emplace_back(GameEvents::BoosterChanged(), [this](BoosterMode mode) {
        Write("BoosterChanged", {{"mode", ToName(mode)}});
    });
    s.emplace_back(GameEvents::PausedChanged(), [this](bool paused) {
        Write("PausedChanged", {{"paused", paused}});
    });
    s.emplace_back(TutorialHint::Shown(), [this](std::string_view text, std::string_view hand) {
        Write("TutorialShown", {{"text", text}, {"hand", hand}});
    });
    s.emplace_back(GameEvents::PanelShown(), [this](std::string_view panel) {
        Write("PanelShown", {{"panel", panel}});
    });
    s.emplace_back(SceneTransition::PhaseChanged, [this](std::string_view phase, int scene) {
        Write("Transition", {{"phase", phase}, {"scene", scene}});
    });
    s.emplace_back(Haptics::Played(), [this](HapticType type) { Write("Haptic", {{"type", ToName(type)}}); });
    s.emplace_back(SoundManager::Started(), [this](std::string_view slot) {
        Write("Sound", {{"slot", slot}});
    });

    sceneListener = Engine::Current().AddSceneLoadedListener([this](int index) {
        Write("SceneLoaded", {{"index", index}, {"name", Engine::Current().ActiveSceneName()}});
        WriteLevelStarted();
    });
    logObserver = Log::AddObserver([this](const LogEntry& entry) {
        if (entry.level == LogLevel::Warning)
            Write("Warning", {{"message", entry.message}});
    });
}

EventTrace::~EventTrace() {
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
    if (std::size_t skipped = level.snakes.size() - board->BuiltSnakes())
        members["skipped"] = skipped;
    Write("LevelStarted", std::move(members));
}

void EventTrace::WriteEnd() {
    Write("End", {{"result", result}, {"level", LevelBoard::SavedLevel()}});
}

namespace {
// The clocks add up frame durations, which need not add up exactly; microseconds are all a reader needs.
double Rounded(double seconds) {
    return std::round(seconds * 1e6) / 1e6;
}

// The members every line starts with.
nlohmann::ordered_json Line(const std::string& event) {
    nlohmann::ordered_json line;
    bool running = Engine::Exists();
    line["t"] = running ? Rounded(Time::PreciseSeconds()) : 0.0;
    line["rt"] = running ? Rounded(Time::PreciseUnscaledSeconds()) : 0.0;
    line["frame"] = running ? Time::Frame() : 0;
    line["event"] = event;
    return line;
}
}  // namespace

void EventTrace::Write(const std::string& event, nlohmann::ordered_json members) {
    nlohmann::ordered_json line = Line(event);
    for (auto& member : members.items())
        line[member.key()] = std::move(member.value());
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

void EventTrace::WriteFrameStats(const FrameStats::Summary& stats) {
    auto ms = [](double value) { return std::round(value * 1000) / 1000; };
    Write("FrameStats", {{"frames", stats.frames},
                         {"p50", ms(stats.p50)},
                         {"p99", ms(stats.p99)},
                         {"max", ms(stats.max)},
                         {"buildMs", ms(stats.buildMs)},
                         {"drawCalls", stats.drawCalls}});
}

void EventTrace::WriteScene() {
    std::string line = Line("Scene").dump();
    line.back() = ',';  // the closing brace gives way to the objects
    line += "\"objects\":";
    SceneInspection::AppendObjectsJson(line);
    out << line << "}\n";
}

}  // namespace wr

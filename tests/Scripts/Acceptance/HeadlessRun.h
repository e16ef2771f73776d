#pragma once
// Plays the real game headless in this process: writes a level record, an input script and preferences
// into a fresh folder, runs WriggleApp with the options of a command line and reads back its event trace.
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "LevelData.h"
#include "Scripts/Levels/LevelBoardFixture.h"
#include "WriggleApp.h"
#include "app/AppOptions.h"
#include "storage/TempFolder.h"

namespace wr {

/// Trace times are sums of frame durations, which need not add up exactly: equal up to this.
constexpr double TimeTolerance = 1e-4;

/// The trace lines of one run, in order, with the run's exit status.
struct Trace {
    int status = 0;
    std::vector<nlohmann::json> events;

    std::vector<nlohmann::json> Named(std::string_view event) const {
        std::vector<nlohmann::json> found;
        for (const auto& line : events)
            if (line["event"] == event)
                found.push_back(line);
        return found;
    }
    std::size_t Count(std::string_view event) const { return Named(event).size(); }
    /// The first line of the event, or null when there is none.
    nlohmann::json First(std::string_view event) const {
        auto found = Named(event);
        return found.empty() ? nlohmann::json() : found.front();
    }
    /// The game times of the event's lines.
    std::vector<double> Times(std::string_view event) const {
        std::vector<double> times;
        for (const auto& line : Named(event))
            times.push_back(line["t"].get<double>());
        return times;
    }
    /// The names of the lines that are one of the events, in trace order: the order they happened in.
    std::vector<std::string> Sequence(std::initializer_list<std::string_view> among) const {
        std::vector<std::string> names;
        for (const auto& line : events)
            for (std::string_view event : among)
                if (line["event"] == event)
                    names.push_back(line["event"]);
        return names;
    }
};

inline LevelData TimedLevel(int width, int height, float timeLimit, std::vector<SnakeDef> snakes,
                            std::vector<BlockDef> blocks = {}) {
    LevelData data = MakeLevel(width, height, std::move(blocks), std::move(snakes));
    data.timeLimit = timeLimit;
    return data;
}

class HeadlessRun {
public:
    /// Plays the record (written as "level.json", a name no level of the list has).
    explicit HeadlessRun(const LevelData& level) { Option("--level", Write("level.json", level.ToJson())); }
    /// Plays the level file as it is.
    explicit HeadlessRun(const std::string& levelPath) { Option("--level", levelPath); }

    HeadlessRun& Script(std::string_view text) { return Option("--input", Write("moves.txt", text)); }
    HeadlessRun& Option(std::string name, std::string value = {}) {
        args.push_back(std::move(name));
        if (!value.empty())
            args.push_back(std::move(value));
        return *this;
    }
    HeadlessRun& Fps(int fps) { return Option("--fps", std::to_string(fps)); }
    HeadlessRun& Seed(int seed) { return Option("--seed", std::to_string(seed)); }
    HeadlessRun& Seconds(float seconds) { return Option("--seconds", std::to_string(seconds)); }
    /// Uses the preference file, which outlives this run.
    HeadlessRun& Prefs(const std::string& path) { return Option("--prefs", path); }

    Trace Run() const {
        std::vector<std::string> all = {"--headless", "--trace", "--content", WRIGGLE_CONTENT_DIR};
        all.insert(all.end(), args.begin(), args.end());
        auto parsed = ParseAppOptions(all);
        Trace trace;
        if (auto* error = std::get_if<std::string>(&parsed)) {
            ADD_FAILURE() << *error;
            return trace;
        }
        std::stringstream out;
        trace.status = WriggleApp::Run(std::get<AppOptions>(parsed), out);
        for (std::string line; std::getline(out, line);)
            trace.events.push_back(nlohmann::json::parse(line));
        return trace;
    }

    const TempFolder& Folder() const { return folder; }

private:
    std::string Write(const std::string& name, std::string_view text) const {
        std::ofstream(folder / name) << text;
        return (folder / name).string();
    }

    TempFolder folder;
    std::vector<std::string> args;
};

/// A preference file holding the saved level, for runs of a level that is not in the list.
inline std::string WritePrefs(const TempFolder& folder, int currentLevel) {
    std::string path = (folder / "prefs.json").string();
    std::ofstream(path) << nlohmann::json{{"CurrentLevel", currentLevel}}.dump();
    return path;
}

/// The preference file as the game left it.
inline nlohmann::json ReadPrefs(const std::string& path) {
    return nlohmann::json::parse(std::ifstream(path));
}

}  // namespace wr

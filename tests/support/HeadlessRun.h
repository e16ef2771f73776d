#pragma once
// Plays the real game headless, in this process or as the program itself: writes a level record, an input
// script and preferences into a fresh folder, runs the game with the options of a command line and reads
// back its event trace.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "LevelData.h"
#include "WriggleApp.h"
#include "app/AppOptions.h"
#include "support/LevelBoardFixture.h"
#include "support/TempFolder.h"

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

/// The first object with that path among the objects of a "Scene" line, or null.
inline nlohmann::json Find(const nlohmann::json& objects, const std::string& path) {
    for (const auto& object : objects)
        if (object["path"] == path)
            return object;
    return nullptr;
}

inline LevelData TimedLevel(int width, int height, float timeLimit, std::vector<SnakeDef> snakes,
                            std::vector<BlockDef> blocks = {}) {
    LevelData data = MakeLevel(width, height, std::move(blocks), std::move(snakes));
    data.timeLimit = timeLimit;
    return data;
}

/// The game's executable, built next to the content.
inline std::filesystem::path Program() {
    return std::filesystem::path(WRIGGLE_CONTENT_DIR).parent_path() / "wriggle";
}

class HeadlessRun {
public:
    /// Starts the game in the main menu, as a player does.
    HeadlessRun() = default;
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

    /// Runs the game in this process.
    Trace Run() const {
        std::stringstream out;
        Trace trace;
        trace.status = RunInto(out);
        Read(out, trace);
        return trace;
    }
    /// Runs the game in this process, its trace going to out as it happens; returns the exit status.
    int RunInto(std::ostream& out) const {
        auto parsed = ParseAppOptions(Arguments());
        if (auto* error = std::get_if<std::string>(&parsed)) {
            ADD_FAILURE() << *error;
            return -1;
        }
        return WriggleApp::Run(std::get<AppOptions>(parsed), out);
    }

    /// Runs the program in a process of its own.
    Trace RunProgram() const {
        std::string command = Program().string();
        for (const std::string& arg : Arguments())
            command += " '" + arg + "'";
        Trace trace;
        FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
        if (!pipe) {
            ADD_FAILURE() << "cannot start " << command;
            return trace;
        }
        std::stringstream out;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.write(buffer, static_cast<std::streamsize>(n));
        const int result = pclose(pipe);
        trace.status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
        Read(out, trace);
        return trace;
    }

    const TempFolder& Folder() const { return folder; }

private:
    std::vector<std::string> Arguments() const {
        std::vector<std::string> all = {"--headless", "--trace", "--content", WRIGGLE_CONTENT_DIR};
        all.insert(all.end(), args.begin(), args.end());
        return all;
    }
    static void Read(std::istream& out, Trace& trace) {
        for (std::string line; std::getline(out, line);)
            trace.events.push_back(nlohmann::json::parse(line));
    }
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

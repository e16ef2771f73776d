/*
 * Judges a finished run by feeding its trace lines, in the order written, to one Checker. Each
 * line first meets the two time rules, then those of its own event, which read and update a
 * per-level record that a LevelStarted line replaces. After the last line, End judges the exit
 * status and how the trace closes. A broken rule is recorded and checking goes on, so problems
 * come out in the order they were met.
 */
#include "TraceCheck.h"

#include <optional>
#include <set>

namespace wr {
namespace {

// The state of one level scene, from its LevelStarted line to the next scene's.
struct LevelSegment {
    int snakes = 0;
    std::set<int> left;
    std::optional<double> clearedAt;
    int results = 0;
    // -1 stands for no clock line yet, so a LevelFailed with none before it breaks the rule that
    // wants exactly 0.
    int clockShows = -1;  // the last second the clock showed
};

// A level completes this long after its board is cleared, in game time.
constexpr double CompleteDelay = 1;

class Checker {
public:
    TraceVerdict verdict;

    void Expect(bool kept, const nlohmann::json& line, const std::string& rule) {
        ++verdict.checks;
        if (!kept)
            verdict.problems.push_back(rule + " at " + line.dump());
    }

    void Line(const nlohmann::json& line) {
        const double t = line.value("t", 0.0), rt = line.value("rt", 0.0);
        const int frame = line.value("frame", 0);
        Expect(t + 1e-6 >= lastT && frame >= lastFrame, line, "time ran backwards");
        Expect(t <= rt + 1e-6, line, "game time ahead of real time");
        // Moves on even after a broken rule, so a single step back is reported once and later
        // lines are measured from the new time.
        lastT = t;
        lastFrame = frame;

        const std::string event = line.value("event", "");
        if (event == "LevelStarted") {
            // Forgets the snakes gone, the clearing, the results and the clock, so a retry may
            // repeat them; lastT and lastFrame stay, as time must run on across levels.
            level = LevelSegment();
            level.snakes = line.value("snakes", 0);
        } else if (event == "SnakeLeft") {
            const int snake = line.value("snake", -1);
            Expect(snake >= 0 && snake < level.snakes, line, "a snake not of the level left");
            Expect(level.left.insert(snake).second, line, "a snake left twice");
        } else if (event == "BoardCleared") {
            Expect(!level.clearedAt && static_cast<int>(level.left.size()) == level.snakes, line,
                   "board cleared with snakes left or twice");
            level.clearedAt = t;
        } else if (event == "LevelCompleted") {
            const int stars = line.value("stars", 0);
            Expect(stars >= 1 && stars <= 3, line, "stars outside 1..3");
            // Without a BoardCleared line the empty optional fails the rule before it is read. A
            // board cleared at 2 lets the level complete from about 2.9999, the 1e-4 allowing for
            // rounding.
            Expect(level.clearedAt && t + 1e-4 >= *level.clearedAt + CompleteDelay, line,
                   "completed before a second had passed since the board was cleared");
            Expect(++level.results == 1, line, "a second result for one level");
        } else if (event == "LevelFailed") {
            Expect(++level.results == 1, line, "a second result for one level");
            Expect(level.clockShows == 0, line, "failed before the clock showed 0");
        } else if (event == "TimerChanged") {
            level.clockShows = line.value("seconds", 0);
            Expect(level.clockShows >= 0, line, "the clock below 0");
        }
    }

    void End(const std::vector<nlohmann::json>& events, int status, double limitSeconds,
             double frameSeconds) {
        // An empty trace gets an empty object, so value() still works and the report prints {}.
        const nlohmann::json last = events.empty() ? nlohmann::json::object() : events.back();
        Expect(status == 0, last, "exit status " + std::to_string(status));
        const bool closed = last.value("event", "") == "End";
        Expect(closed, last, "the trace does not close with End");
        if (!closed)
            return;
        // With limitSeconds 0 the time rule below has no effect, since an rt of 0 or more meets
        // it.
        const std::string result = last.value("result", "");
        // A run without a result must have used all of its time: it may stop one frame short of it.
        Expect(result == "completed" || result == "failed" ||
                   last.value("rt", 0.0) + frameSeconds + 1e-6 >= limitSeconds,
               last, "the run ended before its time without a result");
    }

private:
    LevelSegment level;
    double lastT = 0;
    int lastFrame = 0;
};

}  // namespace

TraceVerdict TraceCheck::Check(const std::vector<nlohmann::json>& events, int status, double limitSeconds,
                               double frameSeconds) {
    Checker checker;
    for (const nlohmann::json& line : events)
        checker.Line(line);
    checker.End(events, status, limitSeconds, frameSeconds);
    return checker.verdict;
}

}  // namespace wr

// The soak's rules must catch the faults they name: each case is a trace of a won level with one fault
// put in, which must be the first problem found (later ones may follow from it), or a variant that is fine.
#include <gtest/gtest.h>

#include "TraceCheck.h"

namespace wr {
namespace {

using Json = nlohmann::json;

// The same t goes into rt, and the frame is counted at 60 a second, so an untouched line keeps
// both time rules: 4.5 gives frame 270. A case that later sets t alone leaves rt and frame as they
// were.
Json Line(double t, const std::string& event, Json members = Json::object()) {
    members["t"] = t;
    members["rt"] = t;
    members["frame"] = static_cast<int>(t * 60);
    members["event"] = event;
    return members;
}

// Two snakes leave, the board is cleared and the level won.
std::vector<Json> WonLevel() {
    // The cases below address these lines by position: 1 is the clock, 3 the second snake, 4 the
    // clearing, 5 the win, 6 the end. Adding or moving a line here shifts their faults.
    return {Line(0, "LevelStarted", {{"snakes", 2}}),
            Line(0, "TimerChanged", {{"seconds", 30}}),
            Line(1, "SnakeLeft", {{"snake", 0}}),
            Line(2, "SnakeLeft", {{"snake", 1}}),
            Line(2, "BoardCleared"),
            Line(3, "LevelCompleted", {{"stars", 3}}),
            Line(5, "End", {{"result", "completed"}})};
}

struct FaultCase {
    const char* name;
    std::function<void(std::vector<Json>&)> change;
    int status = 0;
    // Must not be null, as the test builds a std::string from it.
    const char* problem;  // a part of the expected problem; empty: no problem
};

class TraceCheckCase : public ::testing::TestWithParam<FaultCase> {};

TEST_P(TraceCheckCase, FindsTheFaultFirst) {
    std::vector<Json> events = WonLevel();
    GetParam().change(events);
    TraceVerdict verdict = TraceCheck::Check(events, GetParam().status, 10, 1.0 / 60);
    // Each line meets at least the two time rules, so a count no higher than the number of lines
    // would mean that rules were skipped.
    EXPECT_GT(verdict.checks, events.size());
    if (std::string(GetParam().problem).empty()) {
        EXPECT_TRUE(verdict.problems.empty()) << verdict.problems.front();
        return;
    }
    ASSERT_FALSE(verdict.problems.empty());
    EXPECT_NE(verdict.problems[0].find(GetParam().problem), std::string::npos) << verdict.problems[0];
}

// The line must exist, since the index is not checked; a member the line lacks is added.
void Set(std::vector<Json>& events, std::size_t line, const std::string& member, Json value) {
    events[line][member] = std::move(value);
}

// One fault can break several rules. In SnakeLeavesTwice the set ends with one snake of two, so
// the clearing line is reported as well, but after the repeated snake.
INSTANTIATE_TEST_SUITE_P(
    TraceCheck, TraceCheckCase,
    ::testing::Values(
        FaultCase{"Clean", [](auto&) {}, 0, ""},
        FaultCase{"SnakeLeavesTwice", [](auto& e) { Set(e, 3, "snake", 0); }, 0, "a snake left twice"},
        FaultCase{"SnakeNotOfTheLevel", [](auto& e) { Set(e, 3, "snake", 2); }, 0,
                  "a snake not of the level"},
        FaultCase{"NoStars", [](auto& e) { Set(e, 5, "stars", 0); }, 0, "stars outside 1..3"},
        FaultCase{"FourStars", [](auto& e) { Set(e, 5, "stars", 4); }, 0, "stars outside 1..3"},
        FaultCase{"ClockBelowZero", [](auto& e) { Set(e, 1, "seconds", -1); }, 0, "the clock below 0"},
        FaultCase{"ClearedEarly", [](auto& e) { e.erase(e.begin() + 3); }, 0,
                  "board cleared with snakes left"},
        FaultCase{"CompletedUncleared", [](auto& e) { e.erase(e.begin() + 4); }, 0, "completed before"},
        FaultCase{"CompletedAtOnce", [](auto& e) { Set(e, 5, "t", 2.5); }, 0, "completed before a second"},
        FaultCase{"FailedWithTimeLeft",
                  [](auto& e) {
                      // Keeps the start and the clock line, so the failure comes while the clock
                      // still shows 30.
                      e.resize(2);
                      e.push_back(Line(5, "LevelFailed", {{"reason", "TimeUp"}}));
                      e.push_back(Line(7, "End", {{"result", "failed"}}));
                  },
                  0, "failed before the clock showed 0"},
        FaultCase{"FailedWhenTheClockRanOut",
                  [](auto& e) {
                      e.resize(2);
                      // Has to come before the failure, which is judged by the last second shown
                      // so far.
                      e.push_back(Line(5, "TimerChanged", {{"seconds", 0}}));
                      e.push_back(Line(5, "LevelFailed", {{"reason", "TimeUp"}}));
                      e.push_back(Line(7, "End", {{"result", "failed"}}));
                  },
                  0, ""},
        FaultCase{"FailedAfterWinning",
                  [](auto& e) {
                      // Goes in before the end line, between times 3 and 5, to keep time in order.
                      // The clock still shows 30, so the clock rule breaks too, but the checker
                      // counts results first.
                      e.insert(e.end() - 1, Line(4, "LevelFailed", {{"reason", "TimeUp"}}));
                  },
                  0, "a second result"},
        FaultCase{"TimeBackwards", [](auto& e) { Set(e, 4, "t", 1.5); }, 0, "time ran backwards"},
        FaultCase{"GameTimeAhead", [](auto& e) { Set(e, 6, "t", 6); }, 0, "game time ahead"},
        FaultCase{"NoEnd", [](auto& e) { e.pop_back(); }, 0, "does not close with End"},
        FaultCase{"Crashed", [](auto&) {}, 134, "exit status 134"},
        FaultCase{"StoppedEarly",
                  [](auto& e) {
                      e.resize(2);
                      // 5 + 1/60 falls short of the limit of 10, and "none" does not excuse an
                      // early stop.
                      e.push_back(Line(5, "End", {{"result", "none"}}));
                  },
                  0, "ended before its time"},
        FaultCase{"OutOfTime",
                  [](auto& e) {
                      e.resize(2);
                      e.push_back(Line(10, "End", {{"result", "none"}}));
                  },
                  0, ""},
        FaultCase{"EachSnakeOnceAgainAfterARetry",
                  [](auto& e) {
                      // The new start empties the set of snakes gone, so snake 0 may leave again.
                      // Both inserts go right before the end line, which puts the start at 4 ahead
                      // of the snake at 4.5.
                      e.insert(e.end() - 1, Line(4, "LevelStarted", {{"snakes", 2}}));
                      e.insert(e.end() - 1, Line(4.5, "SnakeLeft", {{"snake", 0}}));
                  },
                  0, ""}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace wr

// The game as it ships: one move on a small real level, from the drag to the saved next level, and the
// exit status of the program for the runs it refuses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/HeadlessRun.h"

namespace wr {
namespace {

using ::testing::ElementsAre;

// Drags the block one cell, from (3, 3) to (3, 4), and follows the consequences through the trace:
// the freed snake leaves, the board clears, the level completes a second later and the next level
// is saved.
TEST(AcceptanceRoadOfOneMove, FromTheDragOnLevelOneToTheSavedNextLevel) {
    // The right-facing snake of row 3 waits behind the block; the other one leaves by itself.
    TempFolder folder;
    const std::string prefs = (folder / "prefs.json").string();
    // The first starter level, kept as a fixture: one drag clears it.
    Trace trace =
        HeadlessRun(std::string(WRIGGLE_SOURCE_DIR) + "/tests/Scripts/Acceptance/Fixtures/Level01.json")
            .Prefs(prefs)
            .Script("1.0 down cell 3 3\n1.1 move cell 3 4\n1.2 up\n")
            .Run();
    // Checked first, because the events below mean little if the program did not end normally.
    ASSERT_EQ(trace.status, 0);

    EXPECT_EQ(trace.First("SceneLoaded")["name"], "Level");
    const auto started = trace.First("LevelStarted");
    EXPECT_EQ(started["name"], "Level01");
    EXPECT_EQ(started["number"], 1);
    // Only the listed kinds of event are compared, in trace order. The first SnakeLeft is the free
    // snake, gone before the drag ends; the second is the one the moved block lets out.
    EXPECT_THAT(
        trace.Sequence({"BlockMoved", "SnakeLeft", "BoardCleared", "LevelOver", "LevelCompleted", "End"}),
        ElementsAre("SnakeLeft", "BlockMoved", "SnakeLeft", "BoardCleared", "LevelOver", "LevelCompleted",
                    "End"));

    const auto moved = trace.First("BlockMoved");
    const auto lastSnake = trace.Named("SnakeLeft").back();
    // Snake 0 is the one that was waiting behind the block. It may leave no earlier than the move,
    // though an equal time is accepted.
    EXPECT_EQ(lastSnake["snake"], 0);
    EXPECT_GE(lastSnake["t"].get<double>(), moved["t"].get<double>());
    const auto cleared = trace.First("BoardCleared");
    // The board counts as cleared in the very frame in which the last snake leaves, with no delay
    // in between.
    EXPECT_EQ(cleared["frame"], lastSnake["frame"]);

    const auto over = trace.First("LevelOver");
    const auto completed = trace.First("LevelCompleted");
    // The pause of one second lies between the clear and the completion; LevelOver and
    // LevelCompleted then share a frame.
    EXPECT_NEAR(completed["t"].get<double>() - cleared["t"].get<double>(), 1.0, TimeTolerance);
    EXPECT_EQ(over["frame"], completed["frame"]);
    EXPECT_EQ(completed["stars"], 3);

    const auto end = trace.First("End");
    EXPECT_EQ(end["result"], "completed");
    // By the end of the run the level has already advanced from 1 to 2, and the prefs file must
    // agree.
    EXPECT_EQ(end["level"], 2);
    EXPECT_EQ(ReadPrefs(prefs)["CurrentLevel"], 2);
}

TEST(AcceptanceFrameStats, AMeasuredRunEndsWithTheCostOfItsFrames) {
    Trace trace =
        HeadlessRun(std::string(WRIGGLE_SOURCE_DIR) + "/tests/Scripts/Acceptance/Fixtures/Level01.json")
            .Script("1.0 down cell 3 3\n1.1 move cell 3 4\n1.2 up\n")
            .Option("--frame-stats")
            .Run();
    ASSERT_EQ(trace.status, 0);
    ASSERT_EQ(trace.Count("FrameStats"), 1u);
    const auto stats = trace.First("FrameStats");
    EXPECT_EQ(trace.Named("FrameStats").back()["frame"], trace.First("End")["frame"]) << "at the end";
    // The number of measured frames equals the frame number of End, so none was left out of the
    // statistics.
    EXPECT_EQ(stats["frames"], trace.First("End")["frame"]);
    // Frame costs vary between machines, so only their order is checked: the median is at most the
    // 99th percentile, which is at most the maximum.
    EXPECT_LE(stats["p50"].get<double>(), stats["p99"].get<double>());
    EXPECT_LE(stats["p99"].get<double>(), stats["max"].get<double>());
    EXPECT_GT(stats["buildMs"].get<double>(), 0);
    EXPECT_GT(stats["drawCalls"].get<int>(), 0) << "a board with its frame, tiles, blocks and snakes";
}

/// The real executable, built next to the content: exit statuses and messages are the program's own.
std::filesystem::path Program() {
    return std::filesystem::path(WRIGGLE_CONTENT_DIR).parent_path() / "wriggle";
}

struct RefusedCase {
    const char* name;
    // A word is replaced only when the whole argument equals it; options and numbers are passed on
    // as written.
    std::vector<std::string> args;  // upper-case words stand for the files and the folder of the test
    int status;
    const char* message = "";  // a fragment of what the program says on standard error
};

class AcceptanceExitStatus : public ::testing::TestWithParam<RefusedCase> {};

// Builds a shell command from the case, writes the files it mentions into a temporary folder, runs
// the program and compares its exit status and what it wrote to standard error.
TEST_P(AcceptanceExitStatus, OfTheProgram) {
    const std::filesystem::path program = Program();
    // A missing executable skips the case instead of failing it.
    if (!std::filesystem::exists(program))
        GTEST_SKIP() << program << " is not built";
    TempFolder folder;
    const std::pair<const char*, std::string> files[] = {
        {"LEVEL", R"({"width": 3, "height": 3, "timeLimit": 5})"},
        {"BAD_LEVEL", R"({"width": 3, "height": )"},
        {"SCRIPT", "0.5 tap cell 1 1\n"},
        {"BAD_SCRIPT", "0.5 tap cell 1 1\n0.6 jump\n"},
        {"BAD_SHOT", "0.5 shot\n"},
        {"FAR_SCRIPT", "0.5 tap cell 2147483647 0\n"},
        {"LONG_LEVEL", R"({"width": 3, "height": 3, "timeLimit": 3000000000})"},
    };
    // Created for each case, so a folder given as a level or script really exists and is refused
    // for being a folder, not for being absent.
    std::filesystem::create_directory(folder / "FOLDER");
    std::string command = program.string();
    for (const std::string& arg : GetParam().args) {
        std::string word = arg;
        for (const auto& [name, text] : files)
            if (arg == name) {
                // Only the files that the arguments name are written, at the moment their word is
                // met.
                word = (folder / name).string();
                std::ofstream(word) << text;
            }
        if (arg == "FOLDER")
            word = (folder / arg).string();
        // The quotes keep a path or argument with spaces together as one shell word.
        command += " '" + word + "'";
    }
    const std::filesystem::path errors = folder / "stderr.txt";
    // Standard output is discarded and standard error kept in a file. The result is a wait status,
    // so it must be tested with WIFEXITED before WEXITSTATUS can be taken from it.
    const int result = std::system((command + " >/dev/null 2>'" + errors.string() + "'").c_str());
    ASSERT_TRUE(WIFEXITED(result)) << command;
    EXPECT_EQ(WEXITSTATUS(result), GetParam().status) << command;
    std::stringstream said;
    said << std::ifstream(errors).rdbuf();
    EXPECT_NE(said.str().find(GetParam().message), std::string::npos) << said.str();
}

// "Played" is the control: the same small level with a valid script exits with 0, so the 2 of the
// other cases comes from what each of them changes. The time limit of 3000000000 seconds is far
// above the 86400 of a day.
INSTANTIATE_TEST_SUITE_P(
    , AcceptanceExitStatus,
    ::testing::Values(
        RefusedCase{"Played", {"--headless", "--level", "LEVEL", "--input", "SCRIPT", "--seconds", "1"}, 0},
        RefusedCase{"UnknownArgument", {"--headless", "--level", "LEVEL", "--speed", "2"}, 2},
        RefusedCase{"BadScriptLine", {"--headless", "--level", "LEVEL", "--input", "BAD_SCRIPT"}, 2},
        RefusedCase{"ShotWithoutFile", {"--headless", "--level", "LEVEL", "--input", "BAD_SHOT"}, 2},
        RefusedCase{"LevelThatDoesNotLoad", {"--headless", "--level", "BAD_LEVEL"}, 2},
        RefusedCase{"LevelFolder", {"--headless", "--level", "FOLDER"}, 2, "is a folder"},
        RefusedCase{
            "ScriptFolder", {"--headless", "--level", "LEVEL", "--input", "FOLDER"}, 2, "is a folder"},
        RefusedCase{"CellBeyondReach",
                    {"--headless", "--level", "LEVEL", "--input", "FAR_SCRIPT"},
                    2,
                    "expected cell coordinates"},
        RefusedCase{
            "TimeLimitAboveADay", {"--headless", "--level", "LONG_LEVEL"}, 2, "timeLimit: expected at most"},
        RefusedCase{
            "HeadlessScreenshot", {"--headless", "--screenshot", "FOLDER/shot.png"}, 2, "--screenshot"},
        RefusedCase{"NegativeSeed", {"--headless", "--seed", "-1"}, 2, "expected a whole number from 0"},
        RefusedCase{"FrameStatsInAWindow", {"--frame-stats", "--level", "LEVEL"}, 2, "--frame-stats"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Where there is no display, however the runtime folder is set (without one, libwayland had its say first).
struct NoDisplayCase {
    const char* name;
    // Inserted unquoted after the other -u options, since it may be either another -u with its
    // name or an assignment. It has to come before the timeout command, which is where env stops
    // reading its own arguments.
    const char* runtimeFolder;  // an env(1) argument
};

class AcceptanceWindowedRun : public ::testing::TestWithParam<NoDisplayCase> {};

// Removes the variables that could lead to a display or choose a video driver, then runs the
// program under a limit of 5 seconds. Standard error is merged into the pipe so that everything
// printed can be compared.
TEST_P(AcceptanceWindowedRun, WithoutADisplayStopsAtOnceSayingOnlyWhatToDoInstead) {
    if (!std::filesystem::exists(Program()))
        GTEST_SKIP() << Program() << " is not built";
    TempFolder folder;
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                                std::string(GetParam().runtimeFolder) + " timeout 5 '" + Program().string() +
                                "' --prefs '" + (folder / "prefs.json").string() + "' 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    // Reads until the program closes its output, joining pieces of at most 255 characters, so a
    // longer line is still collected whole.
    for (char buffer[256]; std::fgets(buffer, sizeof buffer, pipe);)
        output += buffer;
    const int result = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(result)) << output;
    EXPECT_EQ(WEXITSTATUS(result), 1) << output;  // timeout's own status would be 124
    // Compared as a whole and not searched for a fragment, so a single extra line from a library
    // fails the test.
    EXPECT_EQ(output, "error: No window could be opened (no display); try --headless or --screenshot\n");
}

// Covers a runtime folder that is unset, one given as a relative path and one that is an existing
// absolute path; the message must be identical in all three.
INSTANTIATE_TEST_SUITE_P(, AcceptanceWindowedRun,
                         ::testing::Values(NoDisplayCase{"RuntimeFolderUnset", "-u XDG_RUNTIME_DIR"},
                                           NoDisplayCase{"RuntimeFolderRelative", "XDG_RUNTIME_DIR=run"},
                                           NoDisplayCase{"RuntimeFolderSet", "XDG_RUNTIME_DIR=/tmp"}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace wr

// wriggle-levels as a designer meets it: the program itself, its exit statuses and what it says, for the
// limits it applies; and the guard that turns running out of memory into a message.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>

#include "Commands.h"
#include "LevelData.h"
#include "support/TempFolder.h"

namespace wr {
namespace {

// The program is expected beside the content folder. The folder's path must not end in a slash,
// since parent_path would then strip only the slash and look inside the folder.
std::filesystem::path Program() {
    return std::filesystem::path(WRIGGLE_CONTENT_DIR).parent_path() / "wriggle-levels";
}

// A file that is missing or empty reads as an empty string, so the checks below fail with a plain
// message and nothing throws.
std::string ReadText(const std::filesystem::path& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

// 65 snakes side by side, one more than the solver takes.
std::string ManySnakes() {
    std::string snakes;
    for (int i = 0; i < 65; ++i) {
        // Each snake takes two cells of a row, so 32 of them fill the 64 columns: snake 33 lies on
        // [2, 1] and [3, 1], and the last, 64, starts row 2 at [0, 2].
        std::string x = std::to_string(2 * (i % 32)), x1 = std::to_string(2 * (i % 32) + 1),
                    y = std::to_string(i / 32);
        snakes += (i ? ", " : "") + ("{\"cells\": [[" + x + ", " + y + "], [" + x1 + ", " + y + "]]}");
    }
    return R"({"width": 64, "height": 64, "timeLimit": 0, "snakes": [)" + snakes + "]}";
}

// The defaults make a check pass when a case leaves it out: an empty fragment is found in any
// text. For the same reason unsaid defaults to null and not to an empty string, which would always
// be found and fail the case.
struct CommandCase {
    const char* name;
    std::vector<std::string> args;  // upper-case words stand for the files and folders of the test
    int status;
    const char* out = "";          // a fragment of standard output
    const char* err = "";          // a fragment of standard error
    const char* unsaid = nullptr;  // what standard error must not hold
};

class WriggleLevelsProgram : public ::testing::TestWithParam<CommandCase> {};

// Writes the input files into a new folder, runs the program through the shell with both outputs
// sent to files there, then compares the exit status and the texts with the case.
TEST_P(WriggleLevelsProgram, ExitsAndSays) {
    ASSERT_TRUE(std::filesystem::exists(Program())) << Program() << " is not built";
    TempFolder folder;
    // Made before the files are written, because an ofstream creates no folders. OUT is left
    // unmade, so cases that name it start without their output folder.
    std::filesystem::create_directories(folder / "PACK");
    // LEVEL and FIXED differ only in the block's kind, and that alone turns a par of 1 into no
    // solution. HUGE is two bytes over the limit, and its leading spaces are valid JSON, so only
    // its length can be refused.
    const std::pair<const char*, std::string> files[] = {
        {"LEVEL", R"({"width": 3, "height": 3, "timeLimit": 0, "snakes": [{"cells": [[0, 1], [1, 1]]}],
                      "blocks": [{"cells": [[2, 1]]}]})"},
        {"FIXED", R"({"width": 3, "height": 3, "timeLimit": 0, "snakes": [{"cells": [[0, 1], [1, 1]]}],
                      "blocks": [{"kind": "Fixed", "cells": [[2, 1]]}]})"},
        {"MANY_SNAKES", ManySnakes()},
        {"PACK/Level001.json", ManySnakes()},
        {"HUGE", std::string(LevelData::MaxFileBytes, ' ') + "{}"},
        {"AFILE", "not a folder"},
    };
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before the program reads them.
    for (const auto& [name, text] : files)
        std::ofstream(folder / name) << text;
    std::string command = Program().string();
    // Taken by value because the word is rewritten below, while the case's own list is const.
    for (std::string word : GetParam().args) {
        // Only the start of a word is compared, so OUT/pack.html becomes a path in the folder,
        // while options and numbers pass through unchanged.
        for (const char* name : {"LEVEL", "FIXED", "MANY_SNAKES", "HUGE", "PACK", "AFILE", "OUT"})
            if (word.starts_with(name))
                word = (folder / word).string();
        // The single quotes keep a path with spaces together as one argument; a word must
        // therefore hold no single quote itself.
        command += " '" + word + "'";
    }
    const std::string out = (folder / "stdout.txt").string(), err = (folder / "stderr.txt").string();
    // std::system returns a wait status, not the exit status, so the macros below have to take it
    // apart; on Linux an exit with 2 arrives as 512.
    const int result = std::system((command + " >'" + out + "' 2>'" + err + "'").c_str());
    ASSERT_TRUE(WIFEXITED(result)) << command;
    EXPECT_EQ(WEXITSTATUS(result), GetParam().status) << command << "\n" << ReadText(err);
    EXPECT_NE(ReadText(out).find(GetParam().out), std::string::npos) << ReadText(out);
    EXPECT_NE(ReadText(err).find(GetParam().err), std::string::npos) << ReadText(err);
    // Null must be skipped here, since std::string::find cannot take a null pointer.
    if (GetParam().unsaid) {
        EXPECT_EQ(ReadText(err).find(GetParam().unsaid), std::string::npos) << ReadText(err);
    }
}

// Shared by two cases: one state over the cap, and a number too large for 32 bits, which must get
// the same answer and not wrap round.
const char* const OverTheCap = "--limit takes 1 to 50000000 states";

// The cases keep to three statuses: 0 when the work succeeds, 1 when it ran but the answer is no
// (an invalid level, no solution, no board kept), and 2 when something asked for is refused.
// Refusals speak on standard error, so they pass an empty fragment for standard output. The two
// cases with Level001 as unsaid use a pack whose only level would be refused by name; its absence
// shows that the page's path was checked before any level was solved.
INSTANTIATE_TEST_SUITE_P(
    , WriggleLevelsProgram,
    ::testing::Values(
        // What the solver cannot hold: validate names it, solve and report refuse it.
        CommandCase{"ValidateNamesTheSolversLimit",
                    {"validate", "MANY_SNAKES"},
                    1,
                    "/snakes: more than 64 snakes, the solver's limit"},
        CommandCase{"SolveRefusesBeyondTheSolver",
                    {"solve", "MANY_SNAKES"},
                    2,
                    "",
                    "/snakes: more than 64 snakes, the solver's limit (run validate)"},
        CommandCase{"ReportLeavesOutWhatSolveRefuses",
                    {"report", "PACK", "OUT/pack.html"},
                    2,
                    "",
                    "more than 64 snakes, the solver's limit (run validate); left out"},
        CommandCase{"NoSolutionHasNoPar", {"solve", "FIXED"}, 1, R"("solvable":false,"par":null)"},
        CommandCase{"ASolutionHasItsPar", {"solve", "LEVEL"}, 0, R"("solvable":true,"par":1)"},
        // Bounds.
        CommandCase{"FileLongerThanTheGameReads",
                    {"validate", "HUGE"},
                    2,
                    "",
                    "cannot be read: longer than 1048576 bytes, the game's limit"},
        CommandCase{"SolveLimitOverTheCap", {"solve", "LEVEL", "--limit", "50000001"}, 2, "", OverTheCap},
        CommandCase{"SolveLimitPast32Bits", {"solve", "LEVEL", "--limit", "5000000000"}, 2, "", OverTheCap},
        CommandCase{"RenderSizeOverTheCap",
                    {"render", "LEVEL", "OUT/level.png", "--size", "16384x16384"},
                    2,
                    "",
                    "--size: at most 4096 pixels a side"},
        CommandCase{"ReportChecksItsPageBeforeTheWork",
                    {"report", "PACK", "AFILE/pack.html"},
                    2,
                    "",
                    "AFILE/pack.html: its folder cannot be made",
                    "Level001"},
        CommandCase{
            "ReportPageThatIsAFolder", {"report", "PACK", "PACK"}, 2, "", "PACK: is a folder", "Level001"},
        CommandCase{
            "GenerateStopsAtItsTimeLimit",
            {"generate", "--size", "64x64", "--snakes", "64", "--blocks", "64", "--seconds", "1", "OUT"},
            1,
            "",
            "0 of 1 boards kept"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The function is a plain pointer, so the lambdas that fill it must capture nothing.
struct ThrowCase {
    const char* name;
    int (*run)(const Words&);
    const char* said;
};

class RunCommandGuard : public ::testing::TestWithParam<ThrowCase> {};

TEST_P(RunCommandGuard, EndsWithAMessageAndStatusTwo) {
    // The name given here comes back in the message, after the program's own.
    const Command command{"solve", "", GetParam().run};
    ::testing::internal::CaptureStderr();
    // EXPECT and not ASSERT: an early return would leave standard error captured, as the next line
    // is what ends the capture.
    EXPECT_EQ(RunCommand(command, {}), 2);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find(GetParam().said), std::string::npos);
}

// Running out of memory has a wording of its own, while the other exception is reported by its
// what() text. That fragment stops after the words given to the constructor, because what follows
// them differs between standard libraries.
INSTANTIATE_TEST_SUITE_P(
    , RunCommandGuard,
    ::testing::Values(ThrowCase{"OutOfMemory", [](const Words&) -> int { throw std::bad_alloc(); },
                                "wriggle-levels solve: out of memory"},
                      ThrowCase{"FileSystem",
                                [](const Words&) -> int {
                                    throw std::filesystem::filesystem_error(
                                        "cannot list", "levels",
                                        std::make_error_code(std::errc::permission_denied));
                                },
                                "wriggle-levels solve: filesystem error: cannot list"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace wr

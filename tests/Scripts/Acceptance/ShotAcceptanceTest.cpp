// `shot` lines in the input script: the frame drawn at that time, through the real GL backend. These run
// the program itself, since drawing needs its own GL context (and Mesa's leaks stay out of this process).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "storage/Files.h"
#include "storage/ImageCodec.h"
#include "support/TempFolder.h"

namespace wr {
namespace {

// Each test runs the built program through the shell in a temporary folder and judges it by what
// it leaves there: the exit status, the trace and the pictures. Play writes the level and script
// files, then hands over to RunProgram, which sends the trace to trace.jsonl. Events reads that
// file back, so it must follow a run in the same folder.
constexpr const char* Level = R"({"width": 4, "height": 4, "timeLimit": 30,
    "snakes": [{"cells": [[0, 1], [1, 1]]}], "blocks": [{"kind": "Free", "cells": [[3, 1]]}]})";

/// Runs the program headless in the folder with the arguments; the trace goes to trace.jsonl there.
/// Returns the exit status, or -1 when the program is not built.
int RunProgram(const TempFolder& folder, const std::string& args) {
    // parent_path drops the last component, so the program is expected beside the content folder;
    // a trailing slash on the macro would make this look inside it.
    const std::filesystem::path program =
        std::filesystem::path(WRIGGLE_CONTENT_DIR).parent_path() / "wriggle";
    if (!std::filesystem::exists(program))
        return -1;
    // The cd makes relative paths in args and in the script land in the temporary folder. args
    // goes in unquoted, so callers quote their own paths.
    const std::string command = "cd '" + folder.Path().string() + "' && ASAN_OPTIONS=detect_leaks=0 '" +
                                program.string() + "' --headless --trace --size 360x640 " + args +
                                " >trace.jsonl 2>/dev/null";
    const int result = std::system(command.c_str());
    // system returns a wait status, where an exit code of 1 arrives as 256 on Linux. A shell that
    // did not exit normally gives -2, kept apart from -1 so that it fails a test instead of
    // skipping it.
    return WIFEXITED(result) ? WEXITSTATUS(result) : -2;
}

/// Plays the small level with the script.
int Play(const TempFolder& folder, const std::string& script, const std::string& extra = "") {
    // The unnamed stream closes at the end of its statement, so the file is complete before the
    // program starts.
    std::ofstream(folder / "level.json") << Level;
    std::ofstream(folder / "moves.txt") << script;
    return RunProgram(folder, "--seconds 1.5 --level level.json --input moves.txt " + extra);
}

std::vector<nlohmann::json> Events(const TempFolder& folder, std::string_view name) {
    std::vector<nlohmann::json> events;
    std::ifstream trace(folder / "trace.jsonl");
    for (std::string line; std::getline(trace, line);)
        if (auto event = nlohmann::json::parse(line); event["event"] == name)
            events.push_back(event);
    return events;
}

TEST(AcceptanceShot, TheSameSeedDrawsTheSamePicture) {
    // The shot falls between the move and the release, so the pictures compared show a drag in
    // progress.
    const std::string script = "0.8 down cell 3 1\n0.9 move cell 3 2\n1.0 shot shots/drag.png\n1.2 up\n";
    TempFolder first, second;
    const int status = Play(first, script, "--seed 7");
    if (status == -1)
        GTEST_SKIP() << "the program is not built";
    ASSERT_EQ(status, 0);
    ASSERT_EQ(Play(second, script, "--seed 7"), 0);

    auto bytes = ReadFileBytes(first / "shots/drag.png");
    // Without this check two empty results would compare equal below.
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes, ReadFileBytes(second / "shots/drag.png"));
    auto picture = DecodeImage(*bytes);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 360);
    EXPECT_EQ(picture->height, 640);
}

TEST(AcceptanceShot, ThatCannotBeWrittenIsAWarningAndTheRunGoesOn) {
    TempFolder folder;
    // A regular file of this name keeps a folder of the same name from being created.
    std::ofstream(folder / "blocker") << "a file where the shot wants a folder";
    const int status = Play(folder, "0.5 shot blocker/frame.png\n1.0 inspect\n");
    if (status == -1)
        GTEST_SKIP() << "the program is not built";
    EXPECT_EQ(status, 0);
    int aboutTheShot = 0;
    for (const auto& warning : Events(folder, "Warning"))
        aboutTheShot += warning["message"].get<std::string>().find("blocker/frame.png") != std::string::npos;
    EXPECT_EQ(aboutTheShot, 1);
    EXPECT_FALSE(std::filesystem::exists(folder / "blocker/frame.png"));
}

TEST(AcceptanceShot, TheReadmeExampleClearsTheFirstLevelAndShootsIt) {
    TempFolder folder;
    const std::string source = WRIGGLE_SOURCE_DIR;
    // The source paths are quoted here because the shell would split them at a space.
    const int status = RunProgram(folder, "--level '" + source + "/content/Levels/Level001.json' --input '" +
                                              source + "/content/Examples/FirstMove.txt'");
    if (status == -1)
        GTEST_SKIP() << "the program is not built";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Events(folder, "Scene").size(), 1u);
    EXPECT_EQ(Events(folder, "LevelCompleted").size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(folder / "out/first-move.png"));
}

}  // namespace
}  // namespace wr

// The review board's folders (tests/shots/): each one a level that loads without a warning and an input
// script that parses and takes at least one shot, so that bin/shots never meets a broken folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "InputScript.h"
#include "LevelData.h"
#include "core/Log.h"

namespace wr {
namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(ReviewBoard, EveryFolderHoldsALevelAndAScriptThatShoots) {
    std::vector<std::string> warnings;  // they name the file
    int observer = Log::AddObserver([&](const LogEntry& entry) {
        if (entry.level == LogLevel::Warning)
            warnings.push_back(entry.message);
    });
    int folders = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(WRIGGLE_SOURCE_DIR) + "/tests/shots")) {
        if (!entry.is_directory())
            continue;
        ++folders;
        SCOPED_TRACE(entry.path().string());
        const auto level = entry.path() / "level.json";
        if (std::filesystem::exists(entry.path() / "daily.txt"))  // the day whose daily puzzle it plays
            EXPECT_GE(std::stoi(ReadText(entry.path() / "daily.txt")), 0);
        else
            EXPECT_TRUE(LevelData::FromJson(ReadText(level), level.string()).has_value());
        auto script = InputScript::Parse(ReadText(entry.path() / "input.txt"), "input.txt");
        if (auto* error = std::get_if<std::string>(&script))
            ADD_FAILURE() << *error;
        else
            EXPECT_TRUE(std::get<InputScript>(script).HasShots());
    }
    Log::RemoveObserver(observer);
    EXPECT_GE(folders, 5);
    EXPECT_THAT(warnings, ::testing::IsEmpty());
}

}  // namespace
}  // namespace wr

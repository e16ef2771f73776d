/*
 * Exercises the saved level, the one-time level choice and the star records of Progress, through
 * its own calls and through preferences files written by hand. Each test builds an Engine before
 * it touches Progress, and the star tests then point Preferences at a file in their own
 * TempFolder. One star suite records results and reads them back through a second Engine, while
 * the other puts raw JSON in place first and also checks the captured log. In the tables, the name
 * of a case becomes the suffix of its test.
 */
#include "Progress.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/Engine.h"
#include "core/Log.h"
#include "storage/Preferences.h"
#include "support/TempFolder.h"

namespace wr {
namespace {

struct AdvanceCase {
    const char* name;
    int furthest;
    int completed;
    int saved;  // after the completion
};

class ProgressAdvanceTest : public ::testing::TestWithParam<AdvanceCase> {};

TEST_P(ProgressAdvanceTest, SavesTheLevelAfterTheCompletedOneButNeverMovesBack) {
    const AdvanceCase& c = GetParam();
    Engine engine;
    Progress::SetSavedLevel(c.furthest);
    Progress::AdvancePast(c.completed);
    EXPECT_EQ(Progress::SavedLevel(), c.saved);
}

// Completing 5 asks for 6: a saved 5 rises to 6, but a saved 9 stays. The last row completes the
// largest int, where adding one would overflow, so the same maximum is expected.
INSTANTIATE_TEST_SUITE_P(, ProgressAdvanceTest,
                         ::testing::Values(AdvanceCase{"TheFurthest", 5, 5, 6},
                                           AdvanceCase{"AnEarlierOne", 9, 5, 9},
                                           AdvanceCase{"TheOneBefore", 6, 5, 6},
                                           AdvanceCase{"AtTheTopOfTheRange", 1,
                                                       std::numeric_limits<int>::max(),
                                                       std::numeric_limits<int>::max()}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(ProgressChoiceTest, TheChosenLevelIsPlayedOnceThenTheSavedOne) {
    Engine engine;
    Progress::SetSavedLevel(9);
    EXPECT_EQ(Progress::TakeLevelToPlay(), 9);
    // The first take uses the choice up, so the second returns the saved 9 again.
    Progress::ChooseNextScene(5);
    EXPECT_EQ(Progress::TakeLevelToPlay(), 5);
    EXPECT_EQ(Progress::TakeLevelToPlay(), 9);
    EXPECT_EQ(Progress::SavedLevel(), 9);
}

struct StarsCase {
    const char* name;
    std::vector<int> results;  // in the order they were earned
    int kept;
};

class ProgressStarsTest : public ::testing::TestWithParam<StarsCase> {};

TEST_P(ProgressStarsTest, TheBestResultStays) {
    const StarsCase& c = GetParam();
    TempFolder folder;
    const auto path = folder / "prefs.json";
    {
        // This engine ends with the scope, before the next one is built, so the later checks read
        // the stars through a new engine and the same file.
        Engine engine;
        Preferences::UseFile(path);
        for (int stars : c.results)
            Progress::RecordStars(4, stars);
        EXPECT_EQ(Progress::BestStars(4), c.kept);
    }
    Engine engine;
    Preferences::UseFile(path);
    EXPECT_EQ(Progress::BestStars(4), c.kept) << "as saved";
    EXPECT_EQ(Progress::BestStars(5), 0) << "another level";
}

// A result of 9 is cut to 3 when recorded, whereas a 7 found in a file counts as 0.
INSTANTIATE_TEST_SUITE_P(, ProgressStarsTest,
                         ::testing::Values(StarsCase{"None", {}, 0}, StarsCase{"OneThenThree", {1, 3}, 3},
                                           StarsCase{"ThreeThenOne", {3, 1}, 3},
                                           StarsCase{"TwoTwice", {2, 2}, 2},
                                           StarsCase{"BeyondThree", {9}, 3}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

struct FileCase {
    const char* name;
    const char* file;
    int stars4;  // read for level 4
    int total;
    std::optional<std::string> warning;  // a fragment of the one warning, if any
};

class ProgressStarsFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(ProgressStarsFileTest, ReadsWhatAFileHolds) {
    const FileCase& c = GetParam();
    TempFolder folder;
    const auto path = folder / "prefs.json";
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // Preferences opens it.
    std::ofstream(path) << c.file;
    // Capturing starts before the file is opened, so a warning raised on opening is caught too.
    LogCapture log;
    Engine engine;
    Preferences::UseFile(path);
    EXPECT_EQ(Progress::BestStars(4), c.stars4);
    EXPECT_EQ(Progress::TotalStars(), c.total);
    EXPECT_EQ(Progress::TotalStars(), c.total) << "read again";
    std::vector<std::string> warnings = log.Warnings();
    if (!c.warning) {
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        return;
    }
    // An assertion, because the lines below index the first warning.
    ASSERT_EQ(warnings.size(), 1u) << "once a run";
    EXPECT_NE(warnings[0].find(path.string()), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(*c.warning), std::string::npos) << warnings[0];
}

// Bad values count as 0 and leave the other levels alone: 7 and 3 total 3. Keys that aren't a
// plain level number, even "Stars_04", are passed over without a warning.
INSTANTIATE_TEST_SUITE_P(
    , ProgressStarsFileTest,
    ::testing::Values(
        FileCase{"OldFileWithoutStars", R"({"CurrentLevel": 7, "SoundOn": 1})", 0, 0, std::nullopt},
        FileCase{"SomeLevels", R"({"CurrentLevel": 7, "Stars_4": 2, "Stars_1": 3, "Stars_6": 1})", 2, 6,
                 std::nullopt},
        FileCase{"OutOfRange", R"({"Stars_4": 7, "Stars_1": 3})", 0, 3, "'Stars_4' holds 7"},
        FileCase{"Negative", R"({"Stars_4": -1})", 0, 0, "'Stars_4' holds -1"},
        FileCase{"NotANumber", R"({"Stars_4": "three", "Stars_2": 2})", 0, 2, "'Stars_4'"},
        FileCase{"NotALevel", R"({"Stars_": 3, "Stars_x": 3, "Stars_04": 3, "Stars_2": 1})", 0, 1,
                 std::nullopt}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace wr

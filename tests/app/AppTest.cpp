/*
 * Checks where ApplyCommonOptions leaves the preferences: in a file or in memory. Each test
 * creates an Engine, applies a set of options and then asks Preferences::Current() whether it is
 * file-backed. The first suite varies the kind of run without a --prefs path, the second gives
 * paths the file system cannot resolve.
 */
#include "app/App.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/Engine.h"
#include "core/Log.h"
#include "storage/Preferences.h"
#include "support/TempFolder.h"

namespace wr {
namespace {

struct PrefsCase {
    const char* name;
    bool headless;
    bool screenshot;
    bool usesPlayersFile;
};

class AppPreferencesTest : public ::testing::TestWithParam<PrefsCase> {};

// Only a windowed game reads and writes the player's saved progress when no --prefs is given.
TEST_P(AppPreferencesTest, OnlyTheWindowedGameUsesThePlayersFile) {
    // Stands in for the player's data folder, so the windowed case never touches the real one.
    TempFolder dataHome;
    const char* previous = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the pointer getenv returned.
    std::string saved = previous ? previous : "";
    ::setenv("XDG_DATA_HOME", dataHome.Path().c_str(), 1);
    {
        // The inner block ends the engine's life while the variable still points at the temporary
        // folder.
        Engine engine;
        AppOptions options;
        options.headless = GetParam().headless;
        if (GetParam().screenshot)
            options.screenshotPath = (dataHome / "shot.png").string();
        ApplyCommonOptions(options, 100, 100);
        EXPECT_EQ(Preferences::Current().IsFileBacked(), GetParam().usesPlayersFile);
    }
    // A variable that was unset is removed again, since set-but-empty is a different state.
    previous ? ::setenv("XDG_DATA_HOME", saved.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
}

INSTANTIATE_TEST_SUITE_P(Runs, AppPreferencesTest,
                         ::testing::Values(PrefsCase{"windowed", false, false, true},
                                           PrefsCase{"headless", true, false, false},
                                           PrefsCase{"screenshot", false, true, false}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A --prefs path that cannot be followed: the run warns, naming it, and plays on in memory.
class AppPrefsPathTest : public ::testing::TestWithParam<std::string> {};

TEST_P(AppPrefsPathTest, APathThatCannotBeFollowedLeavesTheRunInMemory) {
    TempFolder temp;
    // The link's target is relative to its own folder, so loop.json points at itself. The other
    // case makes a name of 300 + 5 = 305 characters, past the 255 bytes common file systems allow.
    std::filesystem::path file = temp / "loop.json";
    if (GetParam() == "symlink loop")
        std::filesystem::create_symlink("loop.json", file);
    else
        file = temp / (std::string(300, 'p') + ".json");
    Engine engine;
    // Must exist before the options are applied in order to catch their warning.
    LogCapture log;
    AppOptions options;
    options.headless = true;
    options.prefsPath = file.string();
    EXPECT_NO_THROW(ApplyCommonOptions(options, 100, 100));
    EXPECT_FALSE(Preferences::Current().IsFileBacked());
    EXPECT_TRUE(log.Contains(file.string()));
}

INSTANTIATE_TEST_SUITE_P(Paths, AppPrefsPathTest, ::testing::Values("symlink loop", "long name"),
                         [](const auto& caseInfo) {
                             // A test name may not contain a space, so the parameters are mapped
                             // to plain words.
                             return caseInfo.param == "long name" ? "LongName" : "Loop";
                         });

}  // namespace
}  // namespace wr

/*
 * Checks the static preference calls, which act on the current store of the running engine: an
 * empty one in memory at first, a file's after UseFile, and memory again after UseMemory. The last
 * tests derive the default file path from environment variables, which a small guard object sets
 * and afterwards puts back.
 */
#include "storage/Preferences.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "core/Engine.h"
#include "support/TempFolder.h"

namespace wr {
namespace {

// The inner block ends the first engine, and the value set during its run must not reach the
// second one.
TEST(PreferencesTest, EachEngineStartsWithAnEmptyMemoryStore) {
    {
        Engine engine;
        EXPECT_FALSE(Preferences::Current().IsFileBacked());
        Preferences::SetInt("SoundEnabled", 0);
        EXPECT_TRUE(Preferences::Save());
        EXPECT_EQ(Preferences::GetInt("SoundEnabled", 1), 0);
    }
    Engine engine;
    EXPECT_FALSE(Preferences::HasKey("SoundEnabled"));
}

TEST(PreferencesTest, UseFileReadsAndSavesThatFileUntilUseMemory) {
    TempFolder temp;
    std::filesystem::path file = temp / "prefs.json";
    {
        // Closed before UseFile, which could otherwise read the file but not save to it.
        PreferenceStore earlier = PreferenceStore::OpenFile(file);
        earlier.SetInt("CurrentLevel", 9);
        ASSERT_TRUE(earlier.Save());
    }
    Engine engine;
    Preferences::UseFile(file);
    EXPECT_EQ(Preferences::GetInt("CurrentLevel", 1), 9);
    Preferences::SetInt("CurrentLevel", 10);
    ASSERT_TRUE(Preferences::Save());
    // This store opens while the engine still holds the file, so it can only read, which is enough
    // to see what was saved.
    EXPECT_EQ(PreferenceStore::OpenFile(file).GetInt("CurrentLevel"), 10);

    Preferences::UseFile(file);  // again: this copy's own lock does not shut it out
    EXPECT_TRUE(Preferences::Current().IsFileBacked());
    EXPECT_EQ(Preferences::GetInt("CurrentLevel"), 10);

    Preferences::UseMemory();
    EXPECT_FALSE(Preferences::HasKey("CurrentLevel"));
    Preferences::SetInt("CurrentLevel", 11);
    // The 11 goes to the memory store, so the file must still hold 10.
    Preferences::Save();
    EXPECT_EQ(PreferenceStore::OpenFile(file).GetInt("CurrentLevel"), 10);
}

// Sets or clears an environment variable for the life of the object.
class ScopedEnvironment {
public:
    // A null value removes the variable. The old text is copied before the change, because setenv
    // may invalidate the pointer that getenv returned.
    ScopedEnvironment(const char* variable, const char* value) : name(variable) {
        if (const char* old = std::getenv(variable))
            previous = old;
        value ? ::setenv(variable, value, 1) : ::unsetenv(variable);
    }
    ~ScopedEnvironment() { previous ? ::setenv(name, previous->c_str(), 1) : ::unsetenv(name); }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name;
    // Without a value the variable was not set before, and the destructor then removes it instead
    // of setting it to empty text.
    std::optional<std::string> previous;
};

// A null field stands for a variable that is not set.
struct DefaultPathCase {
    const char* xdgDataHome;
    const char* home;
    const char* expected;
};

class DefaultFilePathTest : public ::testing::TestWithParam<DefaultPathCase> {};

TEST_P(DefaultFilePathTest, FollowsTheDataHome) {
    ScopedEnvironment xdg("XDG_DATA_HOME", GetParam().xdgDataHome);
    ScopedEnvironment home("HOME", GetParam().home);
    EXPECT_EQ(Preferences::DefaultFilePath(), std::filesystem::path(GetParam().expected));
}

// XDG_DATA_HOME wins over HOME when both are set: "/data" gives a path under /data. Without it the
// path goes through .local/share below HOME.
INSTANTIATE_TEST_SUITE_P(
    Environments, DefaultFilePathTest,
    ::testing::Values(DefaultPathCase{"/data", "/home/p", "/data/WriggleRoom/prefs.json"},
                      DefaultPathCase{nullptr, "/home/p", "/home/p/.local/share/WriggleRoom/prefs.json"},
                      DefaultPathCase{"", "/home/p", "/home/p/.local/share/WriggleRoom/prefs.json"},
                      DefaultPathCase{nullptr, nullptr, ""}));

}  // namespace
}  // namespace wr

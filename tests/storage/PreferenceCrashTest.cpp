/*
 * Saves preferences to an in-memory file system that can fail, lose power or report a false sync
 * at one chosen step, then reopens them and checks that exactly one whole state comes back. The
 * parameterized fixture stores an old state, strikes the save of a new one, and leaves the files
 * and the save's result to the test body. The remaining tests put cut-off, oversized or unreadable
 * contents at the same path and check what opening does with them.
 */
#include <gtest/gtest.h>

#include "core/Log.h"
#include "storage/MemoryFileSystem.h"
#include "storage/PreferenceStore.h"

namespace wr {
namespace {

using Fault = MemoryFileSystem::Fault;
using Values = std::map<std::string, int>;

const std::filesystem::path File = "/profile/prefs.json";
const Values Old{{"CurrentLevel", 1}}, New{{"CurrentLevel", 2}};
// A save over an existing file, step by step.
const std::vector<std::string> SaveSteps{"create", "write",  "sync",       "link",
                                         "rename", "rename", "sync folder"};

// The parameter pairs a fault with the zero-based index in SaveSteps of the step it strikes.
class PreferenceCrashTest : public ::testing::TestWithParam<std::tuple<Fault, int>> {
protected:
    // The old state saved and synced, then a save of the new state with the fault.
    void SetUp() override {
        {
            // The inner scope closes this store before the next one opens the file; two stores
            // open at once would leave the second working in memory only.
            PreferenceStore store = PreferenceStore::OpenFile(File, files);
            store.SetInt("CurrentLevel", 1);
            ASSERT_TRUE(store.Save());
            ASSERT_TRUE(store.Save());  // the old state now has a previous generation too
        }
        // Drops the steps of the two setup saves, so that the recorded steps, and the index given
        // to Strike, count from the start of the save under test.
        files.ResetSteps();
        auto [fault, step] = GetParam();
        files.Strike(fault, step);
        PreferenceStore store = PreferenceStore::OpenFile(File, files);
        store.SetInt("CurrentLevel", 2);
        saved = store.Save();
    }

    static Values Reload(MemoryFileSystem& at) { return PreferenceStore::OpenFile(File, at).Values(); }

    MemoryFileSystem files;
    bool saved = false;
    LogCapture log;
};

TEST_P(PreferenceCrashTest, AReloadGivesExactlyTheOldOrTheNewState) {
    auto [fault, step] = GetParam();
    // A struck step is recorded too, and nothing may follow it: a fault at step 3 leaves "create",
    // "write", "sync", "link". With LyingSync the save notices nothing, so it runs all seven steps
    // and reports success, as a clean one does.
    EXPECT_EQ(files.Steps(), fault == Fault::None || fault == Fault::LyingSync
                                 ? SaveSteps
                                 : std::vector(SaveSteps.begin(), SaveSteps.begin() + step + 1));
    EXPECT_EQ(saved, fault == Fault::None || fault == Fault::LyingSync);
    // Whatever part of the unsynced folder changes a power cut keeps, and with unsynced data lost.
    for (std::size_t kept = 0; kept <= files.UnsyncedFolderChanges(); ++kept) {
        MemoryFileSystem after = files.AfterPowerCut(kept);
        Values values = Reload(after);
        EXPECT_TRUE(values == Old || values == New) << kept << " folder changes kept";
        // Only an honest, complete save with all its folder changes kept must give the new state.
        // In the other rounds the old one is equally right, since the cut may have undone the
        // renames or lost the data.
        if (fault == Fault::None && kept == files.UnsyncedFolderChanges()) {
            EXPECT_EQ(values, New);
        }
    }
    if (fault != Fault::Cut) {  // the run goes on after a failed step: it sees one state too
        // A failed "sync folder" comes after both renames, so the new file is already in place
        // although Save returned false; a failure at any earlier step leaves the old one. Testing
        // saved first keeps the -1 of the Fault::None case from being used as an index after a
        // successful save.
        bool replaced = saved || SaveSteps[static_cast<std::size_t>(step)] == "sync folder";
        EXPECT_EQ(Reload(files), replaced ? New : Old);
    }
}

// Two faults at each of the steps 0 to 6 make 14 cases.
INSTANTIATE_TEST_SUITE_P(Steps, PreferenceCrashTest,
                         ::testing::Combine(::testing::Values(Fault::Fail, Fault::Cut),
                                            ::testing::Range(0, static_cast<int>(SaveSteps.size()))));
// Fault::None strikes nothing and so carries -1; LyingSync strikes index 2, the "sync" of the
// file's data.
INSTANTIATE_TEST_SUITE_P(Clean, PreferenceCrashTest,
                         ::testing::Values(std::tuple(Fault::None, -1), std::tuple(Fault::LyingSync, 2)));

// The second save keeps the file of the first as the previous generation, so the damage must cost
// one save, from 2 back to 1, and not all the values.
TEST(PreferenceGenerationTest, ADamagedFileFallsBackToThePreviousGeneration) {
    MemoryFileSystem files;
    {
        PreferenceStore store = PreferenceStore::OpenFile(File, files);
        store.SetInt("CurrentLevel", 1);
        ASSERT_TRUE(store.Save());
        store.SetInt("CurrentLevel", 2);
        ASSERT_TRUE(store.Save());
    }
    files.Put(File, "{\"CurrentLev");  // the disk lost the end of the new file
    LogCapture log;
    EXPECT_EQ(PreferenceStore::OpenFile(File, files).Values(), Old);
    EXPECT_TRUE(log.Contains("restored from '/profile/prefs.json.previous'"));
}

TEST(PreferenceBoundsTest, AFileTooLongIsLeftAloneAndOneOfTooManyMembersIsSetAside) {
    MemoryFileSystem files;
    files.MakeFolders(File.parent_path());
    LogCapture log;
    // The padding alone is MaxFileBytes long, so the text around it takes the file over the limit.
    std::string huge =
        R"({"CurrentLevel": 4, "Padding": ")" + std::string(PreferenceStore::MaxFileBytes, 'x') + "\"}";
    files.Put(File, huge);
    EXPECT_FALSE(PreferenceStore::OpenFile(File, files).IsFileBacked());
    EXPECT_EQ(files.Get(File), huge);
    EXPECT_TRUE(log.Contains("not written over"));

    std::string many = "{";
    // The loop includes MaxMembers itself, which gives one member more than the limit.
    for (std::size_t i = 0; i <= PreferenceStore::MaxMembers; ++i)
        many += (i ? ", \"Key" : "\"Key") + std::to_string(i) + "\": 1";
    files.Put(File, many + "}");
    EXPECT_TRUE(PreferenceStore::OpenFile(File, files).Values().empty());
    EXPECT_TRUE(log.Contains("more than " + std::to_string(PreferenceStore::MaxMembers) + " members"));
}

TEST(PreferenceGenerationTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    MemoryFileSystem files;
    files.MakeFolders(File.parent_path());
    files.Put(File, R"({"CurrentLevel": 8})");
    // The file exists but its contents are unknown, which the store must not take for a missing
    // file that it may create.
    files.FailReads(std::make_error_code(std::errc::permission_denied));
    LogCapture log;
    PreferenceStore store = PreferenceStore::OpenFile(File, files);
    // Forgets whatever opening did, so that the empty list below speaks for SetInt and Save alone.
    files.ResetSteps();
    store.SetInt("CurrentLevel", 1);
    // Save returns true for a store without a file, so success does not prove that anything was
    // written.
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(files.Steps().empty());
    EXPECT_EQ(files.Get(File), R"({"CurrentLevel": 8})");
    EXPECT_TRUE(log.Contains("not written over"));
}

}  // namespace
}  // namespace wr

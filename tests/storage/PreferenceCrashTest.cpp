#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "storage/MemoryFileSystem.h"
#include "storage/PreferenceStore.h"

namespace wr {
namespace {

using Fault = MemoryFileSystem::Fault;
using Values = std::map<std::string, int>;

const std::filesystem::path File = "/profile/prefs.json";
const Values Old{{"CurrentLevel", 1}}, New{{"CurrentLevel", 2}};
Values Reload(MemoryFileSystem& at) {
    return PreferenceStore::OpenFile(File, at).Values();
}

// A save over an existing file, step by step.
const std::vector<std::string> SaveSteps{"create", "write",  "sync",       "link",
                                         "rename", "rename", "sync folder"};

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

// Wherever the save was cut short (the run killed, or the power cut too), the next run saves as often as it
// likes, and leaves no temporary file behind.
TEST_P(PreferenceCrashTest, TheNextRunSavesEveryTime) {
    std::vector<MemoryFileSystem> states;
    for (std::size_t kept = 0; kept <= files.UnsyncedFolderChanges(); ++kept)
        states.push_back(files.AfterPowerCut(kept));
    files.ResetSteps();
    states.push_back(std::move(files));  // killed: every change made so far stays
    for (std::size_t i = 0; i < states.size(); ++i) {
        MemoryFileSystem& after = states[i];
        {
            PreferenceStore store = PreferenceStore::OpenFile(File, after);
            for (int level = 3; level <= 5; ++level) {
                store.SetInt("CurrentLevel", level);
                EXPECT_TRUE(store.Save()) << "state " << i << ", level " << level;
            }
        }
        EXPECT_EQ(Reload(after), (Values{{"CurrentLevel", 5}})) << "state " << i;
        for (const std::string& name : after.List(File.parent_path()))
            EXPECT_EQ(name.find(".tmp-"), std::string::npos) << "state " << i << " keeps " << name;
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

// What became of the file after two saves (of level 1, then level 2), and the warning that says so.
struct DamageCase {
    const char* name;
    std::optional<std::string> contents;  // none: the file is gone
    std::string warning;
};

std::string TooManyMembers() {
    std::string many = "{";
    for (std::size_t i = 0; i <= PreferenceStore::MaxMembers; ++i)
        many += (i ? ", \"Key" : "\"Key") + std::to_string(i) + "\": 1";
    return many + "}";
}

class PreferenceGenerationTest : public ::testing::TestWithParam<DamageCase> {};

// The previous generation stands in until a save replaces the file, however many runs die before that.
TEST_P(PreferenceGenerationTest, APreviousGenerationStandsInForAFileDamagedOrGone) {
    const DamageCase& c = GetParam();
    const std::filesystem::path previous = "/profile/prefs.json.previous";
    MemoryFileSystem files;
    {
        PreferenceStore store = PreferenceStore::OpenFile(File, files);
        store.SetInt("CurrentLevel", 1);
        ASSERT_TRUE(store.Save());
        store.SetInt("CurrentLevel", 2);
        ASSERT_TRUE(store.Save());
    }
    c.contents ? files.Put(File, *c.contents) : files.Remove(File);
    LogCapture log;
    EXPECT_EQ(PreferenceStore::OpenFile(File, files).Values(), Old);  // and the run dies before saving
    EXPECT_TRUE(log.Contains(c.warning)) << ::testing::PrintToString(log.Warnings());
    EXPECT_TRUE(log.Contains("restored from '/profile/prefs.json.previous'"));
    if (c.contents) {
        auto names = files.List(File.parent_path());
        auto aside =
            std::ranges::find_if(names, [](const auto& n) { return n.starts_with("prefs.json.corrupt-"); });
        ASSERT_NE(aside, names.end());
        EXPECT_EQ(files.Get(File.parent_path() / *aside), c.contents);
    }
    {
        PreferenceStore store = PreferenceStore::OpenFile(File, files);
        EXPECT_EQ(store.Values(), Old);
        store.SetInt("CurrentLevel", 3);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(Reload(files), (Values{{"CurrentLevel", 3}}));
    EXPECT_EQ(nlohmann::json::parse(files.Get(previous).value_or("")), nlohmann::json(Old));
}

INSTANTIATE_TEST_SUITE_P(
    Damages, PreferenceGenerationTest,
    ::testing::Values(
        DamageCase{"cut short", "{\"CurrentLev", "not valid JSON"}, DamageCase{"gone", std::nullopt, ""},
        DamageCase{
            "too long",
            R"({"CurrentLevel": 4, "Padding": ")" + std::string(PreferenceStore::MaxFileBytes, 'x') + "\"}",
            "larger than " + std::to_string(PreferenceStore::MaxFileBytes) + " bytes"},
        DamageCase{"too many members", TooManyMembers(),
                   "more than " + std::to_string(PreferenceStore::MaxMembers) + " members"},
        DamageCase{"too deep",
                   R"({"CurrentLevel": 12, "x": )" + std::string(60000, '[') + std::string(60000, ']') + "}",
                   "nested deeper than 256 levels"}),
    [](const auto& caseInfo) {
        std::string name = caseInfo.param.name;
        std::ranges::replace(name, ' ', '_');
        return name;
    });

TEST(PreferenceReadTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    MemoryFileSystem files;
    files.MakeFolders(File.parent_path());
    files.Put(File, R"({"CurrentLevel": 8})");
    files.FailReads(std::make_error_code(std::errc::permission_denied));
    LogCapture log;
    PreferenceStore store = PreferenceStore::OpenFile(File, files);
    files.ResetSteps();
    store.SetInt("CurrentLevel", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(files.Steps().empty());
    EXPECT_EQ(files.Get(File), R"({"CurrentLevel": 8})");
    EXPECT_TRUE(log.Contains("not written over"));
}

}  // namespace
}  // namespace wr

#include "storage/PreferenceStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <sstream>

#include "core/Log.h"
#include "storage/TempFolder.h"

namespace wr {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteAll(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    TempFolder temp;
    std::filesystem::path file = temp / "profile" / "prefs.json";  // the folder does not exist yet
    LogCapture log;
};

TEST_F(PreferenceStoreTest, MissingFileIsAnEmptyStoreAndSaveMakesItsFolder) {
    PreferenceStore store = PreferenceStore::OpenFile(file);
    EXPECT_TRUE(store.Values().empty());
    EXPECT_EQ(store.GetInt("CurrentLevel", 1), 1);

    store.SetInt("CurrentLevel", 7);
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(PreferenceStoreTest, ValuesSurviveSaveAndReopen) {
    PreferenceStore store = PreferenceStore::OpenFile(file);
    store.SetInt("CurrentLevel", 12);
    store.SetInt("Booster_Hammer", 0);
    store.SetInt("Lowest", INT_MIN);
    store.SetInt("Highest", INT_MAX);
    store.SetInt("Gone", 5);
    store.DeleteKey("Gone");
    ASSERT_TRUE(store.Save());

    PreferenceStore reopened = PreferenceStore::OpenFile(file);
    EXPECT_EQ(reopened.Values(), store.Values());
    EXPECT_FALSE(reopened.HasKey("Gone"));
    EXPECT_EQ(reopened.GetInt("Gone", 3), 3);
    EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(PreferenceStoreTest, SaveInterruptedBeforeTheRenameKeepsTheOldFile) {
    PreferenceStore store = PreferenceStore::OpenFile(file);
    store.SetInt("CurrentLevel", 4);
    ASSERT_TRUE(store.Save());
    std::string saved = ReadAll(file);

    store.SetInt("CurrentLevel", 5);
    std::filesystem::path leftBehind;
    EXPECT_FALSE(store.Save([&](const std::filesystem::path& tempPath) {
        leftBehind = tempPath;
        return false;  // the "crash"
    }));

    EXPECT_EQ(ReadAll(file), saved);
    EXPECT_TRUE(std::filesystem::exists(leftBehind));
    EXPECT_EQ(PreferenceStore::OpenFile(file).GetInt("CurrentLevel"), 4);

    // The next save goes through despite the stale temporary file.
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(std::filesystem::exists(leftBehind));
    EXPECT_EQ(PreferenceStore::OpenFile(file).GetInt("CurrentLevel"), 5);
}

TEST_F(PreferenceStoreTest, MembersThatAreNotIntegersAreSkippedWithAWarningEach) {
    std::filesystem::create_directories(file.parent_path());
    WriteAll(file,
             R"({"Kept": 3, "Negative": -2, "Text": "x", "Fraction": 1.5, "Huge": 3000000000, "List": []})");

    PreferenceStore store = PreferenceStore::OpenFile(file);

    EXPECT_EQ(store.Values(), (std::map<std::string, int>{{"Kept", 3}, {"Negative", -2}}));
    auto warnings = log.Warnings();
    ASSERT_EQ(warnings.size(), 4u);
    for (const char* key : {"'Text'", "'Fraction'", "'Huge'", "'List'"}) {
        bool named = false;
        for (const auto& warning : warnings)
            named |=
                warning.find(key) != std::string::npos && warning.find(file.string()) != std::string::npos;
        EXPECT_TRUE(named) << key;
    }
    EXPECT_TRUE(std::filesystem::exists(file)) << "a readable object is not set aside";
}

class CorruptPreferencesTest : public PreferenceStoreTest,
                               public ::testing::WithParamInterface<std::string> {};

TEST_P(CorruptPreferencesTest, FileIsSetAsideAndDefaultsLoad) {
    std::filesystem::create_directories(file.parent_path());
    WriteAll(file, GetParam());

    PreferenceStore store = PreferenceStore::OpenFile(file);

    EXPECT_TRUE(store.Values().empty());
    EXPECT_EQ(store.GetInt("CurrentLevel", 1), 1);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find(file.string()), std::string::npos);
    std::filesystem::path aside = file;
    aside += ".corrupt";
    EXPECT_EQ(ReadAll(aside), GetParam());
    EXPECT_FALSE(std::filesystem::exists(file));

    store.SetInt("CurrentLevel", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore::OpenFile(file).GetInt("CurrentLevel"), 2);
}

INSTANTIATE_TEST_SUITE_P(Contents, CorruptPreferencesTest,
                         ::testing::Values("", "{\"CurrentLevel\": 3", "not json", "[1, 2]", "42",
                                           "\"text\""));

TEST(MemoryPreferenceStoreTest, SaveWritesNothing) {
    PreferenceStore store;
    store.SetInt("CurrentLevel", 3);
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.IsFileBacked());
    EXPECT_EQ(store.GetInt("CurrentLevel"), 3);
}

}  // namespace
}  // namespace wr

/*
 * Runs the preference store against files on the real file system, where links, permissions, locks
 * and device nodes behave as the operating system makes them. A typical test lays out a folder,
 * opens a store, sets a value, saves, then checks the file's text, the names left beside it and
 * the captured warnings. A file-backed store holds a lock while it lives, so a test ends one
 * store, by closing a block or assigning an empty store, before it expects another to save to the
 * same path, unless the lock file itself was removed. The last tests cover the atomic write and a
 * store without a file.
 */
#include "storage/PreferenceStore.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "core/Log.h"
#include "storage/Files.h"
#include "support/TempFolder.h"

namespace wr {
namespace {

namespace fs = std::filesystem;

// A file that is missing or cannot be opened gives an empty string, not an error, so a caller that
// must tell the two apart checks existence or compares with text that is not empty.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces what the file held. The stream is a temporary that closes at the end of the statement,
// so the text is there for the next open. The folder must exist already, as a failed open goes
// unreported.
void WriteAll(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

// Names without their folder, one level deep. The sorted set makes comparisons independent of
// directory order, and some tests rely on which name comes first.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    // Must stay declared before the path below, which is built from it during initialisation.
    TempFolder temp;
    fs::path file = temp / "profile" / "prefs.json";  // the folder does not exist yet
    LogCapture log;
};

TEST_F(PreferenceStoreTest, MissingFileIsAnEmptyStoreAndSaveMakesItsFolder) {
    PreferenceStore store = PreferenceStore::OpenFile(file);
    EXPECT_TRUE(store.Values().empty());
    EXPECT_EQ(store.GetInt("CurrentLevel", 1), 1);

    store.SetInt("CurrentLevel", 7);
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(fs::exists(file));
    // A first run without a file is ordinary, so neither the open nor the save may warn.
    EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(PreferenceStoreTest, ValuesSurviveSaveAndReopen) {
    std::map<std::string, int> saved;
    {
        PreferenceStore store = PreferenceStore::OpenFile(file);
        store.SetInt("CurrentLevel", 12);
        store.SetInt("Booster_Hammer", 0);
        // The two ends of the int range show that no value is lost or clipped on the way through
        // JSON.
        store.SetInt("Lowest", INT_MIN);
        store.SetInt("Highest", INT_MAX);
        store.SetInt("Gone", 5);
        store.DeleteKey("Gone");
        ASSERT_TRUE(store.Save());
        // Copied after the deletion and before the block ends, which closes the store and frees
        // the file for the second open.
        saved = store.Values();
    }
    PreferenceStore reopened = PreferenceStore::OpenFile(file);
    EXPECT_EQ(reopened.Values(), saved);
    EXPECT_FALSE(reopened.HasKey("Gone"));
    EXPECT_EQ(reopened.GetInt("Gone", 3), 3);
    EXPECT_TRUE(log.Warnings().empty());
}

// What sits at the path when the game starts, and what must sit there and beside it after one save.
struct PathCase {
    // Also selects the setup in the test. A name without a branch there, such as "missing", leaves
    // the path empty.
    const char* name;
    const char* warning;  // fragment of the one warning, or null for none
    bool saves;
};

class PreferencePathTest : public ::testing::TestWithParam<PathCase> {
protected:
    TempFolder temp;
    // Directly in the temporary folder, which exists from the start, so one listing of that folder
    // shows whatever a save adds.
    fs::path file = temp / "prefs.json";
    LogCapture log;
};

TEST_P(PreferencePathTest, OnlyARegularFileOrAMissingPathIsWritten) {
    const PathCase& c = GetParam();
    std::string kind = c.name;
    if (kind == "long name")  // one byte more than a name may have
        file = temp / (std::string(252, 'p') + ".json");
    const std::string old = R"({"CurrentLevel": 2})";
    if (kind == "regular" || kind == "unreadable") {
        WriteAll(file, old);
    } else if (kind == "symlink") {
        WriteAll(temp / "real.json", old);
        // A relative target is resolved from the link's own folder, so this points to the file
        // beside it.
        fs::create_symlink("real.json", file);
    } else if (kind == "dangling symlink") {
        fs::create_symlink("real.json", file);
    } else if (kind == "folder") {
        fs::create_directory(file);
    } else if (kind == "fifo") {
        ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    } else if (kind == "symlink loop") {
        // The link names itself, so following it cannot end.
        fs::create_symlink("prefs.json", file);
    } else if (kind == "device") {
        if (::mknod(file.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)  // the null device, made here
            GTEST_SKIP() << "cannot make a device node here";
    }
    if (kind == "unreadable") {
        // The permission bits do not stop root, so the case would test nothing.
        if (::geteuid() == 0)
            GTEST_SKIP() << "root reads any file";
        fs::permissions(file, fs::perms::none);
    }
    // Taken after the setup and before the store opens, so any difference later comes from the
    // store.
    std::set<std::string> before = Names(temp.Path());

    {
        PreferenceStore store = PreferenceStore::OpenFile(file);
        EXPECT_EQ(store.IsFileBacked(), c.saves);
        store.SetInt("CurrentLevel", 5);
        // Succeeds for the refused paths too: a store without a file keeps the change in memory
        // and has nothing to fail at.
        EXPECT_TRUE(store.Save());
    }

    auto warnings = log.Warnings();
    if (c.warning) {
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(file.string()), std::string::npos) << warnings[0];
    } else {
        // The streamed message is evaluated when the check fails, so indexing the empty list does
        // no harm when it passes.
        EXPECT_TRUE(warnings.empty()) << warnings[0];
    }
    std::set<std::string> after = Names(temp.Path());
    if (!c.saves) {
        if (kind == "unreadable")  // read under the lock, so that no other copy saves meanwhile
            before.insert("prefs.json.lock");
        EXPECT_EQ(after, before);
        if (kind == "unreadable") {
            // The test took away its own read access, and must give it back before it can compare
            // the text.
            fs::permissions(file, fs::perms::owner_read);
            EXPECT_EQ(ReadAll(file), old);
        }
        return;
    }
    // The saved file is the link's target, in the target's folder; the link stays a link.
    fs::path written = kind == "symlink" || kind == "dangling symlink" ? temp / "real.json" : file;
    EXPECT_EQ(fs::is_symlink(file), kind == "symlink" || kind == "dangling symlink");
    EXPECT_EQ(PreferenceStore::OpenFile(written).GetInt("CurrentLevel"), 5);
    std::string name = written.filename().string();
    // For "symlink" the folder starts with prefs.json and real.json, and must end with
    // real.json.lock and real.json.previous added. The lock and the previous generation are named
    // after the target, not the link. Inserting a name already in the set changes nothing.
    before.insert({name, name + ".lock"});
    // With no earlier file, as for "missing" and "dangling symlink", there is nothing to keep as a
    // previous generation.
    if (kind == "regular" || kind == "symlink") {
        before.insert(name + ".previous");
        EXPECT_EQ(ReadAll(temp / (name + ".previous")), old);
    }
    EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PreferencePathTest,
                         ::testing::Values(PathCase{"missing", nullptr, true},
                                           PathCase{"regular", nullptr, true},
                                           PathCase{"symlink", nullptr, true},
                                           PathCase{"dangling symlink", nullptr, true},
                                           PathCase{"folder", "not a regular file", false},
                                           PathCase{"fifo", "not a regular file", false},
                                           PathCase{"device", "not a regular file", false},
                                           PathCase{"symlink loop", "cannot be followed", false},
                                           PathCase{"long name", "cannot be followed", false},
                                           PathCase{"unreadable", "not written over", false}));

// A file's members and the values the store reads from it; a save keeps every member it did not read.
struct MemberCase {
    const char* json;
    std::map<std::string, int> values;
    // One warning covers a file, however many of its members go unread: "Text" and "Fraction"
    // together give one.
    bool warns;
};

// Takes the parameter interface alone, since TestWithParam would bring in a second Test base
// beside the fixture's.
class PreferenceMemberTest : public PreferenceStoreTest, public ::testing::WithParamInterface<MemberCase> {};

TEST_P(PreferenceMemberTest, UnreadMembersAreKeptAsWritten) {
    fs::create_directories(file.parent_path());
    WriteAll(file, GetParam().json);
    {
        PreferenceStore store = PreferenceStore::OpenFile(file);
        EXPECT_EQ(store.Values(), GetParam().values);
        store.SetInt("Booster_Hammer", 1);
        ASSERT_TRUE(store.Save());
    }
    // Counted after the save, so the save may not add a warning of its own.
    ASSERT_EQ(log.Warnings().size(), GetParam().warns ? 1u : 0u);
    nlohmann::json expected = nlohmann::json::parse(GetParam().json);
    for (const auto& [key, value] : GetParam().values)
        expected[key] = value;
    // Setting a key replaces an unread member of that name: in the last case the text "three"
    // gives way to 1 and is not kept beside it.
    expected["Booster_Hammer"] = 1;
    EXPECT_EQ(nlohmann::json::parse(ReadAll(file)), expected);
}

// A number is read when it is whole and fits an int, however it is spelled: 7.0 gives 7 and
// -2147483648 is read, while 1.5, -2147483649 and 3e9 are left alone.
INSTANTIATE_TEST_SUITE_P(
    Members, PreferenceMemberTest,
    ::testing::Values(
        MemberCase{
            R"({"CurrentLevel": 3, "Low": -2147483648})", {{"CurrentLevel", 3}, {"Low", INT_MIN}}, false},
        MemberCase{R"({"CurrentLevel": 7.0, "Minus": -4.0})", {{"CurrentLevel", 7}, {"Minus", -4}}, false},
        MemberCase{R"({"CurrentLevel": 2, "Text": "x", "Fraction": 1.5})", {{"CurrentLevel", 2}}, true},
        MemberCase{R"({"Huge": 3000000000, "Under": -2147483649, "Float": 3e9})", {}, true},
        MemberCase{R"({"Newer": {"list": [1, null, true]}, "Empty": []})", {}, true},
        MemberCase{R"({"Booster_Hammer": "three"})", {}, true}));

// Members the store does not read, in a compact file: a save keeps the text of each as it was, so that no
// save grows the file beyond its layout of a member a line.
struct KeptCase {
    const char* name;
    // Both halves are raw JSON, so the name carries its own quotes and escapes.
    std::vector<std::pair<std::string, std::string>> members;  // each name and value as written
};

class PreferenceKeptTextTest : public PreferenceStoreTest, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(PreferenceKeptTextTest, ASaveWritesUnreadMembersAsTheyWereWritten) {
    fs::create_directories(file.parent_path());
    // Left without its closing brace so that members can be appended; the brace is added when the
    // file is written.
    std::string original = R"({"CurrentLevel":30)";
    for (const auto& [name, value] : GetParam().members)
        original += "," + name + ":" + value;
    WriteAll(file, original + "}");
    std::string saved;
    {
        PreferenceStore store = PreferenceStore::OpenFile(file);
        // Has as many digits as the 30 it replaces, so the new value itself adds nothing to the
        // size measured below.
        store.SetInt("CurrentLevel", 31);
        ASSERT_TRUE(store.Save());
        saved = ReadAll(file);
    }
    // Searches for the value's exact text; the name just labels a failure.
    for (const auto& [name, value] : GetParam().members)
        EXPECT_NE(saved.find(value), std::string::npos) << name;
    const std::size_t lineLayout = 8;
    // Allows eight bytes of layout for each member, CurrentLevel included: with one unread member
    // the file may grow by 16 bytes. Putting every element of the long list on its own line would
    // go far past that.
    EXPECT_LE(saved.size(), original.size() + lineLayout * (GetParam().members.size() + 1));

    // The first open warned about the same members; without this the count below would include it.
    log.Clear();
    PreferenceStore reopened = PreferenceStore::OpenFile(file);
    EXPECT_TRUE(reopened.IsFileBacked());
    EXPECT_EQ(reopened.Values(), (std::map<std::string, int>{{"CurrentLevel", 31}}));
    ASSERT_EQ(log.Warnings().size(), 1u);  // only that the members are not read
    EXPECT_TRUE(log.Contains("kept as written"));
    ASSERT_TRUE(reopened.Save());
    // Saving with no change must reproduce the file byte for byte, so repeated runs cannot make it
    // drift or grow.
    EXPECT_EQ(ReadAll(file), saved);
}

// The separator goes between copies and not at the ends: "0" three times with "," gives "0,0,0". A
// count of zero gives an empty string.
std::string Repeated(const std::string& text, int count, const std::string& between = "") {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += (i ? between : "") + text;
    return out;
}

// The deep case nests 249 lists inside one more, 250 in all, and repeats that 40 times. The
// numbers include spellings that parsing and printing would alter, such as 1.50, and an integer
// too long for 64 bits.
INSTANTIATE_TEST_SUITE_P(
    Members, PreferenceKeptTextTest,
    ::testing::Values(
        KeptCase{"a long list", {{R"("times")", "[" + Repeated("0", 100000, ",") + "]"}}},
        KeptCase{
            "deep lists",
            {{R"("nest")", "[" + Repeated(std::string(249, '[') + std::string(249, ']'), 40, ",") + "]"}}},
        KeptCase{"numbers", {{R"("big")", "[1e9,2E3,1.50,-0.0,12345678901234567890123]"}}},
        KeptCase{"texts",
                 {{R"("caf\u00e9")", R"("\u00e9\n\/")"}, {R"("x")", R"({"a":null,"b":[true,false]})"}}}),
    [](const auto& caseInfo) {
        std::string name = caseInfo.param.name;
        // GoogleTest accepts letters, digits and underscores in a parameter name, so spaces have
        // to go.
        std::ranges::replace(name, ' ', '_');
        return name;
    });

class CorruptPreferencesTest : public PreferenceStoreTest,
                               public ::testing::WithParamInterface<std::string> {};

TEST_P(CorruptPreferencesTest, FileIsSetAsideAndDefaultsLoad) {
    fs::create_directories(file.parent_path());
    WriteAll(file, GetParam());

    PreferenceStore store = PreferenceStore::OpenFile(file);

    EXPECT_TRUE(store.Values().empty());
    EXPECT_EQ(store.GetInt("CurrentLevel", 1), 1);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find(file.string()), std::string::npos);
    EXPECT_FALSE(fs::exists(file));
    std::set<std::string> names = Names(file.parent_path());
    ASSERT_EQ(names.size(), 2u);  // the lock and the copy
    // The copy sorts first because "corrupt" comes before "lock".
    EXPECT_EQ(ReadAll(file.parent_path() / *names.begin()), GetParam());
    EXPECT_TRUE(names.begin()->starts_with("prefs.json.corrupt-"));

    store.SetInt("CurrentLevel", 2);
    ASSERT_TRUE(store.Save());
    // Lets go of the lock, so that the open below is not treated as a second copy.
    store = PreferenceStore();
    EXPECT_EQ(PreferenceStore::OpenFile(file).GetInt("CurrentLevel"), 2);
}

// Broken text and valid JSON whose top level is not an object, such as 42 or a list, are handled
// alike.
INSTANTIATE_TEST_SUITE_P(Contents, CorruptPreferencesTest,
                         ::testing::Values("", "{\"CurrentLevel\": 3", "not json", "[1, 2]", "42",
                                           "\"text\""));

TEST_F(PreferenceStoreTest, EachCorruptCopyIsKeptUpToTheNewestFew) {
    fs::create_directories(file.parent_path());
    const fs::path notes = file.parent_path() / "prefs.json.corrupt-notes.txt";  // the player's own file
    WriteAll(notes, "what I did");
    // Two more than are kept, so the two oldest copies have to disappear.
    const int damages = PreferenceStore::KeptCorruptCopies + 2;
    for (int i = 0; i < damages; ++i) {
        WriteAll(file, "damaged " + std::to_string(i));
        // The unnamed store closes at once and frees the lock for the next round.
        PreferenceStore::OpenFile(file);
    }
    std::set<std::string> copies = Names(file.parent_path());
    copies.erase("prefs.json.lock");
    // The erase count proves that the player's file survived the pruning, although its name starts
    // like a copy's.
    EXPECT_EQ(copies.erase(notes.filename().string()), 1u);
    EXPECT_EQ(ReadAll(notes), "what I did");
    ASSERT_EQ(copies.size(), static_cast<std::size_t>(PreferenceStore::KeptCorruptCopies));
    // Comes to 2: "damaged 0" and "damaged 1" are gone, and the oldest copy left holds "damaged
    // 2". The loop relies on the names sorting by age.
    int expected = damages - PreferenceStore::KeptCorruptCopies;
    for (const std::string& name : copies)  // oldest first
        EXPECT_EQ(ReadAll(file.parent_path() / name), "damaged " + std::to_string(expected++)) << name;
}

TEST_F(PreferenceStoreTest, ASecondCopyReadsTheFileButKeepsItsChangesInMemory) {
    PreferenceStore first = PreferenceStore::OpenFile(file);
    first.SetInt("CurrentLevel", 4);
    ASSERT_TRUE(first.Save());

    PreferenceStore second = PreferenceStore::OpenFile(file);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("in use by another copy"), std::string::npos);
    EXPECT_FALSE(second.IsFileBacked());
    EXPECT_EQ(second.GetInt("CurrentLevel"), 4);
    second.SetInt("CurrentLevel", 9);
    // Reports success although the 9 stays in memory; the third store below still finds 4 in the
    // file.
    EXPECT_TRUE(second.Save());

    first = PreferenceStore();  // the first copy quits: the file is free again
    PreferenceStore third = PreferenceStore::OpenFile(file);
    EXPECT_TRUE(third.IsFileBacked());
    EXPECT_EQ(third.GetInt("CurrentLevel"), 4);
}

// The lock file gone while a copy runs: the copy takes it again when no other copy has, and otherwise
// leaves the file to the copy that holds it now.
TEST_F(PreferenceStoreTest, ACopyWhoseLockFileWasRemovedSavesOnlyWhileNoOtherHoldsIt) {
    const fs::path lock = file.parent_path() / "prefs.json.lock";
    PreferenceStore first = PreferenceStore::OpenFile(file);
    first.SetInt("CurrentLevel", 4);
    ASSERT_TRUE(first.Save());
    // The first store still holds its lock, but on a file that no longer has a name, so another
    // copy could create and lock a new one.
    fs::remove(lock);
    first.SetInt("CurrentLevel", 5);
    EXPECT_TRUE(first.Save());
    // Shows that the save above put a lock file back and holds it, as this open is turned away.
    EXPECT_FALSE(PreferenceStore::OpenFile(file).IsFileBacked()) << "locked again";

    fs::remove(lock);
    log.Clear();
    PreferenceStore second = PreferenceStore::OpenFile(file);
    ASSERT_TRUE(second.IsFileBacked());
    second.SetInt("CurrentLevel", 9);
    ASSERT_TRUE(second.Save());
    first.SetInt("CurrentLevel", 6);
    // The second copy now owns the lock file at that path, so saving here would overwrite its 9
    // with 6. The first store drops its file instead.
    EXPECT_FALSE(first.Save());
    EXPECT_TRUE(log.Contains("lock file '" + lock.string() + "'"))
        << ::testing::PrintToString(log.Warnings());
    EXPECT_FALSE(first.IsFileBacked());
    EXPECT_EQ(nlohmann::json::parse(ReadAll(file))["CurrentLevel"], 9);
}

TEST_F(PreferenceStoreTest, ASaveKeepsTheFilesPermissions) {
    fs::create_directories(file.parent_path());
    // Modes 0600 and 0670. Under a umask of 022 a file created with 0670 would end up as 0650, so
    // the second mode shows that the permissions are set and not just requested at creation.
    for (fs::perms perms : {fs::perms::owner_read | fs::perms::owner_write,
                            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_all}) {
        WriteAll(file, R"({"CurrentLevel": 2})");
        fs::permissions(file, perms);
        PreferenceStore store = PreferenceStore::OpenFile(file);
        store.SetInt("CurrentLevel", 3);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(fs::status(file).permissions(), perms);
    }
}

// What sits where the lock file should be: the warning names it and says how to save again.
class PreferenceLockTest : public PreferenceStoreTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(PreferenceLockTest, ALockFileThatIsNoFileIsNamedWithTheWayOut) {
    const fs::path lock = file.parent_path() / "prefs.json.lock";
    fs::create_directories(file.parent_path());
    WriteAll(file, R"({"CurrentLevel": 2})");
    if (GetParam() == "folder") {
        fs::create_directory(lock);
    } else if (GetParam() == "fifo") {
        ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0);
    } else {
        // One link leads to an existing regular file and the other to nothing; both are refused,
        // so what counts is the link itself.
        WriteAll(file.parent_path() / "other", "");
        fs::create_symlink(GetParam() == "symlink" ? "other" : "nowhere", lock);
    }
    {
        PreferenceStore store = PreferenceStore::OpenFile(file);
        EXPECT_FALSE(store.IsFileBacked());
        // Without a usable lock the file is still read, and only saving to it is given up.
        EXPECT_EQ(store.GetInt("CurrentLevel"), 2);
    }
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_TRUE(log.Contains("its lock file '" + lock.string() + "' is not a regular file; remove it"))
        << log.Warnings()[0];

    // Removes a folder as well as a file, and takes away a link without touching its target.
    fs::remove_all(lock);
    PreferenceStore store = PreferenceStore::OpenFile(file);
    EXPECT_TRUE(store.IsFileBacked());
}

INSTANTIATE_TEST_SUITE_P(Kinds, PreferenceLockTest,
                         ::testing::Values("symlink", "dangling symlink", "folder", "fifo"),
                         [](const auto& caseInfo) {
                             std::string name = caseInfo.param;
                             std::ranges::replace(name, ' ', '_');
                             return name;
                         });

// Calls the atomic write directly. Reusing the taken name would overwrite the other writer's
// half-finished text or rename it into place, so both files are checked.
TEST_F(PreferenceStoreTest, EachSaveUsesATemporaryNameNoOtherWriterHolds) {
    fs::create_directories(file.parent_path());
    // Another writer's temporary file, mid-save, under the first name this process would pick.
    fs::path other = file.parent_path() / ("shot.png.tmp-" + std::to_string(::getpid()) + "-0");
    WriteAll(other, "half written");
    ASSERT_TRUE(WriteFileAtomically(file.parent_path() / "shot.png", "picture"));
    EXPECT_EQ(ReadAll(other), "half written");
    EXPECT_EQ(ReadAll(file.parent_path() / "shot.png"), "picture");
}

// A default-constructed store has no path, so saving succeeds with nothing to do and the value
// lives as long as the store.
TEST(MemoryPreferenceStoreTest, SaveWritesNothing) {
    PreferenceStore store;
    store.SetInt("CurrentLevel", 3);
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.IsFileBacked());
    EXPECT_EQ(store.GetInt("CurrentLevel"), 3);
}

}  // namespace
}  // namespace wr

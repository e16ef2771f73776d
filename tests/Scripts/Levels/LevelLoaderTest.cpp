/*
 * Checks how a folder of level files becomes an ordered list of records, and how a record is
 * matched back to its number. Each test writes its files into a temporary content folder that the
 * fixture has made the resource root, then calls LevelLoader with the relative folder name. The
 * captured warnings show which files were read and refused.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "LevelLoader.h"
#include "core/Log.h"
#include "storage/Resources.h"
#include "support/TempFolder.h"

namespace wr {
namespace {

class LevelLoaderTest : public ::testing::Test {
protected:
    LevelLoaderTest() : previousRoot(Resources::Root()) {
        std::filesystem::create_directories(content / "Levels");
        Resources::SetRoot(content.Path());
    }
    // This body runs before the members are destroyed, so the root points back to the old folder
    // before the temporary one goes.
    ~LevelLoaderTest() override { Resources::SetRoot(previousRoot); }

    void Write(const std::string& name, const std::string& text) {
        // The unnamed stream closes at the end of the statement, so the file is complete before a
        // test loads it.
        std::ofstream(content / "Levels" / name) << text;
    }

    TempFolder content;
    std::filesystem::path previousRoot;
};

// Turns the slots into widths, with 0 for an empty one. No loaded record can have that width,
// since the reader refuses it.
std::vector<int> Widths(const std::vector<std::optional<LevelData>>& levels) {
    std::vector<int> widths;
    for (const auto& level : levels)
        widths.push_back(level ? level->width : 0);
    return widths;
}

TEST_F(LevelLoaderTest, LoadsInByteOrderOfNamesAndKeepsTheSlotsOfBadRecords) {
    Write("Level2.json", R"({"width": 2})");
    Write("Level10.json", R"({"width": 10})");
    Write("apple.json", R"({"width": 30})");
    Write("Zebra.json", R"({"width": 26})");
    Write("Broken.json", R"({"width": )");
    Write("Wrong.json", R"({"blocks": [{"kind": "Stone"}]})");
    Write("notes.txt", "not a level");

    LogCapture log;
    // Byte order puts Level10 before Level2, because '1' is less than '2', and capitals before
    // small letters, so apple comes last. The two zeros are Broken and Wrong.
    EXPECT_EQ(Widths(LevelLoader::LoadFolder("Levels")), (std::vector<int>{0, 10, 2, 0, 26, 30}));
    ASSERT_EQ(log.Warnings().size(), 2u);
    EXPECT_NE(log.Warnings()[0].find("Levels/Broken.json"), std::string::npos) << log.Warnings()[0];
    EXPECT_NE(log.Warnings()[1].find("Levels/Wrong.json\": blocks[0].kind"), std::string::npos)
        << log.Warnings()[1];
}

TEST_F(LevelLoaderTest, ReadsExactlyTheJsonFilesItListed) {
    // Each stray file sorts before its record, so a lookup by name alone would find it first.
    Write("Level01.bak", R"({"width": 7})");
    Write("Level01.json", R"({"width": 1})");
    Write("Level02.jpg", "not a picture either");
    Write("Level02.json", R"({"width": 2})");

    LogCapture log;
    EXPECT_EQ(Widths(LevelLoader::LoadFolder("Levels")), (std::vector<int>{1, 2}));
    // The streamed text is evaluated only when the check fails, so a warning with index 0 exists
    // by then.
    EXPECT_TRUE(log.Warnings().empty()) << log.Warnings()[0];
}

// A record's number comes from the one file of its name; a broken neighbour is never read.
TEST_F(LevelLoaderTest, NumbersARecordByTheFileOfItsNameAlone) {
    auto record = [](const std::string& name, int width) {
        LevelData level;
        level.name = name;
        level.width = width;
        level.height = 1;
        return level;
    };
    Write("Level1.json", R"({"width": 1})");
    Write("Level2.json", record("Level2", 2).ToJson());
    Write("Level3.json", R"({"width": )");

    LogCapture log;
    EXPECT_EQ(LevelLoader::NumberOf(record("Level2", 2), "Levels"), 2);
    // A matching name is not enough: the file holds width 2, so a record with width 5 gets no
    // number.
    EXPECT_EQ(LevelLoader::NumberOf(record("Level2", 5), "Levels"), std::nullopt) << "same name, other board";
    EXPECT_EQ(LevelLoader::NumberOf(record("Elsewhere", 2), "Levels"), std::nullopt);
    EXPECT_TRUE(log.Warnings().empty()) << log.Warnings()[0];
}

}  // namespace
}  // namespace wr

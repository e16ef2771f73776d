/*
 * Feeds JSON text to LevelData::FromJson and checks what comes back: a loaded record, or an empty
 * optional with one warning that names the file and the trouble. Hand-written texts pin the
 * defaults, the tolerance for unknown members and the size limits, while one record goes out
 * through ToJson and back in. Two parameterised suites cover text that does not parse and members
 * of a wrong type or range. Where warnings are counted, a LogCapture is alive before the call that
 * raises them. The last tests leave JSON aside and check grid bounds, snake rays and block
 * movement on records built in memory.
 */
#include <gtest/gtest.h>

#include <string>

#include "LevelData.h"
#include "core/Log.h"
#include "support/CellPrinter.h"

namespace wr {
namespace {

TEST(LevelDataTest, AbsentMembersTakeTheRecordDefaults) {
    // One empty snake and one empty block are listed because the defaults of their members can be
    // seen only on an element that exists.
    std::optional<LevelData> level =
        LevelData::FromJson(R"({"snakes": [{}], "blocks": [{}]})", "Level01.json");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->width, 8);
    EXPECT_EQ(level->height, 10);
    EXPECT_EQ(level->timeLimit, 90);
    EXPECT_EQ(level->secondStepAfterSnakes, 1);
    EXPECT_EQ(level->boosterTutorial, BoosterMode::None);
    EXPECT_EQ(level->snakes[0].colorIndex, -1);
    EXPECT_EQ(level->blocks[0].kind, BlockKind::Free);
    EXPECT_EQ(level->blocks[0].iceCount, 5);
    EXPECT_EQ(level->blocks[0].keySnake, -1);
    EXPECT_EQ(level->blocks[0].colorIndex, 0);

    // Comparing whole records also covers the members not checked one by one above. The name has
    // to be set by hand: it comes from the file name without its extension, not from a default.
    LevelData expected;
    expected.name = "Level01";
    expected.snakes.resize(1);
    expected.blocks.resize(1);
    EXPECT_EQ(*level, expected);
}

TEST(LevelDataTest, RoundTripKeepsEveryField) {
    // The values differ from the defaults, so a member that is dropped on writing or reading comes
    // back changed and fails the comparison.
    LevelData level;
    level.name = "Saved";
    level.width = 6;
    level.height = 64;
    // 0.1 has no exact binary form. Widened to double it would print as 0.10000000149, so the text
    // check below holds only if the writer uses the short float form.
    level.timeLimit = 0.1f;
    level.tutorialText = "Drag the block \xE2\x86\x92";
    level.showTutorialHand = true;
    level.handFrom = {1, 2};
    level.handTo = {3, 4};
    level.tutorialText2 = "Now the \"ice\"";
    level.secondStepAfterSnakes = 3;
    level.showSecondHand = true;
    level.handFrom2 = {5, 6};
    level.handTo2 = {-1, 7};
    level.boosterTutorial = BoosterMode::RemoveArrow;
    // The second snake has no cells and the colour -1, so an empty list and a negative number must
    // survive the trip as well.
    level.snakes = {{{{0, 0}, {1, 0}, {1, 1}}, 4}, {{}, -1}};
    level.blocks = {{BlockKind::Chained, {{3, 4}, {4, 4}}, -9, 2, 1, 7, ""},
                    {BlockKind::Ice, {{0, 5}}, 1, 0, -1, 0, "looks like the way out"}};

    std::string text = level.ToJson();
    EXPECT_NE(text.find("\"timeLimit\": 0.1,"), std::string::npos) << text;
    LogCapture log;
    // The file name must match level.name, because the reader takes the name from it; any other
    // name would make the records unequal.
    EXPECT_EQ(LevelData::FromJson(text, "Saved.json"), level);
    // A warning here would mean that the writer puts out a member name the reader does not know.
    EXPECT_TRUE(log.Warnings().empty());
}

TEST(LevelDataTest, UnknownMemberWarnsButTheRecordLoads) {
    LogCapture log;
    auto level = LevelData::FromJson(R"({"widht": 5, "height": 4, "blocks": [{"colour": 2}]})", "Typo.json");
    ASSERT_TRUE(level);
    // The misspelt member does not count as width, which keeps its default of 8, while the correct
    // height beside it is still read.
    EXPECT_EQ(level->width, 8);
    EXPECT_EQ(level->height, 4);
    // Both unknown members are reported, in the order of the text, and the nested one carries its
    // full path with the index of the block.
    ASSERT_EQ(log.Warnings().size(), 2u);
    EXPECT_NE(log.Warnings()[0].find("Typo.json"), std::string::npos);
    EXPECT_NE(log.Warnings()[0].find("widht"), std::string::npos);
    EXPECT_NE(log.Warnings()[1].find("blocks[0].colour"), std::string::npos);
}

// The second member is a piece of text that the warning must contain: a position, or for some
// cases the reason.
struct SyntaxCase {
    const char* text;
    const char* where;
};

class LevelDataSyntaxTest : public ::testing::TestWithParam<SyntaxCase> {};

TEST_P(LevelDataSyntaxTest, WarnsWithLineAndColumn) {
    LogCapture log;
    EXPECT_FALSE(LevelData::FromJson(GetParam().text, "Broken.json"));
    // Exactly one warning shows that reading stops at the first error instead of reporting what
    // follows from it.
    ASSERT_EQ(log.Warnings().size(), 1u);
    std::string warning = log.Warnings()[0];
    EXPECT_NE(warning.find("Broken.json"), std::string::npos) << warning;
    EXPECT_NE(warning.find(GetParam().where), std::string::npos) << warning;
}

// A member nested one level beyond the limit: its innermost list opens at column 262.
const std::string TooDeep = "{\"x\": " + std::string(256, '[') + std::string(256, ']') + "}";

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelDataSyntaxTest,
    ::testing::Values(SyntaxCase{"{\n  \"width\": 8,\n  \"height\": x\n}", "line 3, column 13"},
                      SyntaxCase{"{\"width\": 8,\r\n\"blocks\": [}", "line 2, column 12"},
                      SyntaxCase{"{\n\"width\": 8", "line 2, column 11"}, SyntaxCase{"", "line 1, column 1"},
                      SyntaxCase{"[1e999]", "overflow"},
                      SyntaxCase{TooDeep.c_str(), "line 1, column 262: nested deeper than 256 levels"}));

// The second member is the path of the value at fault, with list indices from zero, as in
// snakes[0].cells[1][0].
struct BadMemberCase {
    const char* text;
    const char* member;
};

class LevelDataBadMemberTest : public ::testing::TestWithParam<BadMemberCase> {};

TEST_P(LevelDataBadMemberTest, SkipsTheRecordNamingFileAndMember) {
    LogCapture log;
    EXPECT_FALSE(LevelData::FromJson(GetParam().text, "Level07.json"));
    ASSERT_EQ(log.Warnings().size(), 1u);
    std::string warning = log.Warnings()[0];
    // The path is matched together with the quoted file name before it and the colon after it. A
    // warning about blocks[0] therefore cannot pass for one about blocks, nor the other way round.
    EXPECT_NE(warning.find("\"Level07.json\": " + std::string(GetParam().member) + ": "), std::string::npos)
        << warning;
}

// The texts here parse, so the refusals come from checking values. Width 0 and height 65 lie just
// outside the range 1 to 64. 3000000000 is above 2147483647, the largest 32-bit int, and must be
// refused rather than wrapped round. 8.5 and 1.5 must not be rounded, and 1 does not stand for
// true. One bad element refuses the whole level, even after good ones: in the third block, the
// path is blocks[2].kind.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelDataBadMemberTest,
    ::testing::Values(
        BadMemberCase{R"({"width": "8"})", "width"}, BadMemberCase{R"({"width": 0})", "width"},
        BadMemberCase{R"({"height": 65})", "height"}, BadMemberCase{R"({"width": 8.5})", "width"},
        BadMemberCase{R"({"timeLimit": "90"})", "timeLimit"},
        BadMemberCase{R"({"timeLimit": 3000000000})", "timeLimit"},
        BadMemberCase{R"({"showTutorialHand": 1})", "showTutorialHand"},
        BadMemberCase{R"({"tutorialText": null})", "tutorialText"},
        BadMemberCase{R"({"handTo": [1, 2, 3]})", "handTo"},
        BadMemberCase{R"({"handFrom": [2147483647, 0]})", "handFrom[0]"},
        BadMemberCase{R"({"boosterTutorial": "Hammr"})", "boosterTutorial"},
        BadMemberCase{R"({"boosterTutorial": 1})", "boosterTutorial"},
        BadMemberCase{R"({"blocks": [{}, {}, {"kind": "Icee"}]})", "blocks[2].kind"},
        BadMemberCase{R"({"blocks": {"kind": "Ice"}})", "blocks"},
        BadMemberCase{R"({"blocks": [7]})", "blocks[0]"},
        BadMemberCase{R"({"blocks": [{}, {"cells": [[-32000, 0], [32000, 0]]}]})", "blocks[1].cells"},
        BadMemberCase{R"({"blocks": [{"cells": [[0, 0], [0, 64]]}]})", "blocks[0].cells"},
        // Two cells far apart would make a 6144 x 6144 picture; repeating a cell does not fill the box.
        BadMemberCase{R"({"blocks": [{"cells": [[0, 0], [63, 63]]}]})", "blocks[0].cells"},
        BadMemberCase{R"({"blocks": [{"cells": [[0, 0], [0, 0], [0, 0], [0, 0], [4, 4]]}]})",
                      "blocks[0].cells"},
        BadMemberCase{R"({"blocks": [{"iceCount": 3000000000}]})", "blocks[0].iceCount"},
        BadMemberCase{R"({"blocks": [{"keySnake": -3000000000}]})", "blocks[0].keySnake"},
        BadMemberCase{R"({"snakes": [{"cells": [[0, 0], [1]]}]})", "snakes[0].cells[1]"},
        BadMemberCase{R"({"snakes": [{"cells": [[0, 0], [1.5, 0]]}]})", "snakes[0].cells[1][0]"},
        BadMemberCase{R"({"snakes": [{"colorIndex": true}]})", "snakes[0].colorIndex"}));

TEST(LevelDataTest, RecordsTooLongOrWithTooManyMembersAreRefusedUnparsed) {
    std::string many = R"({"blocks": [{)";
    // The loop runs up to and including MaxMembers, which gives one member too many. The names
    // differ, so duplicates play no part in the count.
    for (std::size_t i = 0; i <= LevelData::MaxMembers; ++i)
        many += (i ? ", \"m" : "\"m") + std::to_string(i) + "\": 0";
    many += "}]}";
    const std::pair<std::string, std::string> cases[] = {
        {many, "an object of more than " + std::to_string(LevelData::MaxMembers) + " members"},
        {std::string(LevelData::MaxFileBytes + 1, ' '),
         "longer than " + std::to_string(LevelData::MaxFileBytes)},
    };
    for (const auto& [text, message] : cases) {
        LogCapture log;
        EXPECT_FALSE(LevelData::FromJson(text, "Big.json"));
        // Each of these members is unknown and would bring its own warning if the record were
        // read. A single warning shows that the limit is applied first.
        ASSERT_EQ(log.Warnings().size(), 1u) << message;
        EXPECT_NE(log.Warnings()[0].find("\"Big.json\": " + message), std::string::npos) << log.Warnings()[0];
    }
}

// Tries each limit at its exact value, which must load, and at one more, which must not. A limit
// that is off by one in either direction fails here.
TEST(LevelDataTest, RecordsOfMoreSnakesOrBlocksThanTheLargestGridHoldsAreRefused) {
    // Stacked on one spot, as only a record over the limit can be.
    struct Case {
        const char* list;
        // JSON text of one element, repeated count times to fill the list.
        const char* element;
        std::size_t count;
        bool loads;
    };
    const Case cases[] = {
        {"snakes", R"({"cells": [[0, 0], [1, 0]]})", LevelData::MaxSnakes, true},
        {"snakes", R"({"cells": [[0, 0], [1, 0]]})", LevelData::MaxSnakes + 1, false},
        {"blocks", R"({"cells": [[2, 2]]})", LevelData::MaxBlocks, true},
        {"blocks", R"({"cells": [[2, 2]]})", LevelData::MaxBlocks + 1, false},
    };
    for (const Case& c : cases) {
        // The grid has the largest sides allowed, so that the list length is what decides.
        std::string text = std::string(R"({"width": 64, "height": 64, ")") + c.list + "\": [";
        for (std::size_t i = 0; i < c.count; ++i)
            text += (i ? ", " : "") + std::string(c.element);
        text += "]}";
        LogCapture log;
        auto level = LevelData::FromJson(text, "Stacked.json");
        EXPECT_EQ(level.has_value(), c.loads) << c.list << " " << c.count;
        // A record that loads has no refusal to look for.
        if (c.loads)
            continue;
        ASSERT_EQ(log.Warnings().size(), 1u);
        EXPECT_NE(log.Warnings()[0].find(std::string("\"Stacked.json\": ") + c.list + ": expected at most"),
                  std::string::npos)
            << log.Warnings()[0];
    }
}

// A block loads if its cells fill at least a quarter of their bounding box, or if that box is no
// larger than 4 x 4. The ring passes by the first rule, 28 cells being more than 16. The pair (0,
// 0) and (3, 3) fills 2 of 16 cells, less than a quarter, and passes by the second.
TEST(LevelDataTest, BlocksThatFillAQuarterOfTheirBoxOrFitFourByFourLoad) {
    std::string ring;  // the border of an 8 x 8 square: 28 cells in a box of 64
    // Builds the inside of the cell list, "[0, 0], [0, 1]" and so on, with a comma before each
    // cell but the first. The text around it supplies the outer brackets.
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            if (i == 0 || j == 0 || i == 7 || j == 7)
                ring += (ring.empty() ? "[" : ", [") + std::to_string(i) + ", " + std::to_string(j) + "]";
    auto level = LevelData::FromJson(
        R"({"width": 10, "height": 10, "blocks": [{"cells": [[0, 0], [3, 3]]}, {"cells": [)" + ring + "]}]}",
        "Level07.json");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->blocks.size(), 2u);
}

// The text is valid JSON, so this refusal is about the shape of the record and not about syntax.
TEST(LevelDataTest, TopLevelThatIsNotAnObjectIsSkipped) {
    LogCapture log;
    EXPECT_FALSE(LevelData::FromJson("[1, 2]", "List.json"));
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("List.json"), std::string::npos);
}

TEST(LevelDataTest, InBoundsCoversExactlyTheGrid) {
    // A default grid is 8 wide and 10 high, so (7, 9) is the last cell inside. The four cells
    // outside are each one step past a different edge.
    LevelData level;
    EXPECT_TRUE(level.InBounds({0, 0}));
    EXPECT_TRUE(level.InBounds({7, 9}));
    for (Cell outside : {Cell{-1, 0}, Cell{0, -1}, Cell{8, 0}, Cell{0, 10}})
        EXPECT_FALSE(level.InBounds(outside));
}

TEST(LevelDataTest, RayRunsFromAheadOfTheHeadToTheGridEdge) {
    LevelData level;
    // The head is the last cell listed, and the direction is the step into it from the cell
    // before. From (3, 6) upwards, the ray starts at (3, 7) and ends at row 9, the last of ten.
    SnakeDef snake{{{3, 4}, {3, 5}, {3, 6}}};
    EXPECT_EQ(snake.Head(), (Cell{3, 6}));
    EXPECT_EQ(snake.Direction(), Cell::Up());
    EXPECT_EQ(level.Ray(snake), (std::vector<Cell>{{3, 7}, {3, 8}, {3, 9}}));
    // This snake faces left with its head already in column 0, so nothing lies ahead of it.
    EXPECT_TRUE(level.Ray(SnakeDef{{{2, 0}, {1, 0}, {0, 0}}}).empty());
}

TEST(LevelDataTest, RayOfASnakeWithoutDirectionIsEmpty) {
    LevelData level;
    // A direction takes two cells. With one cell or none there is no last step to derive it from,
    // and the ray must come back empty.
    EXPECT_TRUE(level.Ray(SnakeDef{{{3, 4}}}).empty());
    EXPECT_TRUE(level.Ray(SnakeDef{}).empty());
    EXPECT_TRUE(level.Ray(SnakeDef{{{3, 4}, {3, 4}}}).empty());  // would never leave the grid
}

TEST(LevelDataTest, MovementAxesFollowTheKind) {
    struct Case {
        BlockKind kind;
        bool x, y;
    };
    for (Case c : {Case{BlockKind::Free, true, true}, Case{BlockKind::Horizontal, true, false},
                   Case{BlockKind::Vertical, false, true}, Case{BlockKind::Fixed, false, false},
                   Case{BlockKind::Ice, false, false}, Case{BlockKind::Chained, false, false}}) {
        // Apart from the kind the block keeps its defaults, so the answers follow from the kind
        // alone. Ice and chained blocks count as immovable on both axes.
        BlockDef block;
        block.kind = c.kind;
        EXPECT_EQ(block.CanMoveX(), c.x) << ToName(c.kind);
        EXPECT_EQ(block.CanMoveY(), c.y) << ToName(c.kind);
    }
}

}  // namespace
}  // namespace wr

// One bad record per check of the validator, each problem with its JSON pointer and line:column.
#include <gtest/gtest.h>

#include "LevelValidator.h"

namespace wr {
namespace {

// Lines and columns count from 1. An empty pointer stands for the whole document.
struct BadRecord {
    const char* name;
    const char* text;
    const char* pointer;
    int line;
    int column;
    const char* message;  // a fragment of the message
};

// Level 2's blue snakes stand clear of the default green block.
constexpr int BlueSnakes = 2;

class LevelValidatorChecks : public ::testing::TestWithParam<BadRecord> {};

TEST_P(LevelValidatorChecks, NameThePointerAndPosition) {
    const BadRecord& bad = GetParam();
    auto problems = LevelValidator::Validate(bad.text, "bad.json", BlueSnakes);
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "no problem" : problems.back().Format("bad.json"));
    EXPECT_EQ(problems[0].pointer, bad.pointer);
    EXPECT_EQ(problems[0].line, bad.line);
    EXPECT_EQ(problems[0].column, bad.column);
    EXPECT_NE(problems[0].message.find(bad.message), std::string::npos) << problems[0].message;
}

// A 3x3 board whose snake leaves once its block has stepped out of row 1, with room in the clock.
#define BOARD(SNAKES, BLOCKS)                                                                            \
    "{\"width\": 3, \"height\": 3, \"timeLimit\": 0,\n \"snakes\": [" SNAKES "],\n \"blocks\": [" BLOCKS \
    "]"                                                                                                  \
    "}"
#define SNAKE "{\"cells\": [[0, 1], [1, 1]]}"

// One more snake or block than the solver takes, side by side on the largest grid: nothing else is wrong.
std::string OverTheSolver(bool snakes) {
    auto cell = [](int x, int y) { return "[" + std::to_string(x) + ", " + std::to_string(y) + "]"; };
    std::string items;
    for (int i = 0; i < 65; ++i) {
        int x = 2 * (i % 32), y = 10 + i / 32;
        items +=
            (i ? ", " : "") + ("{\"cells\": [" + cell(x, y)) + (snakes ? ", " + cell(x + 1, y) : "") + "]}";
    }
    return snakes ? "{\"width\": 64, \"height\": 64, \"timeLimit\": 0,\n \"snakes\": [" + items + "]}"
                  : "{\"width\": 64, \"height\": 64, \"timeLimit\": 0, \"snakes\": [" SNAKE
                    "],\n \"blocks\": [" +
                        items + "]}";
}
const std::string ManySnakes = OverTheSolver(true), ManyBlocks = OverTheSolver(false);

const BadRecord Records[] = {
    {"Syntax", "{\"width\": 3,\n \"height\": }", "", 2, 12, "syntax error"},
    {"UnknownMember", "{\"width\": 3, \"height\": 3,\n  \"colour\": 2, \"snakes\": [" SNAKE "]}", "/colour",
     2, 3, "unknown member"},
    {"WrongType", "{\"width\": \"wide\"}", "/width", 1, 11, "expected a whole number"},
    {"CellOutsideTheGrid", BOARD(SNAKE, "{\"cells\": [[3, 1]]}"), "/blocks/0/cells/0", 3, 24,
     "outside the 3x3 grid"},
    {"Overlap", BOARD(SNAKE, "{\"cells\": [[1, 1]]}"), "/blocks/0/cells/0", 3, 24,
     "overlaps /snakes/0/cells/1"},
    {"SnakeCellsApart", BOARD("{\"cells\": [[0, 1], [2, 1]]}", ""), "/snakes/0/cells/1", 2, 32,
     "not next to"},
    {"SnakeCellRepeated", BOARD("{\"cells\": [[0, 1], [1, 1], [0, 1]]}", ""), "/snakes/0/cells/2", 2, 40,
     "repeated"},
    {"SnakeOfOneCell", BOARD(SNAKE ", {\"cells\": [[2, 2]]}", ""), "/snakes/1/cells", 2, 52,
     "at least 2 cells"},
    {"BlockWithoutCells", BOARD(SNAKE, "{\"cells\": []}"), "/blocks/0", 3, 13, "at least 1 cell"},
    {"BlockInTwoPieces", BOARD(SNAKE, "{\"cells\": [[0, 0], [2, 0]]}"), "/blocks/0/cells", 3, 23,
     "connected"},
    {"KeyNamingNoSnake", BOARD(SNAKE, "{\"kind\": \"Chained\", \"cells\": [[2, 2]], \"keySnake\": 4}"),
     "/blocks/0/keySnake", 3, 64, "names no snake"},
    {"KeyOnAFreeBlock", BOARD(SNAKE, "{\"cells\": [[2, 2]], \"keySnake\": 0}"), "/blocks/0/keySnake", 3, 45,
     "only a Chained block"},
    {"LinkGroupOfOne", BOARD(SNAKE, "{\"cells\": [[2, 2]], \"linkGroup\": 3}"), "/blocks/0/linkGroup", 3, 46,
     "has only this block"},
    {"HandOutsideTheGrid",
     "{\"width\": 3, \"height\": 3, \"timeLimit\": 0, \"snakes\": [" SNAKE "],\n \"handTo\": [1, 5]}",
     "/handTo", 2, 12, "outside the grid"},
    {"SnakesFaceToFace",
     "{\"width\": 4, \"height\": 1, \"timeLimit\": 0,\n \"snakes\": [{\"cells\": [[0, 0], [1, 0]]}, "
     "{\"cells\": [[3, 0], [2, 0]]}]}",
     "/snakes/0", 2, 13, "block each other's rays for ever"},
    {"TimeLimitTooShort",
     "{\"width\": 3, \"height\": 3, \"timeLimit\": 10,\n \"snakes\": [" SNAKE
     "], \"blocks\": [{\"cells\": [[2, 1]]}]}",
     "/timeLimit", 1, 40, "below the fair minimum of 14.5 s"},
    {"NoSolution", BOARD(SNAKE, "{\"kind\": \"Fixed\", \"cells\": [[2, 1]]}"), "", 1, 1, "cannot be cleared"},
    {"MoreSnakesThanTheSolverTakes", ManySnakes.c_str(), "/snakes", 2, 12,
     "more than 64 snakes, the solver's limit"},
    {"MoreBlocksThanTheSolverTakes", ManyBlocks.c_str(), "/blocks", 2, 12,
     "more than 64 blocks, the solver's limit"},
};

INSTANTIATE_TEST_SUITE_P(Checks, LevelValidatorChecks, ::testing::ValuesIn(Records),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Refused where the nesting goes too deep, however deep it goes on, without walking it.
TEST(LevelValidator, NamesWhereTheNestingGoesTooDeep) {
    for (std::size_t depth : {257, 40000}) {
        std::string text =
            "{\"width\": 3,\n \"x\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
        auto problems = LevelValidator::Validate(text, "deep.json", 1);
        ASSERT_EQ(problems.size(), 1u) << depth;
        EXPECT_EQ(problems[0].Format("deep.json"), "deep.json:2:262: /: nested deeper than 256 levels");
    }
}

TEST(LevelValidator, AcceptsASoundLevelAndAFaceToFaceRemoveLesson) {
    EXPECT_TRUE(
        LevelValidator::Validate(BOARD(SNAKE, "{\"cells\": [[2, 1]]}"), "good.json", BlueSnakes).empty());
    const char* lesson =
        "{\"width\": 4, \"height\": 1, \"timeLimit\": 0, \"boosterTutorial\": \"RemoveArrow\",\n"
        " \"snakes\": [{\"cells\": [[0, 0], [1, 0]]}, {\"cells\": [[3, 0], [2, 0]]}]}";
    EXPECT_TRUE(LevelValidator::Validate(lesson, "lesson.json", 14).empty());
    EXPECT_FALSE(LevelValidator::Validate(lesson, "lesson.json", 13).empty());  // the remover is locked there
}

// The gate takes the par validate proved instead of solving again: without boosters it comes from the search
// for every shortest solution, with a lesson's booster from the solver; both must be the solver's par.
TEST(LevelValidator, HandsBackTheParTheSolverFinds) {
    struct Case {
        const char* text;
        int levelNumber;
    };
    const Case cases[] = {
        {BOARD(SNAKE, "{\"cells\": [[2, 1]]}"), BlueSnakes},
        {"{\"width\": 4, \"height\": 1, \"timeLimit\": 0, \"boosterTutorial\": \"RemoveArrow\",\n"
         " \"snakes\": [{\"cells\": [[0, 0], [1, 0]]}, {\"cells\": [[3, 0], [2, 0]]}]}",
         14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LevelValidator::Met everything(BlockKindNames.begin(), BlockKindNames.end());
        everything.insert({"Linked", "Key"});
        SolveResult solved;
        EXPECT_TRUE(
            LevelValidator::Validate(c.text, "level.json", c.levelNumber, everything, &solved).empty());
        const LevelData level = LevelData::FromJson(c.text, "level.json").value();
        const SolveResult expected = LevelSolver::Solve(level, SolveOptions::Granted(level, c.levelNumber));
        EXPECT_EQ(solved.solvable, true);
        EXPECT_EQ(solved.par, expected.par);
        EXPECT_GT(solved.par, 0);
    }
}

// A block of (nearly) the snakes' colour is a warning with its colorIndex; the level still plays, so any
// other problem is still found beside it.
TEST(LevelValidator, WarnsOfABlockColouredLikeTheLevelsSnakes) {
    struct Case {
        const char* block;
        int levelNumber;
        bool warned;
    };
    const Case cases[] = {
        {"{\"cells\": [[2, 1]], \"colorIndex\": 3}", 2, true},   // blue among blue snakes
        {"{\"cells\": [[2, 1]], \"colorIndex\": -3}", 2, true},  // the same palette entry
        {"{\"cells\": [[2, 1]], \"colorIndex\": 10}", 2, true},  // and again, round the palette
        {"{\"cells\": [[2, 1]], \"colorIndex\": 3}", 10, true},  // the snakes' colours come round after 8
        {"{\"cells\": [[2, 1]], \"colorIndex\": 3}", 3, false},  // blue among orange snakes
        {"{\"cells\": [[2, 1]]}", 1, true},                      // green among green snakes (46 204 113)
        {"{\"kind\": \"Ice\", \"cells\": [[2, 2]], \"iceCount\": 1, \"colorIndex\": 3}", 2, true},  // thaws
        {"{\"kind\": \"Fixed\", \"cells\": [[2, 2]], \"colorIndex\": 3}", 2, false},  // keeps its grey
        {"{\"cells\": [[2, 1]], \"colorIndex\": 5}", 6, false},  // cyan snakes have no palette twin
    };
    for (const Case& c : cases) {
        const std::string board = BOARD(SNAKE, "");
        const std::string record = std::string(board).insert(board.rfind(']'), c.block);
        auto problems = LevelValidator::Validate(record, "level.json", c.levelNumber);
        // A block off the snake's way also breaks the rules of design, which are tested below.
        std::erase_if(problems, [](const LevelProblem& p) { return !p.pointer.ends_with("/colorIndex"); });
        SCOPED_TRACE(record + " at level " + std::to_string(c.levelNumber));
        if (!c.warned) {
            EXPECT_TRUE(problems.empty()) << problems.front().Format("level.json");
            continue;
        }
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_TRUE(problems[0].warning);
        EXPECT_EQ(problems[0].pointer, "/blocks/0/colorIndex");
        EXPECT_NE(problems[0].Format("level.json").find(": /blocks/0/colorIndex: warning: colour "),
                  std::string::npos)
            << problems[0].Format("level.json");
    }
    // Beside another problem, and found alongside it.
    auto problems = LevelValidator::Validate(
        BOARD(SNAKE, "{\"cells\": [[2, 1]], \"colorIndex\": 3, \"linkGroup\": 4}"), "level.json", BlueSnakes);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_FALSE(problems[0].warning);
    EXPECT_TRUE(problems[1].warning);
}

// Whether a level that needs a booster gets it: only a lesson level's own booster, once, is sure.
struct BoosterNeed {
    const char* name;
    const char* lesson;  // the record's boosterTutorial
    int blocks;          // fixed blocks across the snake's way, one hammer each
    int levelNumber;
    const char* message;  // empty: no problem
};

class LevelValidatorBoosters : public ::testing::TestWithParam<BoosterNeed> {};

TEST_P(LevelValidatorBoosters, FlagALevelThatNeedsABoosterItIsNotGranted) {
    const BoosterNeed& c = GetParam();
    std::string blocks;
    for (int b = 0; b < c.blocks; ++b)
        blocks += std::string(b ? ", " : "") + "{\"kind\": \"Fixed\", \"cells\": [[" + std::to_string(2 + b) +
                  ", 1]]}";
    const std::string text = "{\"width\": 4, \"height\": 3, \"timeLimit\": 0, \"boosterTutorial\": \"" +
                             std::string(c.lesson) + "\",\n \"snakes\": [" SNAKE "], \"blocks\": [" + blocks +
                             "]}";
    auto problems = LevelValidator::Validate(text, "level.json", c.levelNumber);
    if (std::string_view(c.message).empty()) {
        EXPECT_TRUE(problems.empty()) << problems.front().Format("level.json");
        return;
    }
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].pointer, "");
    EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << problems[0].message;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelValidatorBoosters,
    ::testing::Values(
        BoosterNeed{"HammerLessonGrantsOne", "Hammer", 1, 11, ""},
        BoosterNeed{"HammerLessonGrantsOnlyOne", "Hammer", 2, 11, "with the one Hammer its lesson grants"},
        BoosterNeed{"LevelWithoutALessonNeedsAHammer", "None", 1, 20, "needs one, and only a lesson"},
        BoosterNeed{"FreezeLessonDoesNotGrantAHammer", "Freeze", 1, 16, "with the one Freeze"},
        BoosterNeed{"BeyondEveryBooster", "None", 1, 1, "cannot be cleared without boosters"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The rules of a good level, each broken by some boards and kept by one: every warning expected, by its
// pointer and a fragment of its message.
struct DesignCase {
    const char* name;
    const char* text;
    int levelNumber;
    std::vector<std::string> warnings;  // "POINTER MESSAGE-FRAGMENT"
};

// Everything but ice has been met: ice is what these levels bring.
const LevelValidator::Met BeforeIce = {"Free", "Horizontal", "Vertical", "Fixed", "Chained", "Linked", "Key"};

// A 4x3 board of two snakes facing right in rows 0 and 2; a free block holds back snake 1, BLOCKS snake 0.
#define ICE_BOARD(BLOCKS)                                                                            \
    "{\"width\": 4, \"height\": 3, \"timeLimit\": 0,\n \"snakes\": [{\"cells\": [[0, 0], [1, 0]]}, " \
    "{\"cells\": [[0, 2], [1, 2]]}],\n \"blocks\": [{\"cells\": [[3, 2]]}, " BLOCKS "]}"
#define ICE(X, Y) "{\"kind\": \"Ice\", \"iceCount\": 1, \"cells\": [[" #X ", " #Y "]]}"

class LevelValidatorDesign : public ::testing::TestWithParam<DesignCase> {};

TEST_P(LevelValidatorDesign, WarnsOfEachBrokenRule) {
    const DesignCase& c = GetParam();
    std::vector<std::string> warnings;
    for (const LevelProblem& problem :
         LevelValidator::Validate(c.text, "level.json", c.levelNumber, BeforeIce)) {
        EXPECT_TRUE(problem.warning) << problem.Format("level.json");
        warnings.push_back(problem.pointer + " " + problem.message);
    }
    ASSERT_EQ(warnings.size(), c.warnings.size()) << ::testing::PrintToString(warnings);
    for (std::size_t i = 0; i < warnings.size(); ++i)
        EXPECT_TRUE(warnings[i].starts_with(c.warnings[i].substr(0, c.warnings[i].find(' ') + 1)) &&
                    warnings[i].find(c.warnings[i].substr(c.warnings[i].find(' ') + 1)) != std::string::npos)
            << warnings[i] << " is not " << c.warnings[i];
}

INSTANTIATE_TEST_SUITE_P(
    Rules, LevelValidatorDesign,
    ::testing::Values(
        // No snake leaves before the first step.
        DesignCase{"SnakeLeavesAtOnce",
                   BOARD(SNAKE ", {\"cells\": [[0, 2], [1, 2]]}", "{\"cells\": [[2, 1]]}"),
                   BlueSnakes,
                   {"/snakes/1 leaves before the first block step"}},
        DesignCase{
            "SnakeBehindALeavingSnakeLeavesToo",
            "{\"width\": 4, \"height\": 2, \"timeLimit\": 0,\n \"snakes\": [{\"cells\": [[0, 0], [1, 0]]}, "
            "{\"cells\": [[3, 1], [3, 0]]}],\n \"blocks\": []}",
            BlueSnakes,
            {"/snakes/0 leaves before the first block step", "/snakes/1 leaves before the first block step"}},
        DesignCase{
            "EverySnakeWaitsForAStep",
            BOARD(SNAKE ", {\"cells\": [[0, 2], [1, 2]]}", "{\"cells\": [[2, 1]]}, {\"cells\": [[2, 2]]}"),
            BlueSnakes,
            {}},
        // A level that brings a kind is solved through it.
        DesignCase{"IceOutOfTheWay",
                   ICE_BOARD("{\"cells\": [[2, 0]]}, " ICE(0, 1)),
                   BlueSnakes,
                   {"/blocks/2 as short with this block frozen", "/blocks/2 no shortest solution needs"}},
        DesignCase{"IceThatThawsInTheWay", ICE_BOARD(ICE(2, 0)), BlueSnakes, {}},
        // A booster lesson needs its booster; the freeze lesson's clock needs the freeze.
        DesignCase{"HammerLessonWithoutNeedOfTheHammer",
                   "{\"width\": 3, \"height\": 3, \"timeLimit\": 0, \"boosterTutorial\": \"Hammer\",\n "
                   "\"snakes\": [" SNAKE "], \"blocks\": [{\"cells\": [[2, 1]]}]}",
                   11,
                   {"/boosterTutorial cleared as fast without the Hammer"}},
        DesignCase{"HammerLessonOnAFixedBlock",
                   "{\"width\": 3, \"height\": 3, \"timeLimit\": 0, \"boosterTutorial\": \"Hammer\",\n "
                   "\"snakes\": [" SNAKE "], \"blocks\": [{\"kind\": \"Fixed\", \"cells\": [[2, 1]]}]}",
                   11,
                   {}},
        DesignCase{"FreezeLessonWithTimeToSpare",
                   "{\"width\": 3, \"height\": 3, \"timeLimit\": 0, \"boosterTutorial\": \"Freeze\",\n "
                   "\"snakes\": [" SNAKE "], \"blocks\": [{\"cells\": [[2, 1]]}]}",
                   16,
                   {"/timeLimit fair without a freeze"}},
        DesignCase{"FreezeLessonAgainstTheClock",
                   "{\"width\": 3, \"height\": 3, \"timeLimit\": 10, \"boosterTutorial\": \"Freeze\",\n "
                   "\"snakes\": [" SNAKE "], \"blocks\": [{\"cells\": [[2, 1]]}]}",
                   16,
                   {}},
        // Every block takes part in some shortest solution, or says why it is there.
        DesignCase{"BlockNoSolutionNeeds",
                   BOARD(SNAKE, "{\"cells\": [[2, 1]]}, {\"cells\": [[0, 0]]}"),
                   BlueSnakes,
                   {"/blocks/1 no shortest solution needs this block"}},
        DesignCase{
            "DecoyThatSaysWhy",
            BOARD(SNAKE, "{\"cells\": [[2, 1]]}, {\"cells\": [[0, 0]], \"decoy\": \"looks like a wall\"}"),
            BlueSnakes,
            {}},
        DesignCase{"LinkedPartnerMovesWithTheGroup",
                   "{\"width\": 3, \"height\": 4, \"timeLimit\": 0,\n \"snakes\": [" SNAKE
                   "], \"blocks\": [{\"cells\": [[2, 1]], \"linkGroup\": 1}, {\"cells\": [[0, 3]], "
                   "\"linkGroup\": 1}]}",
                   BlueSnakes,
                   {}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// What solve refuses: the records the game reads otherwise than the solver.
TEST(LevelValidator, ReadingProblemsAreTheRecordsTheGameReadsOtherwise) {
    struct Case {
        const char* text;
        std::vector<std::string> pointers;
    };
    const Case cases[] = {
        {BOARD("{\"cells\": [[0, 0], [0, 0]]}, " SNAKE, ""), {"/snakes/0/cells/1", "/snakes/0/cells/1"}},
        {BOARD("{\"cells\": [[0, 1], [2, 1]]}", ""), {"/snakes/0/cells/1"}},
        {BOARD(SNAKE, "{\"cells\": [[1, 1]]}"), {"/blocks/0/cells/0"}},
        // Problems of design, not of reading, are left to validate.
        {BOARD(SNAKE, "{\"cells\": [[0, 0], [2, 0]], \"linkGroup\": 2}"), {}},
    };
    for (const Case& c : cases) {
        auto level = LevelData::FromJson(c.text, "level.json");
        ASSERT_TRUE(level);
        std::vector<std::string> pointers;
        for (const LevelProblem& problem : LevelValidator::ReadingProblems(c.text, "level.json", *level))
            pointers.push_back(problem.pointer);
        EXPECT_EQ(pointers, c.pointers) << c.text;
    }
}

// The form is file:line:column, then pointer, then message, and an empty pointer is printed as a
// single slash.
TEST(LevelValidator, FormatsProblemsForEditors) {
    LevelProblem problem{"/blocks/0", 3, 7, "a block needs at least 1 cell"};
    EXPECT_EQ(problem.Format("Levels/L.json"), "Levels/L.json:3:7: /blocks/0: a block needs at least 1 cell");
    // The extra parentheses are needed because braces do not shield commas from the macro's
    // argument list.
    EXPECT_EQ((LevelProblem{"", 1, 1, "x"}.Format("f")), "f:1:1: /: x");
}

}  // namespace
}  // namespace wr

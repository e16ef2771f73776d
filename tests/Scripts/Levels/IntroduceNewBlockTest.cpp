// The introduction of block kinds the player has not met: which block, which text, which hand, and the
// memory of what was introduced.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "TutorialFixture.h"
#include "storage/Preferences.h"
#include "support/MathPrinters.h"

namespace wr {
namespace {

// A snake at the left heading right along row 2 of a 6 x 6 board.
SnakeDef RightwardSnake() {
    // The head is at (1, 2), so the way out covers (2, 2) to (5, 2), and a block on (4, 2) stands
    // in it.
    return MakeSnake({{0, 2}, {1, 2}});
}

// Works on its own copy of the definition. A keySnake of -1 leaves a chain to open by count.
BlockDef WithCount(BlockDef def, int iceCount, int keySnake = -1) {
    def.iceCount = iceCount;
    def.keySnake = keySnake;
    return def;
}

struct IntroCase {
    // Describes the case for the reader. The generated test names use the index instead, because
    // these words hold spaces, which test names may not.
    const char* name;
    std::vector<BlockDef> blocks;
    std::vector<SnakeDef> snakes;
    ShownStep expected;
    // Where the hand must start: a cell of the block being explained, which for a longer block
    // need not be its first.
    Cell handCell;
    std::optional<Cell> dragStep;  // none: a tapping hand
};

class IntroductionTest : public TutorialFixture, public ::testing::WithParamInterface<IntroCase> {};

TEST_P(IntroductionTest, ExplainsTheFirstNewBlockWithItsHand) {
    const IntroCase& c = GetParam();
    // shown collects the tutorial steps that the board puts up while it is built, so it can be
    // checked straight away.
    BuildTaught(MakeLevel(6, 6, c.blocks, c.snakes));

    // Exactly one step, even when the level holds several kinds the player has not met.
    EXPECT_THAT(shown, ::testing::ElementsAre(c.expected));
    const Vector3 from = board->CellToWorld(c.handCell);
    EXPECT_EQ(hand->Object().Position(), from);
    if (c.dragStep) {
        engine.RunSeconds(1.8f);  // wait, fade in, press, drag
        // The drag ends 1.6 units along its direction: an upward step {0, 1} from a cell at height
        // h finishes at h + 1.6.
        const Vector3 to =
            from + Vector3(static_cast<float>(c.dragStep->x), static_cast<float>(c.dragStep->y)) * 1.6f;
        EXPECT_NEAR(hand->Object().Position().x, to.x, 1e-3f);
        EXPECT_NEAR(hand->Object().Position().y, to.y, 1e-3f);
    }
}

// The hand prefers a block on a snake's way out, on the very cell that is crossed: of the two
// vertical blocks it picks the one through (4, 2). A free block drags across the snake's heading
// and turns to the right only when walls at (4, 3) and (4, 1) close both ways. For a keyed chain
// the key decides the text, so its count of 5 goes unmentioned. Linked blocks come before a
// horizontal block listed ahead of them.
INSTANTIATE_TEST_SUITE_P(
    Kinds, IntroductionTest,
    ::testing::Values(
        IntroCase{"free block across a rightward snake drags up",
                  {MakeBlock(BlockKind::Free, {{4, 2}})},
                  {RightwardSnake()},
                  {"Drag blocks any way to clear a path!", "drag"},
                  {4, 2},
                  Cell{0, 1}},
        IntroCase{"free block that can go neither up nor down drags right",
                  {MakeBlock(BlockKind::Free, {{4, 2}}), MakeBlock(BlockKind::Fixed, {{4, 3}}),
                   MakeBlock(BlockKind::Fixed, {{4, 1}})},
                  {RightwardSnake()},
                  {"Drag blocks any way to clear a path!", "drag"},
                  {4, 2},
                  Cell{1, 0}},
        IntroCase{"horizontal before ice; the ice waits",
                  {MakeBlock(BlockKind::Horizontal, {{3, 4}}), MakeBlock(BlockKind::Ice, {{4, 2}})},
                  {RightwardSnake()},
                  {"This block only slides LEFT and RIGHT!", "drag"},
                  {3, 4},
                  Cell{1, 0}},
        IntroCase{
            "the second vertical block stands in the way and is chosen, on its ray cell",
            {MakeBlock(BlockKind::Vertical, {{1, 5}}), MakeBlock(BlockKind::Vertical, {{4, 1}, {4, 2}})},
            {RightwardSnake()},
            {"This block only slides UP and DOWN!", "drag"},
            {4, 2},
            Cell{0, 1}},
        IntroCase{"fixed block taps",
                  {MakeBlock(BlockKind::Fixed, {{4, 2}})},
                  {RightwardSnake()},
                  {"Grey blocks can't be moved!", "tap"},
                  {4, 2},
                  std::nullopt},
        IntroCase{"ice with its count taps",
                  {WithCount(MakeBlock(BlockKind::Ice, {{4, 2}}), 3)},
                  {RightwardSnake()},
                  {"Ice melts after 3 snakes leave. Then drag it!", "tap"},
                  {4, 2},
                  std::nullopt},
        IntroCase{"counted chain taps",
                  {WithCount(MakeBlock(BlockKind::Chained, {{4, 2}}), 2)},
                  {RightwardSnake()},
                  {"Chains break after 2 snakes leave. Then drag it!", "tap"},
                  {4, 2},
                  std::nullopt},
        IntroCase{"keyed chain taps",
                  {WithCount(MakeBlock(BlockKind::Chained, {{4, 2}}), 5, 1)},
                  {RightwardSnake(), MakeSnake({{5, 5}, {5, 4}})},
                  {"Free the snake with the KEY to open this lock!", "tap"},
                  {4, 2},
                  std::nullopt},
        IntroCase{"linked blocks win over unseen kinds",
                  {MakeBlock(BlockKind::Horizontal, {{0, 5}}), MakeBlock(BlockKind::Free, {{4, 2}}, 1),
                   MakeBlock(BlockKind::Free, {{5, 0}}, 1)},
                  {RightwardSnake()},
                  {"Linked blocks move together!", "drag"},
                  {4, 2},
                  Cell{0, 1}}),
    [](const auto& caseInfo) { return "Case" + std::to_string(caseInfo.index); });

// Shares its name with a struct in another test source; the unnamed namespace keeps the two types
// apart.
struct CountCase {
    BlockKind kind;
    int count;
    const char* text;
};

// Needs no board or engine, as the text is worked out from a block definition alone.
class CountedTextTest : public ::testing::TestWithParam<CountCase> {};

// One snake to go reads in the singular; every other count in the plural.
TEST_P(CountedTextTest, AgreesWithItsCount) {
    const CountCase& c = GetParam();
    EXPECT_EQ(LevelBoard::IntroductionText(WithCount(MakeBlock(c.kind, {{4, 2}}), c.count), false), c.text);
}

// Both noun and verb change with the number: "1 snake leaves" but "2 snakes leave".
INSTANTIATE_TEST_SUITE_P(
    Counts, CountedTextTest,
    ::testing::Values(CountCase{BlockKind::Ice, 1, "Ice melts after 1 snake leaves. Then drag it!"},
                      CountCase{BlockKind::Ice, 2, "Ice melts after 2 snakes leave. Then drag it!"},
                      CountCase{BlockKind::Chained, 1, "Chains break after 1 snake leaves. Then drag it!"},
                      CountCase{BlockKind::Chained, 4, "Chains break after 4 snakes leave. Then drag it!"}));

TEST_F(TutorialFixture, TeachesOnceCompletedAndAgainAfterAFailure) {
    const LevelData level = MakeLevel(6, 6, {MakeBlock(BlockKind::Free, {{4, 2}})}, {RightwardSnake()});
    BuildTaught(level);
    ASSERT_EQ(shown.size(), 1u);
    // Introducing() is optional, so this also checks that it holds a value.
    EXPECT_EQ(board->Introducing(), BlockKind::Free);

    // The size stays 1 rather than growing to 2, since each build starts with an empty list of
    // steps.
    Rebuild(level);  // failed or left: nothing was marked
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_FALSE(LevelBoard::Seen(BlockKind::Free));

    // Completion, not display, is what records the kind as seen, so a player who gives up is
    // taught again.
    board->CompleteLevel();
    EXPECT_EQ(Preferences::GetInt("SeenBlock_Free"), 1);
    Rebuild(level);
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(board->Introducing());

    // Forgetting what was seen makes the same level teach once more.
    LevelBoard::ResetBlockTutorials();
    Rebuild(level);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(TutorialFixture, LinkedIntroductionMarksOnlyLinkedSeen) {
    // Both things are new here, the link and the vertical kind, but one build introduces one
    // thing. They are taught over two plays, the link first.
    const LevelData level = MakeLevel(
        6, 6, {MakeBlock(BlockKind::Vertical, {{4, 2}}, 2), MakeBlock(BlockKind::Vertical, {{4, 4}}, 2)},
        {RightwardSnake()});
    BuildTaught(level);
    EXPECT_TRUE(board->IntroducingLinked());
    board->CompleteLevel();
    EXPECT_TRUE(LevelBoard::Seen(LevelBoard::LinkedKey));
    EXPECT_FALSE(LevelBoard::Seen(BlockKind::Vertical));

    Rebuild(level);  // now the kind's turn
    EXPECT_THAT(shown, ::testing::ElementsAre(ShownStep{"This block only slides UP and DOWN!", "drag"}));
}

TEST_F(TutorialFixture, SeenKindsAndAuthoredTutorialsIntroduceNothing) {
    // Marks the kind directly, with no level played, so the first build has nothing left to
    // explain.
    LevelBoard::MarkSeen(BlockKind::Free);
    BuildTaught(MakeLevel(6, 6, {MakeBlock(BlockKind::Free, {{4, 2}})}, {RightwardSnake()}));
    EXPECT_TRUE(shown.empty());

    // The 3 is the link group, not an ice count.
    LevelData authored = MakeLevel(6, 6, {MakeBlock(BlockKind::Ice, {{4, 2}}, 3)}, {RightwardSnake()});
    authored.tutorialText = "Watch this";
    Rebuild(authored);
    // The authored text takes the place of the ice introduction and comes without a hand.
    EXPECT_THAT(shown, ::testing::ElementsAre(ShownStep{"Watch this", "none"}));
    board->CompleteLevel();
    EXPECT_TRUE(LevelBoard::Seen(BlockKind::Ice));
    // Marked from the link group in the record, although the group has a single member and so
    // links nothing.
    EXPECT_TRUE(LevelBoard::Seen(LevelBoard::LinkedKey));
}

}  // namespace
}  // namespace wr

// The booster bar in the real game: locks by level, stocks that persist, wrong targets, the hammer and
// the remover.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoosterBarBuilder.h"
#include "Boosters.h"
#include "LevelScene.h"
#include "support/HeadlessRun.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/UiImage.h"
#include "ui/UiText.h"

namespace wr {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The booster modes in the order they were traced. A press that changes nothing adds no entry,
// which is how the tests below see a refusal.
std::vector<std::string> Modes(const Trace& trace) {
    std::vector<std::string> modes;
    for (const auto& line : trace.Named("BoosterChanged"))
        modes.push_back(line["mode"]);
    return modes;
}

// The times, in seconds of the run, of the haptics of one type; empty when there were none.
std::vector<double> HapticTimes(const Trace& trace, std::string_view type) {
    std::vector<double> times;
    for (const auto& line : trace.Named("Haptic"))
        if (line["type"] == type)
            times.push_back(line["t"]);
    return times;
}

// Two snakes head to head in row 2 with only cell (2, 2) between them. Neither can leave, so the
// board is not cleared while the buttons are pressed; a cleared board would refuse the boosters
// for another reason than the lock.
LevelData FaceToFace() {
    return TimedLevel(5, 5, 60, {MakeSnake({{0, 2}, {1, 2}}), MakeSnake({{4, 2}, {3, 2}})});
}

struct LockCase {
    int level;
    std::vector<std::string> modes;  // armed and disarmed by pressing each button twice
    // Freeze has no armed mode: its press shows as a FreezeRequested event, so it is counted apart
    // from the modes.
    std::size_t freezes;
};

class AcceptanceBoosterLocks : public ::testing::TestWithParam<LockCase> {};

TEST_P(AcceptanceBoosterLocks, OpenFromTheirLevelOn) {
    HeadlessRun run(FaceToFace());
    // The level is written to the prefs before the run starts, and the first check below confirms
    // that the game took it from there. The last press is at 1.8, inside the 2 seconds played.
    Trace trace = run.Prefs(WritePrefs(run.Folder(), GetParam().level))
                      .Script(
                          "1.0 press HammerButton\n1.2 press HammerButton\n1.4 press RemoveArrowButton\n"
                          "1.6 press RemoveArrowButton\n1.8 press FreezeButton\n")
                      .Seconds(2)
                      .Run();

    EXPECT_EQ(trace.First("LevelStarted")["number"], GetParam().level);
    EXPECT_THAT(Modes(trace), ElementsAreArray(GetParam().modes));
    EXPECT_EQ(trace.Count("FreezeRequested"), GetParam().freezes);
}

// Each lock is tried on both sides of its edge: 10 and 11 for the hammer, 13 and 14 for the
// remover, 15 and 16 for the freeze. A locked button adds neither a mode nor a request.
INSTANTIATE_TEST_SUITE_P(, AcceptanceBoosterLocks,
                         ::testing::Values(LockCase{10, {}, 0}, LockCase{11, {"Hammer", "None"}, 0},
                                           LockCase{13, {"Hammer", "None"}, 0},
                                           LockCase{14, {"Hammer", "None", "RemoveArrow", "None"}, 0},
                                           LockCase{15, {"Hammer", "None", "RemoveArrow", "None"}, 0},
                                           LockCase{16, {"Hammer", "None", "RemoveArrow", "None"}, 1}),
                         [](const auto& caseInfo) { return "Level" + std::to_string(caseInfo.param.level); });

// The lock labels are only on screen, so these build the level scene's board and bar and look at them.
struct LabelCase {
    int level;
    std::vector<std::string> labels;  // hammer, remover, freeze
};

class AcceptanceBoosterLabels : public ::testing::TestWithParam<LabelCase> {
protected:
    // Runs after the engine member is constructed and before the test body builds the scene, which
    // is when the content folder has to be known.
    AcceptanceBoosterLabels() { Resources::SetRoot(WRIGGLE_CONTENT_DIR); }

    Engine engine;
};

TEST_P(AcceptanceBoosterLabels, ShowTheUnlockLevelUntilThenAndTheStockFromThen) {
    // Must come before the build: the board takes its number from the saved level, as the
    // assertion below makes sure before any label is compared.
    LevelBoard::SetSavedLevel(GetParam().level);
    LevelScene::Build({[] {
        SceneObject& canvas = SceneObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        BoosterBarBuilder::Build(canvas);
    }});
    engine.Step();

    const Boosters& bar = *Boosters::Instance();
    ASSERT_EQ(LevelBoard::Instance()->LevelNumber(), GetParam().level);
    const UiText* labels[] = {bar.hammerCountText.Get(), bar.removeArrowCountText.Get(),
                              bar.freezeCountText.Get()};
    const Button* buttons[] = {bar.hammerButton.Get(), bar.removeArrowButton.Get(), bar.freezeButton.Get()};
    for (std::size_t i = 0; i < 3; ++i) {
        // The expected label also decides the other two checks: "LV14" means a visible lock and an
        // icon faded to 0.35, "3" a hidden lock and a full icon.
        const bool locked = GetParam().labels[i].starts_with("LV");
        EXPECT_EQ(labels[i]->text, GetParam().labels[i]);
        EXPECT_EQ(buttons[i]->Object().Find("Lock")->ActiveSelf(), locked) << GetParam().labels[i];
        EXPECT_FLOAT_EQ(buttons[i]->Object().Find("Icon")->GetComponent<UiImage>()->color.a,
                        locked ? 0.35f : 1.0f);
    }
}

// One row before any unlock, then one at each unlock level, so every row from the second on turns
// exactly one more label from its level into the stock of 3.
INSTANTIATE_TEST_SUITE_P(, AcceptanceBoosterLabels,
                         ::testing::Values(LabelCase{1, {"LV11", "LV14", "LV16"}},
                                           LabelCase{11, {"3", "LV14", "LV16"}},
                                           LabelCase{14, {"3", "3", "LV16"}}, LabelCase{16, {"3", "3", "3"}}),
                         [](const auto& caseInfo) { return "Level" + std::to_string(caseInfo.param.level); });

TEST(AcceptanceBoosterStock, StartsAtThreeAndPersistsAcrossRuns) {
    // Each snake waits behind a fixed block until the hammer breaks it.
    std::vector<SnakeDef> snakes;
    std::vector<BlockDef> blocks;
    // Three separate rows, one for each hammer in stock, so that using one hammer frees one snake
    // and leaves the others blocked.
    for (int row : {0, 2, 4}) {
        snakes.push_back(MakeSnake({{0, row}, {1, row}}));
        blocks.push_back(MakeBlock(BlockKind::Fixed, {{3, row}}));
    }
    const LevelData level = TimedLevel(5, 5, 60, snakes, blocks);
    // The folder belongs to the test and not to a run, so the second run finds the prefs the first
    // one left.
    TempFolder folder;
    const std::string prefs = WritePrefs(folder, 16);

    Trace first =
        HeadlessRun(level)
            .Prefs(prefs)
            .Script("1.0 press HammerButton\n1.2 tap cell 3 0\n1.4 press HammerButton\n1.6 tap cell 3 2\n")
            .Seconds(2)
            .Run();
    // Each use disarms the booster, so the second tap needs a press of its own.
    EXPECT_THAT(Modes(first), ElementsAreArray({"Hammer", "None", "Hammer", "None"}));
    EXPECT_EQ(first.Count("SnakeLeft"), 2u);
    // Two of the three hammers are spent: 3 - 2 = 1.
    EXPECT_EQ(ReadPrefs(prefs)["Booster_Hammer"], 1);

    // The last hammer is spent; the button then stays off.
    Trace second = HeadlessRun(level)
                       .Prefs(prefs)
                       .Script("1.0 press HammerButton\n1.2 tap cell 3 4\n1.4 press HammerButton\n")
                       .Seconds(2)
                       .Run();
    // The level starts afresh with all its blocks, but the stock does not. The press at 1.4 finds
    // no hammer left and adds no third mode.
    EXPECT_THAT(Modes(second), ElementsAreArray({"Hammer", "None"}));
    EXPECT_EQ(ReadPrefs(prefs)["Booster_Hammer"], 0);
}

TEST(AcceptanceBoosterArmed, IgnoresAGlidingSnakeAndDisarmsWhenTheBoardIsCleared) {
    // With this seed the snake launches at 0.63 seconds and covers cell (2, 2) at 0.75.
    HeadlessRun run(TimedLevel(5, 5, 60, {MakeSnake({{0, 2}, {1, 2}})}));
    // The remover is armed before the launch and the tap lands on the snake in mid-glide. The seed
    // is fixed because both times depend on the launch.
    Trace trace = run.Prefs(WritePrefs(run.Folder(), 16))
                      .Script("0.3 press RemoveArrowButton\n0.75 tap cell 2 2\n")
                      .Seed(1)
                      .Run();

    // The tap is ignored in silence, unlike one on a wrong target, which gives a warning.
    EXPECT_THAT(HapticTimes(trace, "Warning"), IsEmpty());
    EXPECT_THAT(Modes(trace), ElementsAreArray({"RemoveArrow", "None"}));
    // Sharing the frame of the clear shows that the clear disarmed the booster and not the tap.
    EXPECT_EQ(trace.Named("BoosterChanged").back()["frame"], trace.First("BoardCleared")["frame"]);
    // The snake glided out by itself; the remover did not take it.
    EXPECT_FALSE(trace.First("SnakeLeft")["removed"]);
}

struct ClearedCase {
    const char* name;
    const char* script;
    std::vector<std::string> modes;
};

class AcceptanceBoostersAfterTheClear : public ::testing::TestWithParam<ClearedCase> {};

TEST_P(AcceptanceBoostersAfterTheClear, AreRefusedAndCostNothing) {
    // The snake's way is clear, so the board is cleared by 0.7 seconds and the level completes a second
    // later.
    HeadlessRun run(
        TimedLevel(5, 5, 60, {MakeSnake({{0, 2}, {1, 2}})}, {MakeBlock(BlockKind::Fixed, {{3, 0}})}));
    // The block at (3, 0) lies outside the snake's row and is a target the hammer would accept, so
    // only the cleared board can be the reason for a refusal.
    const std::string prefs = WritePrefs(run.Folder(), 16);
    Trace trace = run.Prefs(prefs).Script(GetParam().script).Run();

    // Guards the cases themselves: if the board were cleared later than this, a press at 1.0 might
    // no longer come after the clear.
    ASSERT_LT(trace.First("BoardCleared")["t"].get<double>(), 0.75);
    EXPECT_THAT(Modes(trace), ElementsAreArray(GetParam().modes));
    EXPECT_EQ(trace.Count("FreezeRequested"), 0u);
    const nlohmann::json stocks = ReadPrefs(prefs);
    // A stock that was never saved counts as the starting 3, so the check holds whether or not the
    // game wrote the key; a spent booster would read 2.
    for (const char* key : {"Booster_Hammer", "Booster_RemoveArrow", "Booster_Freeze"})
        EXPECT_EQ(stocks.value(key, 3), 3) << key;
    EXPECT_EQ(trace.First("LevelCompleted")["stars"], 3);
}

// The presses and taps from 1.0 on fall in the second between the clear and the completed level.
// In the first case the "None" comes from the clear, since the tap follows at 1.2.
INSTANTIATE_TEST_SUITE_P(
    , AcceptanceBoostersAfterTheClear,
    ::testing::Values(
        ClearedCase{"HammerArmedBefore", "0.3 press HammerButton\n1.2 tap cell 3 0\n", {"Hammer", "None"}},
        ClearedCase{"HammerArmedAfter", "1.0 press HammerButton\n1.2 tap cell 3 0\n", {}},
        ClearedCase{"Freeze", "1.0 press FreezeButton\n", {}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

struct TargetCase {
    const char* name;
    LevelData level;
    const char* button;
    const char* mode;
    const char* wrongCell;  // a target the armed booster refuses
    const char* rightCell;
    const char* stockKey;
    std::vector<bool> removed;  // SnakeLeft's "removed", in order
};

class AcceptanceBoosterTargets : public ::testing::TestWithParam<TargetCase> {};

TEST_P(AcceptanceBoosterTargets, AWrongTargetKeepsTheBoosterArmedAndTheRightOneClearsTheBoard) {
    const TargetCase c = GetParam();
    HeadlessRun run(c.level);
    const std::string prefs = WritePrefs(run.Folder(), 16);
    // The times are spaced so that the arming, the refusal and the use can be told apart in the
    // trace.
    Trace trace = run.Prefs(prefs)
                      .Script(std::string("1.0 press ") + c.button + "\n1.5 tap cell " + c.wrongCell +
                              "\n2.0 tap cell " + c.rightCell + "\n")
                      .Run();

    // Armed at the press, disarmed only by the use at 2.0.
    const auto changes = trace.Named("BoosterChanged");
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0]["mode"], c.mode);
    EXPECT_EQ(changes[1]["mode"], "None");
    const auto warnings = HapticTimes(trace, "Warning");
    // Exactly one warning, between the two mode changes: the wrong tap gave it, and the right tap
    // gave none.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_LT(changes[0]["t"].get<double>(), warnings[0]);
    EXPECT_LT(warnings[0], changes[1]["t"].get<double>());
    // One of three is spent, by the right tap; the refused one cost nothing.
    EXPECT_EQ(ReadPrefs(prefs)[c.stockKey], 2);

    std::vector<bool> removed;
    for (const auto& line : trace.Named("SnakeLeft"))
        removed.push_back(line["removed"]);
    // Tells a snake taken by the remover from one that left by itself, in the order they went.
    EXPECT_EQ(removed, c.removed);
    EXPECT_EQ(trace.First("End")["result"], "completed");
}

// In the second case the tap on (4, 2) hits the tail of the right-hand snake, which goes first as
// removed; the other then leaves through the free row. The block at (2, 0) stays, and the level
// still completes, so blocks need not be gone for that.
INSTANTIATE_TEST_SUITE_P(
    , AcceptanceBoosterTargets,
    ::testing::Values(
        // The hammer refuses a snake and breaks a fixed block, which lets the snake out.
        TargetCase{
            "HammerBreaksAFixedBlock",
            TimedLevel(5, 5, 60, {MakeSnake({{0, 2}, {1, 2}})}, {MakeBlock(BlockKind::Fixed, {{3, 2}})}),
            "HammerButton",
            "Hammer",
            "1 2",
            "3 2",
            "Booster_Hammer",
            {false}},
        // The remover refuses a block and takes one of two facing snakes, which lets the other out.
        TargetCase{"RemoverFreesFacingSnakes",
                   TimedLevel(5, 5, 60, {MakeSnake({{0, 2}, {1, 2}}), MakeSnake({{4, 2}, {3, 2}})},
                              {MakeBlock(BlockKind::Fixed, {{2, 0}})}),
                   "RemoveArrowButton",
                   "RemoveArrow",
                   "2 0",
                   "4 2",
                   "Booster_RemoveArrow",
                   {true, false}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace wr

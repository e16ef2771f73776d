// The booster bar in the real game: locks by level, stocks that persist, wrong targets, the hammer and
// the remover.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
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

// Keeps the order of the trace, so arming and then disarming the hammer reads as {"Hammer",
// "None"}. An empty list means that no booster was armed at any moment of the run.
std::vector<std::string> Modes(const Trace& trace) {
    std::vector<std::string> modes;
    for (const auto& line : trace.Named("BoosterChanged"))
        modes.push_back(line["mode"]);
    return modes;
}

// Picks one kind of haptic, in trace order. Callers use the size as a count and compare the times
// with the "t" of other events.
std::vector<double> HapticTimes(const Trace& trace, std::string_view type) {
    std::vector<double> times;
    for (const auto& line : trace.Named("Haptic"))
        if (line["type"] == type)
            times.push_back(line["t"]);
    return times;
}

// Two snakes on row 2 look at each other across the free cell (2, 2), so neither can leave. The
// board therefore stays uncleared while a test presses buttons, and a refused press cannot be put
// down to a finished level.
LevelData FaceToFace() {
    return TimedLevel(5, 5, 60, {MakeSnake({{0, 2}, {1, 2}}), MakeSnake({{4, 2}, {3, 2}})});
}

struct LockCase {
    int level;
    std::vector<std::string> modes;  // armed and disarmed by pressing each button twice
    // Freeze is counted apart from the modes because it acts on the press itself: it leaves a
    // FreezeRequested event and no BoosterChanged.
    std::size_t freezes;
};

class AcceptanceBoosterLocks : public ::testing::TestWithParam<LockCase> {};

TEST_P(AcceptanceBoosterLocks, OpenFromTheirLevelOn) {
    HeadlessRun run(FaceToFace());
    // The second press of an open booster disarms it, so the next button starts with nothing
    // armed. A locked button adds nothing to the modes however often it is pressed.
    Trace trace = run.Prefs(WritePrefs(run.Folder(), GetParam().level))
                      .Script(
                          "1.0 press HammerButton\n1.2 press HammerButton\n1.4 press RemoveArrowButton\n"
                          "1.6 press RemoveArrowButton\n1.8 press FreezeButton\n")
                      .Seconds(2)
                      .Run();

    // Shows that the saved level reached the run; without this the lock expectations could be met
    // on some other level.
    EXPECT_EQ(trace.First("LevelStarted")["number"], GetParam().level);
    EXPECT_THAT(Modes(trace), ElementsAreArray(GetParam().modes));
    EXPECT_EQ(trace.Count("FreezeRequested"), GetParam().freezes);
}

// The levels stand on both sides of each threshold: 10 and 11 for the hammer, 13 and 14 for the
// remover, 15 and 16 for freeze. Test names come from the level alone, so a level may appear only
// once in this list.
INSTANTIATE_TEST_SUITE_P(, AcceptanceBoosterLocks,
                         ::testing::Values(LockCase{10, {}, 0}, LockCase{11, {"Hammer", "None"}, 0},
                                           LockCase{13, {"Hammer", "None"}, 0},
                                           LockCase{14, {"Hammer", "None", "RemoveArrow", "None"}, 0},
                                           LockCase{15, {"Hammer", "None", "RemoveArrow", "None"}, 0},
                                           LockCase{16, {"Hammer", "None", "RemoveArrow", "None"}, 1}),
                         [](const auto& caseInfo) { return "Level" + std::to_string(caseInfo.param.level); });

struct LockedTapCase {
    int level;
    const char* button;
    const char* text;
};

class AcceptanceLockedBoosterTap : public ::testing::TestWithParam<LockedTapCase> {};

TEST_P(AcceptanceLockedBoosterTap, SaysWhenItUnlocksWithAShakeAndAWarningAndSpendsNothing) {
    const LockedTapCase& c = GetParam();
    HeadlessRun run(FaceToFace());
    const std::string prefs = WritePrefs(run.Folder(), c.level);
    Trace trace = run.Prefs(prefs)
                      .Script("0.9 inspect\n1.0 press " + std::string(c.button) +
                              "\n1.05 inspect\n1.1 inspect\n1.15 inspect\n1.6 inspect\n")
                      .Seconds(2)
                      .Run();

    const std::string hint = "Canvas/HudSafeArea/BoosterBar/BoosterHint";
    const auto scenes = trace.Named("Scene");
    // One Scene per inspect line of the script. This has to stop the test when it fails, because
    // the lines below index the list directly.
    ASSERT_EQ(scenes.size(), 5u);
    EXPECT_FALSE(Find(scenes[0]["objects"], hint)["active"]) << "no hint before the tap";
    // Taken from the hidden hint before the tap, so it is the resting x position that the shaken
    // ones are measured against.
    const double home = Find(scenes[0]["objects"], hint)["pos"][0];
    double shaken = 0;
    // The hint must be visible with its text in all four later snapshots, but only the first three
    // count towards the shake. The largest offset is kept because a single snapshot could catch
    // the panel just as it crosses its home position.
    for (std::size_t i = 1; i < scenes.size(); ++i) {
        const auto panel = Find(scenes[i]["objects"], hint);
        EXPECT_TRUE(panel["active"]) << scenes[i]["t"];
        EXPECT_EQ(Find(scenes[i]["objects"], hint + "/HintText")["components"]["Text"]["text"], c.text)
            << "still there to be read at " << scenes[i]["t"];
        if (i + 1 < scenes.size())
            shaken = std::max(shaken, std::abs(panel["pos"][0].get<double>() - home));
    }
    EXPECT_GT(shaken, 1) << "shaking";
    // Compared exactly: a shake that ended slightly off would leave the panel displaced.
    EXPECT_EQ(Find(scenes.back()["objects"], hint)["pos"][0], home) << "home after the shake";

    // Exactly one warning for one tap. The assertion also guards the [0] on the next line.
    ASSERT_EQ(HapticTimes(trace, "Warning").size(), 1u);
    EXPECT_NEAR(HapticTimes(trace, "Warning")[0], 1.0, 0.05);
    EXPECT_THAT(Modes(trace), IsEmpty());
    EXPECT_EQ(trace.Count("FreezeRequested"), 0u);
    const nlohmann::json stocks = ReadPrefs(prefs);
    // A run that spends nothing may leave the key out of the file, so a missing key is read as the
    // starting stock of 3. Only a stock that was written with another value fails.
    for (const char* key : {"Booster_Hammer", "Booster_RemoveArrow", "Booster_Freeze"})
        EXPECT_EQ(stocks.value(key, 3), 3) << key;
}

// The remover is tried at level 1 and at level 13, far below its threshold and right under it, and
// must name level 14 both times.
INSTANTIATE_TEST_SUITE_P(, AcceptanceLockedBoosterTap,
                         ::testing::Values(LockedTapCase{10, "HammerButton", "Unlocks at level 11"},
                                           LockedTapCase{1, "RemoveArrowButton", "Unlocks at level 14"},
                                           LockedTapCase{13, "RemoveArrowButton", "Unlocks at level 14"},
                                           LockedTapCase{15, "FreezeButton", "Unlocks at level 16"}),
                         [](const auto& caseInfo) {
                             // Gives names such as "HammerButtonAtLevel10". The button alone would
                             // not do, since RemoveArrowButton appears twice and test names must
                             // be unique.
                             return std::string(caseInfo.param.button) + "AtLevel" +
                                    std::to_string(caseInfo.param.level);
                         });

// The lock labels are only on screen, so these build the level scene's board and bar and look at them.
struct LabelCase {
    int level;
    // The order must match the labels and buttons arrays in the test, which are walked with the
    // same index.
    std::vector<std::string> labels;  // hammer, remover, freeze
};

class AcceptanceBoosterLabels : public ::testing::TestWithParam<LabelCase> {
protected:
    // Members are constructed before this body runs, so the engine already exists when the root is
    // set; the scene is built later, in the test body.
    AcceptanceBoosterLabels() { Resources::SetRoot(WRIGGLE_CONTENT_DIR); }

    // The fixture is created anew for each case, so each level gets an engine of its own.
    Engine engine;
};

TEST_P(AcceptanceBoosterLabels, ShowTheUnlockLevelUntilThenAndTheStockFromThen) {
    // Has to come before the build. The assertion on LevelNumber further down confirms that the
    // board took this level up.
    LevelBoard::SetSavedLevel(GetParam().level);
    LevelScene::Build({[] {
        SceneObject& canvas = SceneObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        BoosterBarBuilder::Build(canvas);
    }});
    engine.Step();

    const Boosters& bar = *Boosters::Instance();
    // The labels depend on the level, so a board on the wrong one ends the test here instead of
    // giving three misleading label failures.
    ASSERT_EQ(LevelBoard::Instance()->LevelNumber(), GetParam().level);
    const UiText* labels[] = {bar.hammerCountText.Get(), bar.removeArrowCountText.Get(),
                              bar.freezeCountText.Get()};
    const Button* buttons[] = {bar.hammerButton.Get(), bar.removeArrowButton.Get(), bar.freezeButton.Get()};
    for (std::size_t i = 0; i < 3; ++i) {
        // The expected label also decides the expected look: "LV14" means a visible lock and an
        // icon faded to 0.35, while "3" means no lock and a fully opaque icon.
        const bool locked = GetParam().labels[i].starts_with("LV");
        EXPECT_EQ(labels[i]->text, GetParam().labels[i]);
        EXPECT_EQ(buttons[i]->Object().Find("Lock")->ActiveSelf(), locked) << GetParam().labels[i];
        EXPECT_FLOAT_EQ(buttons[i]->Object().Find("Icon")->GetComponent<UiImage>()->color.a,
                        locked ? 0.35f : 1.0f);
    }
}

// Starts with everything locked at level 1, then opens one more booster at each of 11, 14 and 16.
// An open booster shows the starting stock of 3.
INSTANTIATE_TEST_SUITE_P(, AcceptanceBoosterLabels,
                         ::testing::Values(LabelCase{1, {"LV11", "LV14", "LV16"}},
                                           LabelCase{11, {"3", "LV14", "LV16"}},
                                           LabelCase{14, {"3", "3", "LV16"}}, LabelCase{16, {"3", "3", "3"}}),
                         [](const auto& caseInfo) { return "Level" + std::to_string(caseInfo.param.level); });

// Plays the same level twice on one prefs file. The hammer stock goes from 3 to 1 in the first run
// and from 1 to 0 in the second, which can only happen if the second run reads what the first one
// saved.
TEST(AcceptanceBoosterStock, StartsAtThreeAndPersistsAcrossRuns) {
    // Each snake waits behind a fixed block until the hammer breaks it.
    std::vector<SnakeDef> snakes;
    std::vector<BlockDef> blocks;
    // Each row holds a snake on columns 0 and 1, a free cell, and a block on column 3. That makes
    // three separate uses for the hammer, one per unit of the starting stock.
    for (int row : {0, 2, 4}) {
        snakes.push_back(MakeSnake({{0, row}, {1, row}}));
        blocks.push_back(MakeBlock(BlockKind::Fixed, {{3, row}}));
    }
    const LevelData level = TimedLevel(5, 5, 60, snakes, blocks);
    // Declared outside both runs, so the prefs file is still there when the second one starts.
    TempFolder folder;
    const std::string prefs = WritePrefs(folder, 16);

    Trace first =
        HeadlessRun(level)
            .Prefs(prefs)
            .Script("1.0 press HammerButton\n1.2 tap cell 3 0\n1.4 press HammerButton\n1.6 tap cell 3 2\n")
            .Seconds(2)
            .Run();
    // Each broken block disarms the hammer, which is why the script has to press the button again
    // before the second tap.
    EXPECT_THAT(Modes(first), ElementsAreArray({"Hammer", "None", "Hammer", "None"}));
    // The snake of row 4 is still shut in, so the board is not cleared and both uses happen during
    // play.
    EXPECT_EQ(first.Count("SnakeLeft"), 2u);
    EXPECT_EQ(ReadPrefs(prefs)["Booster_Hammer"], 1);

    // The last hammer is spent; the button then stays off.
    Trace second = HeadlessRun(level)
                       .Prefs(prefs)
                       .Script("1.0 press HammerButton\n1.2 tap cell 3 4\n1.4 press HammerButton\n")
                       .Seconds(2)
                       .Run();
    // The press at 1.4 adds no entry. In this run the blocks of rows 0 and 2 still stand, so the
    // board is not cleared by then and the empty stock is what keeps the button off.
    EXPECT_THAT(Modes(second), ElementsAreArray({"Hammer", "None"}));
    EXPECT_EQ(ReadPrefs(prefs)["Booster_Hammer"], 0);
}

// The remover is armed at 0.3, before the launch, and the tap at 0.75 lands on the snake while it
// is moving. The tap must neither remove it nor warn; the clear that follows is what disarms the
// booster.
TEST(AcceptanceBoosterArmed, IgnoresAGlidingSnakeAndDisarmsWhenTheBoardIsCleared) {
    // With this seed the snake launches at 0.63 seconds and covers cell (2, 2) at 0.75.
    HeadlessRun run(TimedLevel(5, 5, 60, {MakeSnake({{0, 2}, {1, 2}})}));
    // The seed is part of the timing: the tap only tests a gliding snake if the launch falls where
    // the script expects it.
    Trace trace = run.Prefs(WritePrefs(run.Folder(), 16))
                      .Script("0.3 press RemoveArrowButton\n0.75 tap cell 2 2\n")
                      .Seed(1)
                      .Run();

    EXPECT_THAT(HapticTimes(trace, "Warning"), IsEmpty());
    EXPECT_THAT(Modes(trace), ElementsAreArray({"RemoveArrow", "None"}));
    // Sharing a frame with BoardCleared ties the "None" to the clear and not to the tap.
    EXPECT_EQ(trace.Named("BoosterChanged").back()["frame"], trace.First("BoardCleared")["frame"]);
    // The snake left by itself and was not taken by the remover.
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
    const std::string prefs = WritePrefs(run.Folder(), 16);
    Trace trace = run.Prefs(prefs).Script(GetParam().script).Run();

    // Guards the timing of the scripts. With the clear before 0.75 and the completion a second
    // after it, actions at 1.0 and 1.2 fall between the two, when the board is empty but the level
    // is not yet over.
    ASSERT_LT(trace.First("BoardCleared")["t"].get<double>(), 0.75);
    EXPECT_THAT(Modes(trace), ElementsAreArray(GetParam().modes));
    EXPECT_EQ(trace.Count("FreezeRequested"), 0u);
    const nlohmann::json stocks = ReadPrefs(prefs);
    for (const char* key : {"Booster_Hammer", "Booster_RemoveArrow", "Booster_Freeze"})
        EXPECT_EQ(stocks.value(key, 3), 3) << key;
    EXPECT_EQ(trace.First("LevelCompleted")["stars"], 3);
}

// In HammerArmedBefore the clear itself supplies the "None", and the tap at 1.2 on the standing
// block (3, 0) must then cost nothing. The other two press only after the clear, so no mode
// changes at all.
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
    // One entry per snake: true if the remover took it, false if it left by itself.
    std::vector<bool> removed;  // SnakeLeft's "removed", in order
};

class AcceptanceBoosterTargets : public ::testing::TestWithParam<TargetCase> {};

// Presses at 1.0, taps the wrong cell at 1.5 and the right one at 2.0. The order of events in the
// trace then shows which tap warned and which one used the booster up.
TEST_P(AcceptanceBoosterTargets, AWrongTargetKeepsTheBoosterArmedAndTheRightOneClearsTheBoard) {
    const TargetCase c = GetParam();
    HeadlessRun run(c.level);
    const std::string prefs = WritePrefs(run.Folder(), 16);
    Trace trace = run.Prefs(prefs)
                      .Script(std::string("1.0 press ") + c.button + "\n1.5 tap cell " + c.wrongCell +
                              "\n2.0 tap cell " + c.rightCell + "\n")
                      .Run();

    // Armed at the press, disarmed only by the use at 2.0.
    const auto changes = trace.Named("BoosterChanged");
    // Exactly two changes: a third would mean that the wrong tap had disarmed or rearmed the
    // booster.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0]["mode"], c.mode);
    EXPECT_EQ(changes[1]["mode"], "None");
    const auto warnings = HapticTimes(trace, "Warning");
    ASSERT_EQ(warnings.size(), 1u);
    // The single warning must lie between arming and use, which pins it to the wrong tap.
    EXPECT_LT(changes[0]["t"].get<double>(), warnings[0]);
    EXPECT_LT(warnings[0], changes[1]["t"].get<double>());
    // Down from 3 by one, so the refused tap was free.
    EXPECT_EQ(ReadPrefs(prefs)[c.stockKey], 2);

    std::vector<bool> removed;
    for (const auto& line : trace.Named("SnakeLeft"))
        removed.push_back(line["removed"]);
    EXPECT_EQ(removed, c.removed);
    EXPECT_EQ(trace.First("End")["result"], "completed");
}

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

// A lesson level is never closed by an empty stock: it tops its booster up to one, says so once, and
// gives back what a failed attempt spent. Levels 11 and 14 cannot be cleared without their booster.
struct LessonCase {
    const char* level;
    const char* stockKey;
    // Written to the prefs explicitly, so 0 stands for a stock that was used up and not for a
    // missing key.
    int stock;  // before the attempt
};

class AcceptanceBoosterLessons : public ::testing::TestWithParam<LessonCase> {
protected:
    // The proofs are read where they are kept: the build does not copy them.
    static std::string Path(const std::string& folder, const LessonCase& c) {
        // One name selects both files: "Level011" gives content/Levels/Level011.json and, as its
        // proof, content/Solutions/Level011.json.
        return std::string(WRIGGLE_SOURCE_DIR) + "/content/" + folder + "/" + c.level + ".json";
    }
    // The proof holds its script as a list of lines. Each one is ended with a newline, which the
    // failed-attempt test relies on to find where a line begins. An unreadable proof makes the
    // parse throw, and that fails the test.
    static std::string ProofScript(const LessonCase& c) {
        const nlohmann::json proof = nlohmann::json::parse(std::ifstream(Path("Solutions", c)));
        std::string script;
        for (const auto& line : proof["script"])
            script += line.get<std::string>() + "\n";
        return script;
    }
    std::string Prefs(const LessonCase& c) const {
        const std::string path = (folder / "prefs.json").string();
        std::ofstream(path) << nlohmann::json{{c.stockKey, c.stock}}.dump();
        return path;
    }

    // Belongs to the fixture, so the prefs file outlives the run and can be read back afterwards.
    TempFolder folder;
};

TEST_P(AcceptanceBoosterLessons, AreClearedByTheirProofsFromAnyStock) {
    const LessonCase& c = GetParam();
    const std::string prefs = Prefs(c);
    Trace trace = HeadlessRun(Path("Levels", c)).Prefs(prefs).Script(ProofScript(c)).Seconds(60).Run();
    EXPECT_EQ(trace.Count("LevelCompleted"), 1u);
    const nlohmann::json after = ReadPrefs(prefs);
    // The top-up comes before the use: a stock of 0 becomes 1 and ends at 0, 1 also ends at 0, and
    // 3 ends at 2.
    EXPECT_EQ(after[c.stockKey], std::max(c.stock, 1) - 1);
    // The gift is told on the hint line only when the stock was topped up, and remembered.
    const std::string told = std::string("BoosterGift_") + (c.stockKey + std::string_view("Booster_").size());
    // Skipping the "Booster_" prefix turns "Booster_Hammer" into "BoosterGift_Hammer". A key that
    // was not written counts as 0, meaning no gift was told.
    EXPECT_EQ(after.value(told, 0), c.stock == 0 ? 1 : 0);
}

TEST_P(AcceptanceBoosterLessons, GiveBackTheUseOfAFailedAttempt) {
    const LessonCase& c = GetParam();
    const std::string prefs = Prefs(c);
    // Only the proof's booster use, at its own moment: the board is not cleared and the clock runs out.
    std::string script = ProofScript(c);
    // Finds the first press and cuts the script at the start of its line, dropping the moves
    // before it. If the press is on the very first line, rfind returns npos, and adding 1 wraps to
    // 0, which keeps the whole script.
    const std::size_t press = script.find(" press ");
    script = script.substr(script.rfind('\n', press) + 1);
    Trace trace = HeadlessRun(Path("Levels", c)).Prefs(prefs).Script(script).Seconds(60).Run();
    ASSERT_EQ(trace.Count("LevelFailed"), 1u);
    // The stock key without its prefix is the mode name used in the trace, for example
    // "RemoveArrow".
    const std::string mode = c.stockKey + std::string_view("Booster_").size();
    EXPECT_THAT(Modes(trace), ElementsAreArray({mode, std::string("None")})) << "armed, then spent";
    // The use is returned but the top-up stays: 0 ends at 1, while 1 and 3 end where they began.
    EXPECT_EQ(ReadPrefs(prefs)[c.stockKey], std::max(c.stock, 1));
}

// Both lessons are tried with an empty stock, with exactly the one use they need, and with more
// than enough.
INSTANTIATE_TEST_SUITE_P(, AcceptanceBoosterLessons,
                         ::testing::Values(LessonCase{"Level011", "Booster_Hammer", 0},
                                           LessonCase{"Level011", "Booster_Hammer", 1},
                                           LessonCase{"Level011", "Booster_Hammer", 3},
                                           LessonCase{"Level014", "Booster_RemoveArrow", 0},
                                           LessonCase{"Level014", "Booster_RemoveArrow", 1},
                                           LessonCase{"Level014", "Booster_RemoveArrow", 3}),
                         [](const auto& caseInfo) {
                             return std::string(caseInfo.param.level) + "Stock" +
                                    std::to_string(caseInfo.param.stock);
                         });

TEST(AcceptanceBoosterStock, OtherLevelsNeitherTopUpNorGiveBack) {
    // Level 16's numbers without its lesson: the hammer breaks the one block, the other snake stays shut
    // in and the clock runs out.
    const LevelData level =
        TimedLevel(5, 5, 15, {MakeSnake({{0, 0}, {1, 0}}), MakeSnake({{0, 2}, {1, 2}})},
                   {MakeBlock(BlockKind::Fixed, {{3, 0}}), MakeBlock(BlockKind::Fixed, {{3, 2}})});
    TempFolder folder;
    const std::string prefs = (folder / "prefs.json").string();
    // The two stocks watch for different things: a returned use would bring the hammer back to 1,
    // and a top-up would lift the remover from 0 to 1.
    std::ofstream(prefs)
        << nlohmann::json{{"CurrentLevel", 16}, {"Booster_Hammer", 1}, {"Booster_RemoveArrow", 0}}.dump();
    // The 20 seconds outlast the level's 15-second limit, so the failure happens within the run.
    Trace trace = HeadlessRun(level)
                      .Prefs(prefs)
                      .Script("1.0 press HammerButton\n1.2 tap cell 3 0\n")
                      .Seconds(20)
                      .Run();
    ASSERT_EQ(trace.Count("LevelFailed"), 1u);
    const nlohmann::json after = ReadPrefs(prefs);
    EXPECT_EQ(after["Booster_Hammer"], 0);
    EXPECT_EQ(after["Booster_RemoveArrow"], 0);
}

}  // namespace
}  // namespace wr

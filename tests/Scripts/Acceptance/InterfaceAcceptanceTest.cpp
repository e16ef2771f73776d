// The game played through its interface: the menu, the pause page, the result panels, the transitions
// between scenes, the settings switches and what the device's keys and trips to the background do.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "support/HeadlessRun.h"

namespace wr {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// A level that never ends by itself: the snake faces a fixed block.
LevelData StuckLevel(float timeLimit = 60) {
    // The last cell of the snake is its head, so it looks right along row 2: (2, 2) is empty and
    // the block at (3, 2) stands on its ray for good. The default 60 seconds outlast the longest
    // run on this level, 8.5 seconds; the fail cases pass 3 so that the clock runs out before
    // their first press.
    return TimedLevel(5, 5, timeLimit, {MakeSnake({{0, 2}, {1, 2}})},
                      {MakeBlock(BlockKind::Fixed, {{3, 2}})});
}

// The remover takes the stuck level's snake off the board at 1.7 seconds; the level is complete at 2.7.
constexpr const char* ClearWithTheRemover = "1.5 press RemoveArrowButton\n1.7 tap cell 1 2\n";

// Takes the new value of the flag from the trace lines in order, so {true, false} means one pause
// followed by one resume, and a repeated or missing change shows up as a different list.
std::vector<bool> Paused(const Trace& trace) {
    std::vector<bool> paused;
    for (const auto& line : trace.Named("PausedChanged"))
        paused.push_back(line["paused"]);
    return paused;
}

// A level that is loaded twice appears twice, so the list also tells whether a second press
// started one level too many.
std::vector<int> LevelsStarted(const Trace& trace) {
    std::vector<int> numbers;
    for (const auto& line : trace.Named("LevelStarted"))
        numbers.push_back(line["number"]);
    return numbers;
}

// Joins phase and scene index into one string, such as "cover 1", so that order and target are
// compared together. Index 0 is the menu and 1 the level scene; a full change of scene reads
// cover, reveal, done.
std::vector<std::string> Phases(const Trace& trace) {
    std::vector<std::string> phases;
    for (const auto& line : trace.Named("Transition"))
        phases.push_back(line["phase"].get<std::string>() + " " + std::to_string(line["scene"].get<int>()));
    return phases;
}

// A run without a level option opens in the menu. The run is declared before its options are given
// because the preference file goes into its own folder.
TEST(AcceptanceMenu, PlayOpensTheLevelOfTheSavedProgressBehindTheCover) {
    HeadlessRun run;
    Trace trace = run.Prefs(WritePrefs(run.Folder(), 2)).Script("1.5 press PlayButton\n").Seconds(3).Run();

    EXPECT_EQ(trace.First("SceneLoaded")["index"], 0);
    EXPECT_THAT(LevelsStarted(trace), ElementsAre(2));
    EXPECT_THAT(Phases(trace), ElementsAre("reveal 0", "done 0", "cover 1", "reveal 1", "done 1"));
    // The level loads once the cover is fully in: 0.3 s of cover and a 0.05 s hold.
    const auto cover = trace.Named("Transition")[2];
    // Entry 2 of the transitions is "cover 1", after the menu's "reveal 0" and "done 0"; entry 1
    // of the loads is the level, after the menu's own. With the press at 1.5 the load is due at
    // about 1.85. Both are read in real time.
    EXPECT_NEAR(trace.Named("SceneLoaded")[1]["rt"].get<double>() - cover["rt"].get<double>(), 0.35, 0.02);
}

struct ResultCase {
    const char* name;
    const char* presses;  // after the level is complete
    // Numbers of the levels started in the whole run, so the first is the 16 that the preferences
    // hold.
    std::vector<int> levels;
    std::vector<std::string> phases;  // of the transitions after the level's own reveal
};

class AcceptanceResult : public ::testing::TestWithParam<ResultCase> {};

// The remover empties the board, the level is complete at 2.7, and the presses come at 4.5, when
// the complete panel is up. The level number comes from the preferences, not from the level file,
// which is why "next" leads from 16 to 17.
TEST_P(AcceptanceResult, ButtonsLeaveThroughOneTransition) {
    const ResultCase& c = GetParam();
    HeadlessRun run(StuckLevel());
    Trace trace = run.Prefs(WritePrefs(run.Folder(), 16))
                      .Script(std::string(ClearWithTheRemover) + c.presses)
                      .Seconds(7)
                      .Run();

    // Counted over the whole run: neither a second press nor the following level may bring up
    // another panel.
    EXPECT_EQ(trace.Count("PanelShown"), 1u);
    EXPECT_EQ(trace.First("PanelShown")["panel"], "complete");
    EXPECT_THAT(LevelsStarted(trace), ElementsAreArray(c.levels));
    std::vector<std::string> phases = Phases(trace);
    // Drops "reveal 1" and "done 1", the opening of the stuck level itself, so that what remains
    // was started by the button.
    phases.erase(phases.begin(), phases.begin() + 2);
    EXPECT_THAT(phases, ElementsAreArray(c.phases));
}

// The second press comes 0.1 s after the first, inside the 0.3 s cover. In "Home" it goes to a
// different button: had it been heard, level 16 would be listed twice or a second cover would
// follow.
INSTANTIATE_TEST_SUITE_P(
    , AcceptanceResult,
    ::testing::Values(
        ResultCase{"Next", "4.5 press NextLevelButton\n", {16, 17}, {"cover 1", "reveal 1", "done 1"}},
        ResultCase{"NextTwiceQuickly",
                   "4.5 press NextLevelButton\n4.6 press NextLevelButton\n",
                   {16, 17},
                   {"cover 1", "reveal 1", "done 1"}},
        ResultCase{"Home",
                   "4.5 press CompleteHomeButton\n4.6 press CompleteRetryButton\n",
                   {16},
                   {"cover 0", "reveal 0", "done 0"}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The press at 2.0 falls on a level that is already paused. It must add neither a change of the
// flag nor a second panel, so the lists below hold exactly one pause and one resume.
TEST(AcceptancePause, StopsTheClockRefusesASecondPauseAndResumesOnceThePageHides) {
    HeadlessRun run(StuckLevel());
    Trace trace = run.Prefs(WritePrefs(run.Folder(), 16))
                      .Script("1.5 press PauseButton\n2.0 press PauseButton\n3.0 press ResumeButton\n")
                      .Seconds(5)
                      .Run();

    EXPECT_THAT(Paused(trace), ElementsAre(true, false));
    EXPECT_EQ(trace.Count("PanelShown"), 1u);
    const auto paused = trace.Named("PausedChanged");
    // The game clock stands still from the pause until the page has hidden, 0.24 s after the resume.
    EXPECT_NEAR(paused[1]["rt"].get<double>(), 3.0 + 0.24, 0.04);
    // Real time moves on by about 1.7 s between these two lines while game time must not move at
    // all.
    EXPECT_NEAR(paused[1]["t"].get<double>(), paused[0]["t"].get<double>(), 1e-6);
    for (const auto& line : trace.Named("TimerChanged")) {
        double rt = line["rt"];
        // The bounds are strict because a tick in the very frame of the pause or of the resume is
        // allowed.
        EXPECT_FALSE(rt > paused[0]["rt"].get<double>() && rt < paused[1]["rt"].get<double>()) << rt;
    }
    // Without this the loop above would also pass if the timer had stopped for good. The run lasts
    // until 5.0, leaving well over a second for ticks after the resume.
    EXPECT_GT(trace.Named("TimerChanged").back()["rt"].get<double>(), paused[1]["rt"].get<double>());
}

struct LeaveCase {
    const char* button;
    // Index of the scene the button leads to: 1 loads the level scene again, 0 the menu.
    int scene;
};

class AcceptancePauseLeave : public ::testing::TestWithParam<LeaveCase> {};

// Pausing stops game time, and the page is left here without a resume. The flag must still go back
// to false, or the next scene would open with its clock standing still.
TEST_P(AcceptancePauseLeave, LeavesTheTimeScaleAtOneInTheNextScene) {
    HeadlessRun run(StuckLevel());
    Trace trace = run.Prefs(WritePrefs(run.Folder(), 16))
                      .Script(std::string("1.5 press PauseButton\n2.5 press ") + GetParam().button + "\n")
                      .Seconds(4.5f)
                      .Run();

    EXPECT_THAT(Paused(trace), ElementsAre(true, false));
    // The last load is the one the button caused; the first is the opening of the stuck level.
    const auto loaded = trace.Named("SceneLoaded").back();
    EXPECT_EQ(loaded["index"], GetParam().scene);
    // Game time runs with real time again through the reveal and after.
    const auto end = trace.First("End");
    // Compares the two clocks over the same stretch, from the load to the end of the run. With the
    // load at about 2.85 and the end at 4.5 both spans are near 1.65 s; a time scale left at zero
    // would give a game span of 0.
    EXPECT_NEAR(end["t"].get<double>() - loaded["t"].get<double>(),
                end["rt"].get<double>() - loaded["rt"].get<double>(), 1e-3);
}

INSTANTIATE_TEST_SUITE_P(, AcceptancePauseLeave,
                         ::testing::Values(LeaveCase{"PauseRetryButton", 1}, LeaveCase{"PauseHomeButton", 0}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.button); });

class AcceptanceKeys : public ::testing::TestWithParam<const char*> {};

// The same key does both, and what it does depends on whether the pause page is up. The second
// press comes a second later, and the run goes on for another second so that the page can hide
// before the flag is read.
TEST_P(AcceptanceKeys, OnePressPausesAndTheNextResumes) {
    HeadlessRun run(StuckLevel());
    const std::string key = GetParam();
    Trace trace = run.Prefs(WritePrefs(run.Folder(), 16))
                      .Script("1.5 key " + key + "\n2.5 key " + key + "\n")
                      .Seconds(3.5f)
                      .Run();

    EXPECT_THAT(Paused(trace), ElementsAre(true, false));
    EXPECT_EQ(trace.First("PanelShown")["panel"], "pause");
}

INSTANTIATE_TEST_SUITE_P(, AcceptanceKeys, ::testing::Values("Escape", "Back"),
                         [](const auto& caseInfo) { return std::string(caseInfo.param); });

// A key pressed while a cover runs: the scene it leaves or opens hears nothing of it.
struct CoverCase {
    const char* name;
    bool inLevel;         // the stuck level, else the menu
    float timeLimit;      // of the stuck level
    std::string presses;  // the cover begins with the last
    // Real time of the key, which the test appends to the presses as the last script line. It has
    // to lie between the start of a cover and the end of its reveal.
    double keyAt;
};

class AcceptanceKeysUnderTheCover : public ::testing::TestWithParam<std::tuple<CoverCase, const char*>> {};

TEST_P(AcceptanceKeysUnderTheCover, ChangeNothing) {
    const auto& [c, key] = GetParam();
    // The two kinds of run use different constructors, so the choice is made through a pointer.
    // Without a level the run opens in the menu.
    auto run =
        c.inLevel ? std::make_unique<HeadlessRun>(StuckLevel(c.timeLimit)) : std::make_unique<HeadlessRun>();
    std::ostringstream script;
    script << c.presses << c.keyAt << " key " << key << "\n";
    Trace trace = run->Prefs(WritePrefs(run->Folder(), 16))
                      .Script(script.str())
                      .Seconds(static_cast<float>(c.keyAt) + 1.5f)
                      .Run();

    // Without a load after the key (a reveal), the paused flag must not change at all.
    double loadedAt = std::numeric_limits<double>::infinity(), doneAt = 0;
    // Finds the end of the transition the key fell into: the first "done" at or after the key, and
    // the earliest load on the way there. Breaking at that "done" keeps later transitions out of
    // the window.
    for (const auto& line : trace.events) {
        const double rt = line["rt"];
        if (rt < c.keyAt)
            continue;
        if (line["event"] == "SceneLoaded")
            loadedAt = std::min(loadedAt, rt);
        if (line["event"] == "Transition" && line["phase"] == "done") {
            doneAt = rt;
            break;
        }
    }
    // Zero means that no "done" followed the key, in which case the window below would be empty
    // and the test would pass without checking anything.
    ASSERT_GT(doneAt, 0) << "the key fell outside every cover";
    // Checks the window from the key to the end of the transition, both ends included. A key that
    // was heard would show as a sound, a haptic or a panel, or as an early change of the paused
    // flag.
    for (const auto& line : trace.events) {
        const double rt = line["rt"];
        if (rt < c.keyAt || rt > doneAt)
            continue;
        EXPECT_THAT(line["event"].get<std::string>(),
                    ::testing::Not(::testing::AnyOf("Haptic", "Sound", "PanelShown")))
            << "at " << rt;
        // A level left from its pause page is unpaused only as it unloads, so its clock never runs again.
        if (line["event"] == "PausedChanged") {
            // For "PauseRetry" the key comes at 2.52 and the load at about 2.85, so the unpause
            // may not come before that. For "PauseRetryReveal" the load is already over at 2.95,
            // the bound stays infinite and a change of the flag fails.
            EXPECT_GE(rt, loadedAt) << "unpaused before the load";
        }
    }
}

// Ten situations times two keys give twenty tests. A key 0.02 s after the last press lands early
// in the cover; 2.95 lands after the load, in the reveal. The fail cases need no presses before
// 4.5, as their 3 seconds have run out by then.
INSTANTIATE_TEST_SUITE_P(
    , AcceptanceKeysUnderTheCover,
    ::testing::Combine(
        ::testing::Values(
            CoverCase{"OpeningReveal", true, 60, "", 0.2},
            CoverCase{"PauseRetry", true, 60, "1.5 press PauseButton\n2.5 press PauseRetryButton\n", 2.52},
            CoverCase{"PauseRetryReveal", true, 60, "1.5 press PauseButton\n2.5 press PauseRetryButton\n",
                      2.95},
            CoverCase{"PauseHome", true, 60, "1.5 press PauseButton\n2.5 press PauseHomeButton\n", 2.52},
            CoverCase{"CompleteNext", true, 60,
                      std::string(ClearWithTheRemover) + "4.5 press NextLevelButton\n", 4.52},
            CoverCase{"CompleteRetry", true, 60,
                      std::string(ClearWithTheRemover) + "4.5 press CompleteRetryButton\n", 4.52},
            CoverCase{"CompleteHome", true, 60,
                      std::string(ClearWithTheRemover) + "4.5 press CompleteHomeButton\n", 4.52},
            CoverCase{"FailRetry", true, 3, "4.5 press FailRetryButton\n", 4.52},
            CoverCase{"FailHome", true, 3, "4.5 press FailHomeButton\n", 4.52},
            CoverCase{"MenuPlay", false, 0, "1.5 press PlayButton\n", 1.52}),
        ::testing::Values("Escape", "Back")),
    [](const auto& caseInfo) {
        // The key is part of the name because test names within a suite must be unique.
        return std::string(std::get<0>(caseInfo.param).name) + std::get<1>(caseInfo.param);
    });

// In the menu the key could also quit the program, so a started level proves two things: the page
// was closed and the run went on.
TEST(AcceptanceKeysInTheMenu, CloseTheSettingsPage) {
    // With the page still up, the press on the play button would land on the page's backdrop.
    Trace trace = HeadlessRun()
                      .Script("1.5 press SettingsButton\n2.5 key Escape\n3.0 press PlayButton\n")
                      .Seconds(4)
                      .Run();
    EXPECT_EQ(trace.First("PanelShown")["panel"], "settings");
    EXPECT_EQ(trace.Count("LevelStarted"), 1u);
}

TEST(AcceptanceMenuProgress, PlayNamesTheLevelItContinuesAndTheMenuCountsTheStars) {
    HeadlessRun run;
    const std::string prefs = (run.Folder() / "prefs.json").string();
    // Written by hand because WritePrefs stores just the current level. The stars add up to 3 + 2
    // + 1 = 6, with levels 3 to 8 left out to show that gaps do not matter.
    std::ofstream(prefs) << R"({"CurrentLevel": 12, "Stars_1": 3, "Stars_2": 2, "Stars_9": 1})";
    Trace trace = run.Prefs(prefs).Script("1.5 inspect\n").Seconds(2).Run();
    const auto objects = trace.First("Scene")["objects"];
    EXPECT_EQ(Find(objects, "Canvas/MenuColumn/PlayButton/LevelLabel")["components"]["Text"]["text"],
              "LEVEL 12");
    EXPECT_EQ(Find(objects, "Canvas/MenuColumn/StarsTotal/Count")["components"]["Text"]["text"], "6");
}

// Samples the scene every quarter of a second, from 0.5 to 6.0, which makes 23 looks; the run ends
// at 6.1 so that the last one is still taken. The movements are short, so the seed is fixed to
// keep the looks from depending on chance.
TEST(AcceptanceMenuSnake, BlinksLooksAboutAndFlicksItsTongue) {
    std::string script;
    for (int i = 2; i <= 24; ++i)
        script += std::to_string(i * 0.25) + " inspect\n";
    Trace trace = HeadlessRun().Script(script).Seed(1).Seconds(6.1f).Run();
    const std::string head = "MenuSnake/SnakeHead/Visual/";
    // Both start at the value that fails the check: an eye never seen below full height stays at
    // 1, a tongue never seen out stays at 0.
    double narrowestEye = 1, widestTongue = 0;
    double pupilFrom = std::numeric_limits<double>::infinity(), pupilTo = -pupilFrom;
    for (const auto& scene : trace.Named("Scene")) {
        const auto eye = Find(scene["objects"], head + "Body/EyeL");
        const auto pupil = Find(scene["objects"], head + "Body/EyeL/Pupil");
        const auto tongue = Find(scene["objects"], head + "Tongue");
        ASSERT_FALSE(eye.is_null() || pupil.is_null() || tongue.is_null()) << "at " << scene["t"];
        narrowestEye = std::min(narrowestEye, eye["scale"][1].get<double>());
        widestTongue = std::max(widestTongue, tongue["scale"][0].get<double>());
        // The pupil's position is taken relative to the eye, so a movement both share does not
        // count as a glance.
        const double look = pupil["pos"][0].get<double>() - eye["pos"][0].get<double>();
        pupilFrom = std::min(pupilFrom, look);
        pupilTo = std::max(pupilTo, look);
    }
    EXPECT_LT(narrowestEye, 0.5) << "a blink";
    EXPECT_GT(widestTongue, 0.2) << "a flick of the tongue";
    EXPECT_GT(pupilTo - pupilFrom, 0.02) << "a glance";
}

struct MenuKeyCase {
    const char* name;
    const char* script;
    double endsAt;  // the run's last frame: --seconds is 4
    std::size_t levels;
};

class AcceptanceMenuKeys : public ::testing::TestWithParam<MenuKeyCase> {};

// The end of the run tells whether the program quit: at the time of the key if it did, at 4
// seconds if the key was used for something else or ignored.
TEST_P(AcceptanceMenuKeys, QuitTheProgramFromTheMenuItself) {
    const MenuKeyCase& c = GetParam();
    Trace trace = HeadlessRun().Script(c.script).Seconds(4).Run();
    ASSERT_EQ(trace.status, 0);
    EXPECT_NEAR(trace.First("End")["rt"].get<double>(), c.endsAt, 0.02);
    EXPECT_EQ(trace.Count("LevelStarted"), c.levels);
}

// "SettingsOpen" and "SettingsClosedFirst" belong together: the first key is spent on closing the
// page, and the next one, at 3.0, quits. In a level the key does not quit either, so that run
// lasts its full 4 seconds.
INSTANTIATE_TEST_SUITE_P(
    , AcceptanceMenuKeys,
    ::testing::Values(MenuKeyCase{"Escape", "1.5 key Escape\n", 1.5, 0},
                      MenuKeyCase{"Back", "1.5 key Back\n", 1.5, 0},
                      MenuKeyCase{"UnderTheOpeningReveal", "0.1 key Back\n", 4, 0},
                      MenuKeyCase{"SettingsOpen", "1.5 press SettingsButton\n2.5 key Escape\n", 4, 0},
                      MenuKeyCase{"SettingsClosedFirst",
                                  "1.5 press SettingsButton\n2.5 key Escape\n3.0 key Back\n", 3.0, 0},
                      MenuKeyCase{"InALevel", "1.5 press PlayButton\n2.5 key Escape\n", 4, 1}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(AcceptanceBackground, PausesSavesThePreferencesAndStaysPausedOnReturn) {
    HeadlessRun run(StuckLevel());
    const std::string prefs = (run.Folder() / "prefs.json").string();
    const std::string written = "{\"CurrentLevel\":16}";  // not the way the game writes the file
    std::ofstream(prefs) << written;
    Trace trace = run.Prefs(prefs).Script("1.5 background\n2.0 foreground\n").Seconds(3).Run();

    // A single entry: coming to the foreground must not resume the game by itself.
    EXPECT_THAT(Paused(trace), ElementsAre(true));
    std::stringstream text;
    text << std::ifstream(prefs).rdbuf();
    // Compares raw text, since the parsed values would be equal whether or not the game had
    // written the file. A different spelling shows that it was written, and the next line that the
    // progress survived.
    EXPECT_NE(text.str(), written);
    EXPECT_EQ(ReadPrefs(prefs)["CurrentLevel"], 16);
}

// A trip to the background at any moment: the level the player comes back to has lost no game time and
// waits on its pause page.
struct AwayCase {
    const char* name;
    bool inLevel;  // the stuck level, else the menu
    std::string presses;
    // Real times of leaving and returning. The run ends half a second after the return.
    double awayAt, backAt;
};

class AcceptanceAway : public ::testing::TestWithParam<AwayCase> {};

// One look is written right after leaving and one right before returning, so the two enclose the
// time away. Their game times are then compared.
TEST_P(AcceptanceAway, CostsNoGameTime) {
    const AwayCase& c = GetParam();
    auto run = c.inLevel ? std::make_unique<HeadlessRun>(StuckLevel()) : std::make_unique<HeadlessRun>();
    std::ostringstream script;
    script << c.presses << c.awayAt << " background\n"
           << c.awayAt << " inspect\n"
           << c.backAt << " inspect\n"
           << c.backAt << " foreground\n";
    Trace trace = run->Prefs(WritePrefs(run->Folder(), 16))
                      .Script(script.str())
                      .Seconds(static_cast<float>(c.backAt) + 0.5f)
                      .Run();

    const auto looks = trace.Named("Scene");
    ASSERT_EQ(looks.size(), 2u);
    // The level seen on return started either before the trip or while away.
    double from = looks[0]["t"];
    // A level that loads during the trip starts its own count, so the later of the first look and
    // that load is the starting point. Loads from before the trip do not raise it, and those after
    // the return are skipped.
    for (const auto& loaded : trace.Named("SceneLoaded"))
        if (loaded["rt"].get<double>() < c.backAt)
            from = std::max(from, loaded["t"].get<double>());
    EXPECT_NEAR(looks[1]["t"].get<double>() - from, 0, 1e-6) << "game time ran while away";
    const std::vector<bool> paused = Paused(trace);
    ASSERT_FALSE(paused.empty()) << "never paused";
    // The last value counts, because cases that go through the pause page have earlier changes in
    // the list. The same holds for the last panel below, which may follow a complete panel.
    EXPECT_TRUE(paused.back());
    EXPECT_EQ(trace.Named("PanelShown").back()["panel"], "pause");
}

// The trips begin at the awkward moments: 2.6 is inside the 0.24 s in which the page hides after a
// resume, 1.6 and 4.6 are 0.1 s into a cover, 0.2 and 2.95 are in a reveal. The returns come late
// enough for a load begun under the cover to finish while away.
INSTANTIATE_TEST_SUITE_P(
    , AcceptanceAway,
    ::testing::Values(
        AwayCase{"Playing", true, "", 1.5, 3.0}, AwayCase{"OpeningReveal", true, "", 0.2, 3.0},
        AwayCase{"ResumeFade", true, "1.5 press PauseButton\n2.5 press ResumeButton\n", 2.6, 5.0},
        AwayCase{"PauseRetryCover", true, "1.5 press PauseButton\n2.5 press PauseRetryButton\n", 2.6, 6.0},
        AwayCase{"PauseRetryReveal", true, "1.5 press PauseButton\n2.5 press PauseRetryButton\n", 2.95, 6.0},
        AwayCase{"CompleteNextCover", true, std::string(ClearWithTheRemover) + "4.5 press NextLevelButton\n",
                 4.6, 8.0},
        AwayCase{"MenuPlayCover", false, "1.5 press PlayButton\n", 1.6, 5.0}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The first run stays in scope to the end because the preference file both runs share lies in its
// folder.
TEST(AcceptanceSettings, SwitchesPersistAcrossRunsOnOnePreferenceFile) {
    HeadlessRun first;
    const std::string prefs = (first.Folder() / "prefs.json").string();
    const char* script = "1.5 press SettingsButton\n2.5 press SoundButton\n3.0 press VibrationButton\n";
    Trace off = first.Prefs(prefs).Script(script).Seconds(3.5f).Run();
    EXPECT_EQ(off.First("PanelShown")["panel"], "settings");
    EXPECT_EQ(ReadPrefs(prefs)["SoundEnabled"], 0);
    EXPECT_EQ(ReadPrefs(prefs)["HapticsEnabled"], 0);

    // The second run reads the switches off, so the same presses turn them on again.
    HeadlessRun().Prefs(prefs).Script(script).Seconds(3.5f).Run();
    // The buttons toggle. Had the second run started from defaults instead of the file, the same
    // presses would have left both at 0 again.
    EXPECT_EQ(ReadPrefs(prefs)["SoundEnabled"], 1);
    EXPECT_EQ(ReadPrefs(prefs)["HapticsEnabled"], 1);
}

}  // namespace
}  // namespace wr

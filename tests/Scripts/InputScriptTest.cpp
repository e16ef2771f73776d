/*
 * Follows a script of timed pointer actions, button presses and captures from its text to its
 * effect in the engine. Parsing gives either a script or an error text. Playback alternates Feed,
 * which is told when the coming frame ends, with Engine::Step; the pointer state and TakeCaptures
 * then show what the frame did. Presses and releases that crowd one frame spill into later frames
 * in file order. The button tests stop after Feed, since their warnings come from there.
 */
#include "InputScript.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/Engine.h"
#include "core/Log.h"
#include "support/MathPrinters.h"
#include "ui/AlphaGroup.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/UiImage.h"

namespace wr {
namespace {

// Unwraps a script that is expected to be valid. The error text is fetched only when the
// expectation fails, so a good script does not make that std::get throw. After a failure the last
// std::get throws and ends the test.
InputScript Parse(std::string_view text) {
    auto parsed = InputScript::Parse(text, "moves.txt");
    EXPECT_TRUE(std::holds_alternative<InputScript>(parsed)) << std::get<std::string>(parsed);
    return std::get<InputScript>(parsed);
}

TEST(InputScriptTest, ReadsActionsSkippingCommentsAndBlankLines) {
    InputScript script = Parse(
        "# a drag\n"
        "\n"
        "0.5 down cell 3 4\n"
        "0.6 move world -1.5 2   # half a cell left\n"
        "0.7 up\n"
        "1 tap screen 540 960\n"
        "2 press HammerButton\n"
        "2 inspect\n"
        "3 shot out/drag.png\n");
    const auto& a = script.Actions();
    // Nine lines give seven actions: the comment line and the blank line add none.
    ASSERT_EQ(a.size(), 7u);
    EXPECT_EQ(a[0].kind, InputScript::Kind::Down);
    EXPECT_EQ(a[0].space, InputScript::Space::Cell);
    EXPECT_EQ(a[0].point, (Vector2{3, 4}));
    EXPECT_EQ(a[0].line, 3);
    EXPECT_EQ(a[1].space, InputScript::Space::World);
    EXPECT_EQ(a[1].point, (Vector2{-1.5f, 2}));
    EXPECT_EQ(a[3].kind, InputScript::Kind::Tap);
    EXPECT_EQ(a[4].name, "HammerButton");
    EXPECT_EQ(a[5].kind, InputScript::Kind::Inspect);
    EXPECT_EQ(a[6].kind, InputScript::Kind::Shot);
    EXPECT_EQ(a[6].name, "out/drag.png");
}

TEST(InputScriptTest, AByteOrderMarkBeforeTheFirstLineIsSkippedAsInLevelFiles) {
    // The mark has a literal of its own because a hex escape takes in every hex digit after it:
    // written together, \xBF and the 0 of 0.5 would be read as one number.
    InputScript script = Parse(
        "\xEF\xBB\xBF"
        "0.5 down cell 3 4\n0.7 up\n");
    ASSERT_EQ(script.Actions().size(), 2u);
    EXPECT_EQ(script.Actions()[0].time, 0.5);
    EXPECT_EQ(script.Actions()[0].kind, InputScript::Kind::Down);
}

// The message is only the start of what follows the file and line, so the rest of the wording is
// free to change.
struct ScriptErrorCase {
    const char* line;
    const char* message;
};

class InputScriptErrorTest : public ::testing::TestWithParam<ScriptErrorCase> {};

TEST_P(InputScriptErrorTest, NamesTheFileAndLine) {
    std::string text = std::string("0 up\n") + GetParam().line + "\n";
    auto parsed = InputScript::Parse(text, "moves.txt");
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    const std::string& error = std::get<std::string>(parsed);
    EXPECT_NE(error.find(std::string("moves.txt:2: ") + GetParam().message), std::string::npos) << error;
}

// Several cases sit at a limit. Cell coordinates end at -128 and 128, so -129 is just outside,
// while 2147483647 fits an int and must still be refused. A float ends near 3.4e38, so -1e39 and
// 5e67 are too large although a double holds them. The text nan is refused as a coordinate.
INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptErrorTest,
    ::testing::Values(
        ScriptErrorCase{"soon up", "expected a time"}, ScriptErrorCase{"-1 up", "times must not be negative"},
        ScriptErrorCase{"1", "expected an action"}, ScriptErrorCase{"1 jump", "unknown action"},
        ScriptErrorCase{"1 down cell 1", "expected down"},
        ScriptErrorCase{"1 down cell 1.5 2", "cells are whole numbers"},
        ScriptErrorCase{"1 down plane 1 2", "expected down"}, ScriptErrorCase{"1 up now", "up takes no"},
        ScriptErrorCase{"1 press", "press takes"}, ScriptErrorCase{"1 tap screen 1 nan", "expected tap"},
        ScriptErrorCase{"1 down cell 2147483647 0", "expected cell coordinates from -128 to 128"},
        ScriptErrorCase{"1 move cell 0 -129", "expected cell coordinates"},
        ScriptErrorCase{"1 move world 1 -1e39", "expected world coordinates a float can hold"},
        ScriptErrorCase{"1 tap screen 5e67 96", "expected screen coordinates"},
        ScriptErrorCase{"1 inspect now", "inspect takes no"}, ScriptErrorCase{"1 shot", "shot takes one"},
        ScriptErrorCase{"1 shot a.png b.png", "shot takes one"}, ScriptErrorCase{"1 key", "key takes"},
        ScriptErrorCase{"1 key Space", "key takes Escape or Back"},
        ScriptErrorCase{"1 background now", "background takes no"},
        ScriptErrorCase{"1 foreground 2", "foreground takes no"}));

// Only a smaller time is an error; equal times are allowed, and the crowded taps below depend on
// that.
TEST(InputScriptTest, TimesMustNotGoBackwards) {
    auto parsed = InputScript::Parse("2 up\n1 up\n", "moves.txt");
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
}

// Runs the script frame by frame and records the pointer the engine sees in each frame.
std::vector<PointerState> Play(InputScript script, int frames) {
    Engine engine;
    std::vector<PointerState> seen;
    for (int i = 0; i < frames; ++i) {
        // Feed comes before Step and is given the time at which the coming frame ends, as the
        // clock still shows the end of the last one. The first call thus gets one frame length,
        // not zero.
        script.Feed(engine.Clock().unscaledSeconds + Engine::DefaultFrameSeconds);
        engine.Step();
        seen.push_back(engine.Pointer());
    }
    return seen;
}

TEST(InputScriptTest, ActionsRunAtTheFirstFrameAtOrPastTheirTime) {
    // Frame 3 ends at 0.05 s: a down at 0.05 lands there, not a frame earlier or later.
    auto seen = Play(Parse("0.05 down screen 10 20\n0.1 move screen 30 40\n"), 7);
    // The list counts from zero: seen[1] is frame 2, which ends near 0.033 s, and seen[2] is frame
    // 3. The move at 0.1 s falls due in frame 6, which is seen[5].
    EXPECT_FALSE(seen[1].isDown);
    EXPECT_TRUE(seen[2].pressedThisFrame);
    EXPECT_EQ(seen[2].position, (Vector2{10, 20}));
    EXPECT_EQ(seen[5].position, (Vector2{30, 40}));
    // The script has no up, so the pointer stays held after its last action.
    EXPECT_TRUE(seen[6].isDown);
}

TEST(InputScriptTest, TapsPressAndReleaseInConsecutiveFramesEvenWhenCrowded) {
    // Two taps and a release all due in the first frame: each press and release gets its own frame.
    auto seen = Play(Parse("0 tap screen 1 1\n0 tap screen 2 2\n"), 5);
    std::vector<bool> down;
    for (const auto& s : seen)
        down.push_back(s.isDown);
    // Frame 1 presses at (1, 1), frame 2 releases, frame 3 presses at (2, 2), frame 4 releases and
    // frame 5 is idle. Merging a release with the next press would hide the second tap.
    EXPECT_EQ(down, (std::vector<bool>{true, false, true, false, false}));
    EXPECT_EQ(seen[2].position, (Vector2{2, 2}));
}

TEST(InputScriptTest, TapWhileHeldReleasesFirst) {
    // The tap falls due in frame 2: that frame releases the held pointer, frame 3 presses again.
    auto seen = Play(Parse("0 down screen 1 1\n0.02 tap screen 5 5\n"), 5);
    std::vector<bool> down;
    for (const auto& s : seen)
        down.push_back(s.isDown);
    // Frame 1 ends near 0.017 s, before the tap is due, so it only holds. The tap's own release
    // comes in frame 4, which leaves frame 5 idle.
    EXPECT_EQ(down, (std::vector<bool>{true, false, true, false, false}));
    EXPECT_EQ(seen[2].position, (Vector2{5, 5}));
}

TEST(InputScriptTest, CapturesComeDueWithTheirFrameAndKeepTheFileOrder) {
    // The up waits a frame behind the down of its frame, and the shot listed after it waits too.
    InputScript script = Parse("0.01 inspect\n0.02 down screen 1 1\n0.02 up\n0.02 shot a.png\n");
    Engine engine;
    std::vector<std::vector<InputScript::Kind>> due;
    for (int frame = 0; frame < 3; ++frame) {
        script.Feed(engine.Clock().unscaledSeconds + Engine::DefaultFrameSeconds);
        engine.Step();
        // Adds a list even for a frame without captures, so that the index stays the frame number.
        due.emplace_back();
        for (const auto& capture : script.TakeCaptures())
            due.back().push_back(capture.kind);
    }
    using K = InputScript::Kind;
    // The inspect at 0.01 s is due in frame 1. Frame 2 takes the down, so the up moves to frame 3
    // and the shot with it. A capture therefore shows the state after the actions listed before
    // it, even when that makes it late.
    EXPECT_EQ(due, (std::vector<std::vector<K>>{{K::Inspect}, {}, {K::Shot}}));
}

TEST(InputScriptTest, ManyCapturesDueInOneFrameAreTakenInLinearTime) {
    // Taking each from the front of a list once made this quadratic: 100,000 of them took seconds.
    constexpr std::size_t Count = 100'000;
    std::string text;
    for (std::size_t i = 0; i < Count; ++i)
        text += "0 inspect\n";
    InputScript script = Parse(text);
    Engine engine;
    script.Feed(Engine::DefaultFrameSeconds);
    engine.Step();
    auto due = script.TakeCaptures();
    // All of them arrive from a single Feed, as captures, unlike presses, need no frame of their
    // own.
    ASSERT_EQ(due.size(), Count);
    EXPECT_EQ(due.front().line, 1);
    EXPECT_EQ(due.back().line, static_cast<int>(Count));
}

// A canvas with one button, PlayButton, at the centre of the 1080 x 1920 screen.
struct PressCase {
    const char* name;
    // Changes the finished scene before the script is fed, to bring about the one obstacle under
    // test.
    std::function<void(Button& button, SceneObject& canvas)> spoil;
    const char* reason;  // nothing when the press is fine
};

class InputScriptPressTest : public ::testing::TestWithParam<PressCase> {};

TEST_P(InputScriptPressTest, WarnsWithTheLineWhenTheButtonCannotBePressed) {
    Engine engine;
    SceneObject& canvas = SceneObject::Create("Menu");
    canvas.AddComponent<Canvas>();
    SceneObject& play = SceneObject::Create("PlayButton", &canvas);
    auto& rect = play.AddComponent<RectTransform>();
    rect.SetSizeDelta({200, 100});
    play.AddComponent<UiImage>();
    Button& button = play.AddComponent<Button>();
    GetParam().spoil(button, canvas);

    InputScript script = Parse("# the menu\n0 press PlayButton\n");
    // Starts after the scene is built and spoiled, so it holds only what Feed logs.
    LogCapture log;
    script.Feed(Engine::DefaultFrameSeconds);
    if (!GetParam().reason) {
        EXPECT_TRUE(log.Warnings().empty()) << log.Warnings()[0];
        return;
    }
    // An assertion, not an expectation, because the next check reads the first warning and must
    // not run on an empty list.
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_EQ(log.Warnings()[0],
              std::string("Input script line 2: PlayButton cannot be pressed: ") + GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, InputScriptPressTest,
    ::testing::Values(PressCase{"Pressable", [](Button&, SceneObject&) {}, nullptr},
                      PressCase{"NotInteractable",
                                [](Button& button, SceneObject&) { button.interactable = false; },
                                "its button is not interactable"},
                      PressCase{"SwitchedOff", [](Button& button, SceneObject&) { button.SetEnabled(false); },
                                "its button is switched off"},
                      PressCase{"PageMovingIn",
                                [](Button&, SceneObject& canvas) {
                                    // The group sits on the canvas, not on the button, so the
                                    // check has to look at the parents too. The warning names the
                                    // object that carries the group.
                                    canvas.AddComponent<AlphaGroup>().interactable = false;
                                },
                                "the group of Menu is not interactable"},
                      PressCase{"UnderACover",
                                [](Button&, SceneObject&) {
                                    SceneObject& cover = SceneObject::Create("Cover");
                                    // The higher sorting order puts this canvas in front of the
                                    // menu's.
                                    cover.AddComponent<Canvas>().sortingOrder = 1;
                                    SceneObject& picture = SceneObject::Create("CoverPicture", &cover);
                                    // Anchors at opposite corners stretch the picture over its
                                    // whole canvas, so it lies over the button at the centre. The
                                    // warning names the picture, not its canvas.
                                    picture.AddComponent<RectTransform>().SetAnchors({0, 0}, {1, 1});
                                    picture.AddComponent<UiImage>();
                                },
                                "it is under CoverPicture"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace wr

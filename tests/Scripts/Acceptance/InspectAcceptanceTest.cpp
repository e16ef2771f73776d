// The trace's view of the scene: `inspect` lines in the input script list every object with its path and
// what its components show, at the frame they name.
#include <gtest/gtest.h>

#include <string>

#include "GameLook.h"
#include "GridBlock.h"
#include "support/HeadlessRun.h"

namespace wr {
namespace {

using nlohmann::json;

/// The objects of each "Scene" line, in trace order.
std::vector<json> Scenes(const Trace& trace) {
    std::vector<json> scenes;
    for (const auto& line : trace.Named("Scene"))
        scenes.push_back(line["objects"]);
    return scenes;
}

TEST(AcceptanceInspect, ListsBlocksAndSnakesAndFollowsADrag) {
    // The right-facing snake of row 1 waits behind the free block until the drag lifts it a row.
    LevelData level =
        TimedLevel(4, 4, 60, {MakeSnake({{0, 1}, {1, 1}})},
                   {MakeBlock(BlockKind::Free, {{3, 1}}), MakeBlock(BlockKind::Ice, {{0, 3}, {1, 3}}),
                    MakeBlock(BlockKind::Chained, {{3, 3}})});
    level.blocks[1].iceCount = 2;
    Trace trace = HeadlessRun(level)
                      .Script("0.5 inspect\n1.0 down cell 3 1\n1.1 move cell 3 2\n1.2 up\n1.3 inspect\n")
                      .Run();
    ASSERT_EQ(trace.status, 0);
    auto scenes = Scenes(trace);
    ASSERT_EQ(scenes.size(), 2u);

    const json before = scenes[0];
    const json free = Find(before, "Board/Blocks/Block Free")["components"]["GridBlock"];
    EXPECT_EQ(free, json::parse(R"({"index": 0, "kind": "Free", "cells": [[3, 1]], "ice": null,
                                   "chained": false, "linkGroup": 0, "lifted": false, "outlined": false})"));
    const json ice = Find(before, "Board/Blocks/Block Ice")["components"]["GridBlock"];
    EXPECT_EQ(ice["cells"], json::parse("[[0, 3], [1, 3]]"));
    EXPECT_EQ(ice["ice"], 2);
    EXPECT_EQ(Find(before, "Board/Blocks/Block Chained")["components"]["GridBlock"]["chained"], true);
    const json snake = Find(before, "Board/Snakes/Snake 1");
    EXPECT_EQ(snake["components"]["TapToMoveManualLine"]["state"], "waiting");
    EXPECT_EQ(snake["components"]["Line"]["points"].size(), 2u);
    EXPECT_EQ(snake["active"], true);

    EXPECT_EQ(Find(scenes[1], "Board/Blocks/Block Free")["components"]["GridBlock"]["cells"],
              json::parse("[[3, 2]]"));
}

TEST(AcceptanceInspect, ASnakeGlidesAndIsGoneOnceItHasLeft) {
    // It launches after its quiet time (0.6 s to 0.7 s) and goes after gliding 30 units at 5 a second.
    Trace trace = HeadlessRun(TimedLevel(5, 5, 60, {MakeSnake({{0, 2}, {1, 2}})}))
                      .Script("1.0 inspect\n8.0 inspect\n")
                      .Seconds(8.1f)
                      .Run();
    auto scenes = Scenes(trace);
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(Find(scenes[0], "Board/Snakes/Snake 1")["components"]["TapToMoveManualLine"]["state"],
              "gliding");
    EXPECT_TRUE(Find(scenes[1], "Board/Snakes/Snake 1").is_null());
    EXPECT_FALSE(Find(scenes[1], "Board/Snakes").is_null());
}

// What the player sees of a held block, an armed booster and a frozen clock, while it lasts and after.
struct StateCase {
    const char* name;
    const char* script;  // an inspect while the state holds, then one after it has ended and settled
    const char* path;    // of the object that shows it
    const char* component;
    const char* field;  // empty: the object's own scale, x
    json during;
    json after;
};

class AcceptanceInspectStates : public ::testing::TestWithParam<StateCase> {};

TEST_P(AcceptanceInspectStates, ShowWhileTheyHoldAndStopWhenTheyEnd) {
    const StateCase& c = GetParam();
    // Two snakes face to face (they never leave) under a free block; a clock to freeze.
    HeadlessRun run(TimedLevel(5, 5, 60, {MakeSnake({{0, 2}, {1, 2}}), MakeSnake({{4, 2}, {3, 2}})},
                               {MakeBlock(BlockKind::Free, {{2, 4}})}));
    Trace trace = run.Prefs(WritePrefs(run.Folder(), 20)).Script(c.script).Run();
    auto scenes = Scenes(trace);
    ASSERT_EQ(scenes.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const json object = Find(scenes[i], c.path);
        ASSERT_FALSE(object.is_null()) << c.path;
        const json shown = std::string_view(c.field).empty() ? object["scale"][0]
                                                             : object["components"][c.component][c.field];
        if (shown.is_number())
            EXPECT_NEAR(shown.get<double>(), (i == 0 ? c.during : c.after).get<double>(), 0.005) << i;
        else
            EXPECT_EQ(shown, i == 0 ? c.during : c.after) << i;
    }
}

constexpr const char* HammerButton = "Canvas/HudSafeArea/BoosterBar/HammerButton";
constexpr const char* RemoverButton = "Canvas/HudSafeArea/BoosterBar/RemoveArrowButton";

INSTANTIATE_TEST_SUITE_P(
    , AcceptanceInspectStates,
    ::testing::Values(
        StateCase{"HeldBlockLifts", "1.0 down cell 2 4\n1.3 inspect\n1.4 up\n1.8 inspect\n",
                  "Board/Blocks/Block Free", "GridBlock", "lifted", true, false},
        StateCase{"HeldBlockGrowsAndSettles", "1.0 down cell 2 4\n1.3 inspect\n1.4 up\n1.8 inspect\n",
                  "Board/Blocks/Block Free/Visual", "", "", GridBlock::LiftScale, 1.0},
        StateCase{"HeldBlockDrawsAboveItsNeighbours", "1.0 down cell 2 4\n1.3 inspect\n1.4 up\n1.8 inspect\n",
                  "Board/Blocks/Block Free/Visual", "Sprite", "order", GameLook::HeldBlockOrder,
                  GameLook::BlockOrder},
        StateCase{"ArmedHammerOutlinesBlocks",
                  "1.0 press HammerButton\n1.3 inspect\n1.4 press HammerButton\n1.8 inspect\n",
                  "Board/Blocks/Block Free", "GridBlock", "outlined", true, false},
        StateCase{"ArmedHammerPulsesItsButton",
                  "1.0 press HammerButton\n1.4 inspect\n1.5 press HammerButton\n1.8 inspect\n", HammerButton,
                  "", "", 1.1, 1.0},
        StateCase{"ArmedRemoverMarksSnakes",
                  "1.0 press RemoveArrowButton\n1.3 inspect\n1.4 press RemoveArrowButton\n1.8 inspect\n",
                  "Board/Snakes/Snake 2", "SnakeSkin", "marked", true, false},
        StateCase{"ArmedRemoverPulsesItsButton",
                  "1.0 press RemoveArrowButton\n1.4 inspect\n1.5 press RemoveArrowButton\n1.8 inspect\n",
                  RemoverButton, "", "", 1.1, 1.0},
        StateCase{"RemoverTakesItsMarkAway",
                  "1.0 press RemoveArrowButton\n1.3 inspect\n1.4 tap cell 4 2\n1.6 inspect\n",
                  "Board/Snakes/Snake 1", "SnakeSkin", "marked", true, false},
        StateCase{"FrozenClockFrosts", "1.0 press FreezeButton\n1.3 inspect\n11.3 inspect\n", "Canvas",
                  "UIManager", "timerFrosted", true, false}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

struct RectCase {
    const char* size;
    json rect;  // the hammer button: 180 canvas units square, 270 left of the bar's centre, 138 up
};

class AcceptanceInspectRect : public ::testing::TestWithParam<RectCase> {};

TEST_P(AcceptanceInspectRect, OfAButtonFollowsTheCanvasScale) {
    Trace trace =
        HeadlessRun(TimedLevel(3, 3, 60, {})).Option("--size", GetParam().size).Script("1.5 inspect\n").Run();
    const json button = Find(trace.First("Scene")["objects"], "Canvas/HudSafeArea/BoosterBar/HammerButton");
    EXPECT_EQ(button["rect"], GetParam().rect);
}

// 2400 x 1200 scales the canvas by 0.625 (by height): the bar's centre is at 1200 pixels. The HUD has
// slid in by the time of the inspection.
INSTANTIATE_TEST_SUITE_P(, AcceptanceInspectRect,
                         ::testing::Values(RectCase{"1080x1920", json::parse("[180, 138, 180, 180]")},
                                           RectCase{"2400x1200", json::parse("[975, 86.25, 112.5, 112.5]")}));

}  // namespace
}  // namespace wr

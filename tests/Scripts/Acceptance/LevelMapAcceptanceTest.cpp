// The main menu's level map, played through the real game: what a press on a level does, where the map
// opens on each screen, how it scrolls and how it closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/HeadlessRun.h"

namespace wr {
namespace {

constexpr const char* Grid = "Canvas/LevelMapPanel/MapSafeArea/LevelGrid";
constexpr int ShippedLevels = 60;
constexpr float Pitch = 210;  // canvas units from one row to the next: the scroll's resting places

std::string Button(int level) {
    return std::string(Grid) + "/Levels/LevelButton" + std::to_string(level);
}

// The menu run with the furthest level saved, the map opened at 1.5 s and the script after it.
Trace RunMap(int furthest, const std::string& script, std::vector<std::string> options = {}) {
    HeadlessRun run;
    const std::string prefs = WritePrefs(run.Folder(), furthest);
    for (std::size_t i = 0; i + 1 < options.size(); i += 2)
        run.Option(options[i], options[i + 1]);
    return run.Prefs(prefs).Script("1.5 press LevelsButton\n" + script).Seconds(4.5f).Run();
}

struct Box {
    float x, y, width, height;
};

Box RectOf(const nlohmann::json& objects, const std::string& path) {
    const auto r = Find(objects, path)["rect"];
    return {r[0], r[1], r[2], r[3]};
}

bool Overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

struct PressCase {
    const char* name;
    int furthest;
    int pressed;
    std::optional<int> started;  // the level the press plays, if any
};

class AcceptanceLevelMapPress : public ::testing::TestWithParam<PressCase> {};

TEST_P(AcceptanceLevelMapPress, PlaysAnOpenLevelAndRefusesALockedOne) {
    const PressCase& c = GetParam();
    Trace trace = RunMap(c.furthest, "2.6 press LevelButton" + std::to_string(c.pressed) + "\n4.2 inspect\n");
    ASSERT_EQ(trace.status, 0);
    EXPECT_EQ(trace.First("PanelShown")["panel"], "levels");
    const auto started = trace.Named("LevelStarted");
    if (c.started) {
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0]["number"], *c.started);
    } else {
        EXPECT_TRUE(started.empty());
        const auto map = Find(trace.First("Scene")["objects"], "Canvas/LevelMapPanel");
        EXPECT_TRUE(map["active"]) << "the map stays open";
    }
}

INSTANTIATE_TEST_SUITE_P(, AcceptanceLevelMapPress,
                         ::testing::Values(PressCase{"EarlierLevel", 9, 3, 3}, PressCase{"Furthest", 9, 9, 9},
                                           PressCase{"Locked", 9, 12, std::nullopt},
                                           PressCase{"LockedNextToTheFurthest", 9, 10, std::nullopt}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

struct ScreenCase {
    const char* name;
    int width, height;
    const char* safeArea;  // empty: the whole screen
};

class AcceptanceLevelMapScreens : public ::testing::TestWithParam<ScreenCase> {
protected:
    Trace Open(int furthest) const {
        const ScreenCase& s = GetParam();
        std::vector<std::string> options = {"--size",
                                            std::to_string(s.width) + "x" + std::to_string(s.height)};
        if (*s.safeArea)
            options.insert(options.end(), {"--safe-area", s.safeArea});
        return RunMap(furthest, "2.6 inspect\n", options);
    }
    float Scale() const {
        return std::min(static_cast<float>(GetParam().width) / 1080,
                        static_cast<float>(GetParam().height) / 1920);
    }
};

// Every level of the list has a button of its own: apart from every other, and large enough to touch.
TEST_P(AcceptanceLevelMapScreens, SixtyLevelsStandApartAndAreLargeEnoughToTouch) {
    const auto objects = Open(40).First("Scene")["objects"];
    std::vector<Box> boxes;
    for (int level = 1; level <= ShippedLevels; ++level) {
        ASSERT_FALSE(Find(objects, Button(level)).is_null()) << level;
        boxes.push_back(RectOf(objects, Button(level)));
        EXPECT_GE(boxes.back().width, 120 * Scale() - 0.5f) << level;
        EXPECT_GE(boxes.back().height, 120 * Scale() - 0.5f) << level;
    }
    for (std::size_t a = 0; a < boxes.size(); ++a)
        for (std::size_t b = a + 1; b < boxes.size(); ++b)
            EXPECT_FALSE(Overlap(boxes[a], boxes[b])) << "levels " << a + 1 << " and " << b + 1;
}

// The map opens where the player is: the current level's button lies wholly in the grid's view.
TEST_P(AcceptanceLevelMapScreens, OpensScrolledToTheCurrentLevel) {
    for (int furthest : {1, 40, 60}) {
        const auto objects = Open(furthest).First("Scene")["objects"];
        const Box view = RectOf(objects, Grid);
        const Box current = RectOf(objects, Button(furthest));
        EXPECT_GE(current.y, view.y) << furthest;
        EXPECT_LE(current.y + current.height, view.y + view.height) << furthest;
        EXPECT_EQ(Find(objects, "Canvas/LevelMapPanel")["components"]["LevelMapPanel"]["current"], furthest);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, AcceptanceLevelMapScreens,
                         ::testing::Values(ScreenCase{"phone", 1080, 1920, ""},
                                           ScreenCase{"notched", 1170, 2532, "0,102,1170,2289"},
                                           ScreenCase{"tablet", 2048, 1536, ""}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

struct ScrollCase {
    const char* name;
    int furthest;
    const char* script;  // after the map has opened
    float scroll;        // where the rows rest after it, canvas units
};

class AcceptanceLevelMapScroll : public ::testing::TestWithParam<ScrollCase> {};

// A drag that starts on a level moves the rows, settles them on a row and plays nothing; the wheel
// moves a row a notch.
TEST_P(AcceptanceLevelMapScroll, DragAndWheelMoveTheRowsAndSettleOnARow) {
    const ScrollCase& c = GetParam();
    Trace trace = RunMap(c.furthest, std::string(c.script) + "4.3 inspect\n");
    const auto grid = Find(trace.First("Scene")["objects"], Grid)["components"]["ScrollRect"];
    EXPECT_NEAR(grid["scroll"].get<float>(), c.scroll, 0.5f);
    EXPECT_EQ(trace.Count("LevelStarted"), 0u);
}

// On the phone, 60 levels in 4 columns: 15 rows, not quite 8 in view at a time.
INSTANTIATE_TEST_SUITE_P(
    , AcceptanceLevelMapScroll,
    ::testing::Values(
        ScrollCase{"WheelTwoNotches", 1, "2.6 wheel 2\n", 2 * Pitch},
        ScrollCase{"WheelPastTheTop", 1, "2.6 wheel -3\n", 0},
        // From the top a finger on level 5 carries the rows up 500 units: two rows and more.
        ScrollCase{"DragUp", 9,
                   "2.6 down screen 180 1300\n2.7 move screen 180 1550\n2.8 move screen "
                   "180 1800\n2.9 up\n",
                   2 * Pitch},
        // Back to where it went down, over level 5: the press was the scroll's, so no click.
        ScrollCase{"DragAwayAndBack", 9,
                   "2.6 down screen 180 1300\n2.7 move screen 180 1550\n2.8 move screen 180 1300\n2.9 up\n",
                   0}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(AcceptanceLevelMapKeys, EscapeClosesTheMapAndTheMenuStays) {
    for (const char* key : {"Escape", "Back"}) {
        Trace trace = RunMap(9, std::string("2.6 key ") + key + "\n3.4 inspect\n");
        const auto objects = trace.First("Scene")["objects"];
        EXPECT_FALSE(Find(objects, "Canvas/LevelMapPanel")["active"]) << key;
        EXPECT_GT(trace.events.back()["t"].get<double>(), 4) << key << ": the menu did not quit";
    }
}

}  // namespace
}  // namespace wr

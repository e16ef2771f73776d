// Snake skins and particle effects in the real game, seen through the trace's scene inspection: heads on
// waiting snakes, a trail behind a gliding one, the bursts of a hammer blow and the cleared board's
// fireworks.
#include <gtest/gtest.h>

#include <string>

#include "support/HeadlessRun.h"

namespace wr {
namespace {

using nlohmann::json;

/// The objects of the first "Scene" line at or after time t.
json SceneAt(const Trace& trace, double t) {
    for (const auto& line : trace.Named("Scene"))
        if (line["t"].get<double>() + TimeTolerance >= t)
            return line["objects"];
    return json::array();
}

/// The burst objects (unparented, named "FX").
int Bursts(const json& objects) {
    int count = 0;
    for (const auto& object : objects)
        count += object["path"] == "FX" && object["components"].contains("Particles");
    return count;
}

// Two snakes facing each other on row 2 wait for good; a free block stands apart.
LevelData FaceToFace() {
    return TimedLevel(5, 5, 60, {MakeSnake({{0, 2}, {1, 2}}), MakeSnake({{4, 2}, {3, 2}})},
                      {MakeBlock(BlockKind::Free, {{2, 4}})});
}

TEST(AcceptanceSkin, AWaitingSnakeHasAHeadWithTwoEyesAndItsSkin) {
    Trace trace = HeadlessRun(FaceToFace()).Seconds(1.5f).Script("1.0 inspect\n").Run();
    const json scene = SceneAt(trace, 1.0);
    for (const std::string snake : {"Board/Snakes/Snake 1", "Board/Snakes/Snake 2"}) {
        EXPECT_FALSE(Find(scene, snake + "/SnakeHead").is_null()) << snake;
        EXPECT_FALSE(Find(scene, snake + "/SnakeHead/Visual/Body/EyeL").is_null()) << snake;
        EXPECT_FALSE(Find(scene, snake + "/SnakeHead/Visual/Body/EyeR").is_null()) << snake;
        EXPECT_FALSE(Find(scene, snake + "/Shadow").is_null()) << snake;
        EXPECT_EQ(Find(scene, snake)["components"]["SnakeSkin"]["pattern"], "Dots") << snake;
    }
}

TEST(AcceptanceSkin, AGlidingSnakeLeavesATrailOfLivingParticles) {
    Trace trace =
        HeadlessRun(TimedLevel(5, 5, 60, {MakeSnake({{0, 2}, {1, 2}})})).Script("0.85 inspect\n").Run();
    const json scene = SceneAt(trace, 0.85);
    ASSERT_EQ(Find(scene, "Board/Snakes/Snake 1")["components"]["TapToMoveManualLine"]["state"], "gliding");
    const json trail = Find(scene, "Board/Snakes/Snake 1/SnakeHead/Trail")["components"];
    EXPECT_GT(trail["Particles"]["alive"].get<int>(), 0);
    EXPECT_EQ(trail["Particles"]["playing"], true);
    EXPECT_FALSE(Find(scene, "Board/Snakes/Snake 1/SnakeHead/Trail/Sparkles").is_null());
}

TEST(AcceptanceEffects, AHammerBlowBurstsAndTheBurstsAreGoneASecondAndAHalfLater) {
    HeadlessRun run(FaceToFace());
    Trace trace = run.Prefs(WritePrefs(run.Folder(), 11))  // the hammer is unlocked from level 11
                      .Seconds(3.5f)
                      .Script("1.0 press HammerButton\n1.2 tap cell 2 4\n1.25 inspect\n2.75 inspect\n")
                      .Run();
    EXPECT_EQ(Bursts(SceneAt(trace, 1.25)), 2);  // chunks and stars
    EXPECT_EQ(Bursts(SceneAt(trace, 2.75)), 0);
}

TEST(AcceptanceEffects, AClearedBoardFiresTenFireworkEmitters) {
    Trace trace =
        HeadlessRun(TimedLevel(5, 5, 60, {MakeSnake({{0, 2}, {1, 2}})})).Script("0.8 inspect\n").Run();
    ASSERT_EQ(trace.Count("BoardCleared"), 1u);
    EXPECT_LT(trace.First("BoardCleared")["t"].get<double>(), 0.8);
    EXPECT_EQ(Bursts(SceneAt(trace, 0.8)), 10);
}

}  // namespace
}  // namespace wr

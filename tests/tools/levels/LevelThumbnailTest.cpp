// The moment a level's thumbnail is drawn at, played headless with the thumbnail's clock: by then the HUD
// is home and nothing moves any more, and the board is still as it stood before the first launch.
#include "LevelThumbnail.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/HeadlessRun.h"

namespace wr {
namespace {

TEST(LevelThumbnail, IsDrawnWhenTheHudIsHomeWithTheBoardAsItStoodBeforeAnyLaunch) {
    TempFolder folder;
    const std::string script = (folder / "looks.txt").string();
    std::ofstream(script) << LevelThumbnail::DrawnAt << " inspect\n5 inspect\n";
    const std::string level = WRIGGLE_SOURCE_DIR "/content/Levels/Level007.json";
    auto options = ParseAppOptions({"--headless", "--trace", "--content", WRIGGLE_CONTENT_DIR, "--level",
                                    level, "--input", script, "--seconds", "5.1", "--seed", "1"});
    ASSERT_TRUE(std::holds_alternative<AppOptions>(options));
    std::stringstream out;
    ASSERT_EQ(WriggleApp::Run(std::get<AppOptions>(options), out, LevelThumbnail::GameTimeShown), 0);

    Trace trace;
    for (std::string line; std::getline(out, line);)
        trace.events.push_back(nlohmann::json::parse(line));
    const auto looks = trace.Named("Scene");
    ASSERT_EQ(looks.size(), 2u);
    EXPECT_NEAR(looks[0]["t"].get<double>(), LevelThumbnail::GameTimeShown, TimeTolerance);
    EXPECT_EQ(looks[0]["t"], looks[1]["t"]) << "game time stands still";
    EXPECT_EQ(trace.Count("SnakeLeft"), 0u);
    EXPECT_EQ(looks[0]["objects"], looks[1]["objects"]) << "something still moves at the drawing";
}

}  // namespace
}  // namespace wr

#pragma once
// The game's own scenes for the benchmarks: an engine set up the way a headless run sets it up (content
// next to the program, preferences in memory, a phone's screen), and the level records they play.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "LevelData.h"
#include "WriggleApp.h"
#include "app/App.h"
#include "app/AppOptions.h"
#include "core/Engine.h"
#include "render/RenderService.h"
#include "ui/PointerRouter.h"

namespace wr::bench {

inline std::filesystem::path SourcePath(const std::string& relative) {
    return std::filesystem::path(WRIGGLE_SOURCE_DIR) / relative;
}

/// The record at a path under the source tree; the benchmark stops with an error when it does not load.
inline std::optional<LevelData> LoadLevel(benchmark::State& state, const std::string& relative) {
    std::ifstream in(SourcePath(relative));
    std::stringstream text;
    text << in.rdbuf();
    auto level = LevelData::FromJson(text.str(), relative);
    if (!level)
        state.SkipWithError(("cannot load " + relative).c_str());
    return level;
}

/// The stress record: 40 x 40 cells, 400 blocks and its first `snakes` snakes (all 300 by default).
inline std::optional<LevelData> StressLevel(benchmark::State& state, int snakes = 300) {
    auto level = LoadLevel(state, "bench/stress/StressBoard.json");
    if (level && snakes < static_cast<int>(level->snakes.size()))
        level->snakes.resize(static_cast<std::size_t>(snakes));
    return level;
}

/// The largest shipped level (7 snakes, 8 blocks on 9 x 12 cells).
inline constexpr const char* ShippedLevel = "content/Levels/Level040.json";

/// An engine as a headless run of the game makes it, with the level scene of a record when given.
struct GameScene {
    Engine engine;

    GameScene() {
        engine.Service<PointerRouter>();
        AppOptions options;
        options.headless = true;  // preferences in memory, never the player's file
        ApplyCommonOptions(options, 1080, 1920);
    }
    explicit GameScene(const LevelData& level) : GameScene() { WriggleApp::BuildLevelScene(level); }

    /// Plays on, drawing each frame's list as a run that draws does: text meshes and glyphs are made then.
    void Play(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            engine.Step();
            engine.Service<RenderService>().Collect();
        }
    }
};

}  // namespace wr::bench

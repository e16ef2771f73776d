#pragma once
// Random boards for the designer to choose from: snakes laid as short random walks, blocks dropped
// mostly onto their rays, each board solved and kept only when its par lies in the range asked for
// and its shortest solution needs every block kind asked for (and links and keys when asked).
// The same options, seed included, give the same boards.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "LevelSolver.h"

namespace wr {

struct GenerateOptions {
    int width = 6;
    int height = 8;
    int snakes = 3;
    int blocks = 3;
    std::vector<BlockKind> kinds = {BlockKind::Free};
    bool links = false;
    bool keys = false;
    int parMin = 1;
    int parMax = 1000;
    std::uint64_t seed = 1;
    std::size_t stateLimit = 50'000;  // boards that need more are passed over
    /// No board is searched past this moment.
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
};

struct GeneratedLevel {
    LevelData level;
    SolveResult result;
};

class LevelGenerator {
public:
    explicit LevelGenerator(GenerateOptions options);

    /// The next board that passes, trying at most maxTries boards until the deadline; nothing when none
    /// did. beforeEach, when given, is called before each board is tried (for a note of progress).
    std::optional<GeneratedLevel> Next(int maxTries = 20000, const std::function<void()>& beforeEach = {});
    /// Boards made and solved so far, kept or not.
    std::size_t Tried() const { return tried; }

private:
    /// A uniform whole number from 0 to below n (n > 0); SplitMix64, the same on every platform.
    int Below(int n);
    std::optional<LevelData> Board();
    bool PlaceSnake(LevelData& level, std::vector<bool>& taken);
    bool PlaceBlock(LevelData& level, std::vector<bool>& taken, BlockKind kind, int index);
    bool Needed(const LevelData& level, const SolveResult& result);

    GenerateOptions options;
    std::uint64_t state;
    std::size_t tried = 0;
};

}  // namespace wr

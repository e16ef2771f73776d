#pragma once
// A picture of a level as the game draws it: the real level scene, offscreen, before the first snake
// may launch, with preferences of its own so that no player's are read or written.
#include <optional>
#include <string>

namespace wr {

class LevelThumbnail {
public:
    static constexpr const char* DefaultSize = "360x640";
    static constexpr float DrawnAt = 0.3f;  // seconds: snakes wait 0.6 s before they may launch

    /// Draws the level file into the PNG; the reason when it cannot.
    static std::optional<std::string> Render(const std::string& levelFile, const std::string& png,
                                             const std::string& size = DefaultSize);
};

}  // namespace wr

#pragma once
// A picture of a level as the game draws it: the real level scene, offscreen, as it stands before the
// first snake may launch, drawn once the HUD has slid in (game time stands still meanwhile), with
// preferences of its own so that no player's are read or written. Those preferences
// are a player's who has come to the level through its folder: its number is the saved level (boosters
// unlock by it) and the block kinds of the levels before it count as seen (so only its own
// introduction shows).
#include <chrono>
#include <optional>
#include <string>

namespace wr {

class LevelThumbnail {
public:
    static constexpr const char* DefaultSize = "360x640";
    /// Larger pictures are refused: one of 16384 a side took 4.9 GB.
    static constexpr int MaxSide = 4096;
    static constexpr float GameTimeShown = 0.55f;  // seconds: the level's text is up; snakes wait 0.6 s
    static constexpr float DrawnAt = 1.2f;         // seconds: the HUD's last item is home at 1.07 s

    /// Draws the level file into the PNG; the reason when it cannot.
    static std::optional<std::string> Render(const std::string& levelFile, const std::string& png,
                                             const std::string& size = DefaultSize);
    /// A render apart that runs longer is stopped: one takes about a second.
    static constexpr std::chrono::milliseconds RenderApartLimit{30'000};

    /// The same, drawn by a `wriggle-levels render` of its own: the game's painters cache their textures
    /// for the whole process, and a cache from an earlier run's GL context draws blocks blank.
    static std::optional<std::string> RenderApart(const std::string& levelFile, const std::string& png);
};

}  // namespace wr

#pragma once
// The player's progress in the preference store: the furthest level reached, which the menu plays next,
// the best stars of each level (one member a level, "Stars_12": 1 to 3; no member, no stars) and the
// block kinds the player has met (each new kind is explained once). A level scene may be asked to
// play another level than the saved one (a retry replays the level just completed); that choice is the
// running engine's and lasts for one level scene.
#include <string_view>

#include "BlockKind.h"
#include "LevelData.h"

namespace wr {

class Progress {
public:
    static constexpr std::string_view ProgressKey = "CurrentLevel";
    static constexpr std::string_view SeenBlockKey = "SeenBlock_";
    static constexpr std::string_view LinkedKey = "Linked";
    static constexpr std::string_view StarsKey = "Stars_";
    static constexpr int MaxStars = 3;

    /// The stored level to play, at least 1.
    static int SavedLevel();
    /// Stores the level to play (raised to 1) and saves the preferences at once.
    static void SetSavedLevel(int level);
    /// The number after this one; a number at the very top of the range stays there.
    static int LevelAfter(int levelNumber);
    /// Stores the level after this one unless a later one is stored: progress never moves back.
    static void AdvancePast(int levelNumber);
    /// Has the next level scene play this level (raised to 1) in place of the saved one.
    static void ChooseNextScene(int level);
    /// The level the opening level scene plays: the one chosen for it, once, else the saved level.
    static int TakeLevelToPlay();

    /// The best stars earned on the level, 0 when none; a member out of range warns (once a run) and
    /// counts as none.
    static int BestStars(int level);
    /// Keeps the stars when they beat the level's best, and saves.
    static void RecordStars(int level, int stars);
    /// The best stars of every level, summed.
    static int TotalStars();

    static bool HasAuthoredTutorial(const LevelData& data);
    /// Whether the player has met this block kind (or linked blocks, as LinkedKey).
    static bool Seen(BlockKind kind);
    static bool Seen(std::string_view key);
    /// Remembers that the player has met this block kind (or linked blocks, as LinkedKey).
    static void MarkSeen(BlockKind kind);
    static void MarkSeen(std::string_view key);
    /// Forgets every block kind and linked blocks, so each is introduced again.
    static void ResetBlockTutorials();
    /// A level with an authored tutorial teaches every block kind it holds, and links when it has any.
    static void MarkTaught(const LevelData& data);
};

}  // namespace wr

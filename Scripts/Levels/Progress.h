#pragma once
// The player's progress in the preference store: the level to play next and the block kinds the
// player has met (each new kind is explained once).
#include <string_view>

#include "BlockKind.h"
#include "LevelData.h"

namespace wr {

class Progress {
public:
    static constexpr std::string_view ProgressKey = "CurrentLevel";
    static constexpr std::string_view SeenBlockKey = "SeenBlock_";
    static constexpr std::string_view LinkedKey = "Linked";

    /// The stored level to play, at least 1.
    static int SavedLevel();
    /// Stores the level to play (raised to 1) and saves the preferences at once.
    static void SetSavedLevel(int level);
    /// Stores the level after this one; a number at the very top of the range stays there.
    static void AdvancePast(int levelNumber);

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

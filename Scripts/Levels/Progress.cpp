/*
 * Keeps the level number and the block kinds met as integers in the preferences, and each change
 * ends in a save. A kind's key is a fixed prefix plus its name, so the BlockKind overloads just
 * pass that name to the string ones.
 */
#include "Progress.h"

#include <algorithm>
#include <limits>
#include <string>

#include "storage/Preferences.h"

namespace wr {

int Progress::SavedLevel() {
    // A stored 0 or negative number reads as 1, like a missing one.
    return std::max(1, Preferences::GetInt(std::string(ProgressKey), 1));
}

void Progress::SetSavedLevel(int level) {
    Preferences::SetInt(std::string(ProgressKey), std::max(1, level));
    Preferences::Save();
}

void Progress::AdvancePast(int levelNumber) {
    // Rather than wrapping to a negative number.
    SetSavedLevel(levelNumber < std::numeric_limits<int>::max() ? levelNumber + 1 : levelNumber);
}

bool Progress::HasAuthoredTutorial(const LevelData& data) {
    return !data.tutorialText.empty() || data.showTutorialHand || data.boosterTutorial != BoosterMode::None;
}

bool Progress::Seen(BlockKind kind) {
    return Seen(ToName(kind));
}

bool Progress::Seen(std::string_view key) {
    return Preferences::GetInt(std::string(SeenBlockKey) + std::string(key), 0) == 1;
}

void Progress::MarkSeen(BlockKind kind) {
    MarkSeen(ToName(kind));
}

void Progress::MarkSeen(std::string_view key) {
    Preferences::SetInt(std::string(SeenBlockKey) + std::string(key), 1);
    Preferences::Save();
}

void Progress::ResetBlockTutorials() {
    for (std::string_view name : BlockKindNames)
        Preferences::DeleteKey(std::string(SeenBlockKey) + std::string(name));
    // Linked blocks are no block kind, so the loop above does not cover their key.
    Preferences::DeleteKey(std::string(SeenBlockKey) + std::string(LinkedKey));
    Preferences::Save();
}

void Progress::MarkTaught(const LevelData& data) {
    if (!HasAuthoredTutorial(data))
        return;
    for (const BlockDef& def : data.blocks)
        MarkSeen(def.kind);
    // Links are a property of blocks of whatever kind, so they are marked apart.
    if (data.HasLinks())
        MarkSeen(LinkedKey);
}

}  // namespace wr

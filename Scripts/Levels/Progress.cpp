/*
 * Keeps the player's progress in the preferences under string keys: the level to play, the stars
 * of each level and the block kinds already met. Values are checked as they are read, since a
 * stored number may be out of range, and each change is saved at once. The level chosen for the
 * next scene and the warnings already given are held by the running engine instead, so they are
 * never stored.
 */
#include "Progress.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <set>
#include <string>

#include "core/Engine.h"
#include "core/Log.h"
#include "storage/Preferences.h"

namespace wr {

namespace {

// chosenLevel waits here until TakeLevelToPlay collects it; damagedWarned holds the star keys
// already warned about.
struct RunProgress : IService {
    std::optional<int> chosenLevel;
    std::set<std::string> damagedWarned;
};

RunProgress& Run() {
    return Engine::Current().Service<RunProgress>();
}

std::string PreferencesName() {
    const PreferenceStore& store = Preferences::Current();
    return store.IsFileBacked() ? "Preferences file '" + store.Path().string() + "'" : "Preferences";
}

std::string StarsKeyOf(int level) {
    return std::string(Progress::StarsKey) + std::to_string(level);
}

}  // namespace

// A missing, zero or negative value reads as level 1.
int Progress::SavedLevel() {
    return std::max(1, Preferences::GetInt(std::string(ProgressKey), 1));
}

void Progress::SetSavedLevel(int level) {
    Preferences::SetInt(std::string(ProgressKey), std::max(1, level));
    Preferences::Save();
}

int Progress::LevelAfter(int levelNumber) {
    // Rather than wrapping to a negative number.
    return levelNumber < std::numeric_limits<int>::max() ? levelNumber + 1 : levelNumber;
}

// Finishing level 3 with 7 stored keeps 7; with 2 stored it stores 4.
void Progress::AdvancePast(int levelNumber) {
    SetSavedLevel(std::max(LevelAfter(levelNumber), SavedLevel()));
}

void Progress::ChooseNextScene(int level) {
    Run().chosenLevel = std::max(1, level);
}

// Taking the choice clears it, so a second call without a new choice returns the saved level.
int Progress::TakeLevelToPlay() {
    int level = Run().chosenLevel.value_or(SavedLevel());
    Run().chosenLevel.reset();
    return level;
}

int Progress::BestStars(int level) {
    const std::string key = StarsKeyOf(level);
    const int stars = Preferences::GetInt(key, 0);
    if (stars >= 0 && stars <= MaxStars)
        return stars;
    // insert reports true the first time a key goes in, which limits the warning to one per key
    // and run.
    if (Run().damagedWarned.insert(key).second)
        Log::Warning(PreferencesName() + ": member '" + key + "' holds " + std::to_string(stars) +
                     ", not 0 to " + std::to_string(MaxStars) + " stars; the level counts as without stars");
    return 0;
}

// A damaged stored value reads as 0 here, so earning at least one star replaces it.
void Progress::RecordStars(int level, int stars) {
    stars = std::clamp(stars, 0, MaxStars);
    if (stars <= BestStars(level))
        return;
    Preferences::SetInt(StarsKeyOf(level), stars);
    Preferences::Save();
}

int Progress::TotalStars() {
    int total = 0;
    for (const auto& [key, value] : Preferences::Current().Values()) {
        if (!key.starts_with(StarsKey))
            continue;
        // What follows the prefix must be a whole number: "Stars_12x" stops the parse early and
        // "Stars_" fails it, so neither is counted.
        const std::string_view digits = std::string_view(key).substr(StarsKey.size());
        int level = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
        // Only the game's own spelling ("Stars_12", not "Stars_012") stands for a level.
        if (error == std::errc() && end == digits.data() + digits.size() && key == StarsKeyOf(level))
            total += BestStars(level);
    }
    return total;
}

bool Progress::HasAuthoredTutorial(const LevelData& data) {
    return !data.tutorialText.empty() || data.showTutorialHand || data.boosterTutorial != BoosterMode::None;
}

bool Progress::Seen(BlockKind kind) {
    return Seen(ToName(kind));
}

// Exactly 1 means met; another stored number counts as not met.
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
    // Links are not a block kind, so the loop above does not reach their key.
    Preferences::DeleteKey(std::string(SeenBlockKey) + std::string(LinkedKey));
    Preferences::Save();
}

// Levels without an authored tutorial mark nothing.
void Progress::MarkTaught(const LevelData& data) {
    if (!HasAuthoredTutorial(data))
        return;
    for (const BlockDef& def : data.blocks)
        MarkSeen(def.kind);
    if (data.HasLinks())
        MarkSeen(LinkedKey);
}

}  // namespace wr

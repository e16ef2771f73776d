/*
 * Makes the level of a day from its number alone and keeps the choice and the streak around it.
 * ForDay walks back through older seeds until one generates. The chosen day waits in an engine
 * service between two scenes, while the streak lives in the preferences.
 */
#include "DailyPuzzle.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include "core/Engine.h"

#include "storage/Preferences.h"

namespace wr {

std::int64_t DailyPuzzle::Today() {
    // Rounds down to whole days, so the number changes at midnight UTC.
    auto days = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    return days.time_since_epoch().count();
}

GenerateOptions DailyPuzzle::OptionsFor(std::int64_t day) {
    GenerateOptions options;
    options.width = 6;
    options.height = 8;
    options.snakes = 5;
    options.blocks = 5;
    options.kinds = {BlockKind::Free};
    options.parMin = 5;
    options.parMax = 12;
    options.seed = static_cast<std::uint64_t>(day);
    // Boards that need a longer search are passed over: it keeps a day's tries within the budget.
    options.stateLimit = 4'000;
    return options;
}

std::optional<GeneratedLevel> DailyPuzzle::Generate(std::int64_t day) {
    return LevelGenerator(OptionsFor(day)).Next(TriesPerDay);
}

std::optional<GeneratedLevel> DailyPuzzle::ForDay(std::int64_t day) {
    // Day 100 tries the seeds 100 down to 71; the name still carries 100, whichever seed
    // succeeded.
    for (std::int64_t from = day; from > day - FallbackDays; --from) {
        if (auto made = Generate(from)) {
            made->level.name = "Daily " + std::to_string(day);
            return made;
        }
    }
    return std::nullopt;
}

namespace {
struct Chosen : IService {
    std::optional<std::int64_t> day;
};
}  // namespace

void DailyPuzzle::ChooseNextScene(std::int64_t day) {
    Engine::Current().Service<Chosen>().day = day;
}

std::optional<std::int64_t> DailyPuzzle::TakeChosen() {
    // Reading empties the choice, so a second call gets nothing.
    return std::exchange(Engine::Current().Service<Chosen>().day, std::nullopt);
}

void DailyPuzzle::Complete(std::int64_t day) {
    const int last = Preferences::GetInt(std::string(DayKey), 0);
    // Completing the same day again must not restart its streak at one.
    if (last == day)
        return;
    // With day 99 saved and a streak of 4, day 100 makes 5; with day 98 saved it makes 1.
    const int streak = last == day - 1 ? Preferences::GetInt(std::string(StreakKey), 0) + 1 : 1;
    Preferences::SetInt(std::string(DayKey), static_cast<int>(day));
    Preferences::SetInt(std::string(StreakKey), streak);
    Preferences::Save();
}

int DailyPuzzle::Streak(std::int64_t today) {
    const int last = Preferences::GetInt(std::string(DayKey), 0);
    // A streak that ended yesterday still stands, since today can extend it.
    if (last != today && last != today - 1)
        return 0;
    return std::max(0, Preferences::GetInt(std::string(StreakKey), 0));
}

}  // namespace wr

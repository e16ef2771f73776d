#pragma once
// The daily puzzle: one level a day, the same everywhere. The generator makes it from the UTC day number
// as its seed at one fixed difficulty and the solver proves it; nothing on the way depends on the clock,
// floating point beyond whole numbers or the standard library's distributions, so every build and machine
// makes the same level for a day. A day whose boards all fail takes the level of the day before it that
// did not. Completing it marks the day, and days completed one after another count as a streak (saved).
#include <cstdint>
#include <optional>
#include <string_view>

#include "LevelGenerator.h"

namespace wr {

class DailyPuzzle {
public:
    static constexpr std::string_view DayKey = "DailyDay";        // the last day completed
    static constexpr std::string_view StreakKey = "DailyStreak";  // days completed in a row up to it
    /// Boards tried for a day before it falls back to the day before.
    static constexpr int TriesPerDay = 60;
    /// Days looked back at most for a day that generated.
    static constexpr int FallbackDays = 30;

    /// Days since 1970-01-01 in UTC.
    static std::int64_t Today();
    /// The generator's options for the day: its seed and the fixed difficulty.
    static GenerateOptions OptionsFor(std::int64_t day);
    /// The day's own level, without falling back: nothing when none of its boards passed.
    static std::optional<GeneratedLevel> Generate(std::int64_t day);
    /// The day's level, named "Daily " and the day, with its proof; nothing when neither it nor any of the
    /// FallbackDays before it generate.
    static std::optional<GeneratedLevel> ForDay(std::int64_t day);

    /// Has the next level scene play the day's puzzle; the choice is the running engine's.
    static void ChooseNextScene(std::int64_t day);
    /// The day chosen for the opening level scene, once.
    static std::optional<std::int64_t> TakeChosen();

    /// Marks the day completed and counts it in the streak: one more after the day before, else one.
    static void Complete(std::int64_t day);
    /// The streak as it stands on the day: nothing once a day has been missed.
    static int Streak(std::int64_t today);
};

}  // namespace wr

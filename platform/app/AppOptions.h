#pragma once
// The game's command line. Unknown options and malformed values are errors (exit status 2).
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/Math.h"

namespace wr {

/// The clock --frame-stats times frames by: the wall clock, or the main thread's CPU clock, which a busy
/// machine's scheduler does not stretch.
enum class FrameClock { Wall, Cpu };

struct AppOptions {
    bool headless = false;
    std::optional<int> width, height;  // --size WxH; defaults depend on the mode
    std::optional<Rect> safeArea;      // --safe-area x,y,w,h
    std::optional<std::string> prefsPath;
    std::optional<std::string> contentDir;
    std::optional<std::uint64_t> seed;
    int fps = 60;
    std::optional<float> seconds;  // stop after this much unscaled time (the fixed clock's, headless)
    std::optional<std::string> screenshotPath;
    float screenshotAt = 0;
    std::optional<std::string> levelPath;
    std::optional<int> dailyDay;  // --daily DAY: days since 1970-01-01 (UTC)
    std::optional<std::string> inputPath;
    bool trace = false;
    std::optional<FrameClock> frameStats;  // headless: a FrameStats line closes the trace

    double FrameSeconds() const { return 1.0 / fps; }
};

/// Parses argv[1..]; returns the options or a message naming the offending argument.
std::variant<AppOptions, std::string> ParseAppOptions(const std::vector<std::string>& args);

/// The text --help prints.
std::string AppUsage();

}  // namespace wr

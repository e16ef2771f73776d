/*
 * Turns the command line into an AppOptions value, or into one message saying which argument was
 * refused and why. A single pass walks the arguments from left to right, and an option that takes
 * a value also consumes the argument after it. Text becomes numbers through helpers that accept a
 * value only if the whole text parses, and the range checks sit beside each option. The first bad
 * argument ends the parse, so a caller gets complete options or none. Nothing is opened or applied
 * here: paths are stored as given.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <type_traits>

#include "core/NumberText.h"

namespace wr {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    // The branch is picked at compile time, so one call form serves int, std::uint64_t and float
    // fields alike.
    if constexpr (std::is_floating_point_v<T>) {
        auto number = NumberText::ParseFloat(text);
        if (number)
            out = *number;
        return number.has_value();
    } else {
        const char* end = text.data() + text.size();
        auto [ptr, error] = std::from_chars(text.data(), end, out);
        // from_chars stops at the first character it cannot use, so the end check is what refuses
        // "12x". In that case out already holds 12, so callers must go by the result alone.
        // Leading spaces and a plus sign are refused too, as is a number too large for T.
        return error == std::errc() && ptr == end;
    }
}

// Appends to out and leaves the parts read so far there on failure. Empty text has no parts and
// succeeds, so the caller must check the count.
bool ParseFloats(const std::string& text, char separator, std::vector<float>& out) {
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator)) {
        float value;
        if (!ParseNumber(part, value) || !std::isfinite(value))
            return false;
        out.push_back(value);
    }
    return true;
}

}  // namespace

// The ranges and defaults below are plain text, separate from the checks in ParseAppOptions, so a
// changed limit has to be changed in both.
std::string AppUsage() {
    return "usage: wriggle [options]\n"
           "  --headless            run without a window on the fixed clock\n"
           "  --size WxH            screen size in pixels (window 540x960, otherwise 1080x1920)\n"
           "  --safe-area x,y,w,h   override the device safe area (pixels, origin bottom-left)\n"
           "  --prefs FILE          preference file (default in a window: "
           "$XDG_DATA_HOME/WriggleRoom/prefs.json,\n"
           "                        else ~/.local/share/WriggleRoom/prefs.json; headless and screenshot: in "
           "memory)\n"
           "  --content DIR         content folder (default: next to the executable)\n"
           "  --seed N              seed the random numbers\n"
           "  --fps N               fixed frame rate for headless runs and screenshots, 10 to 1000 (default "
           "60)\n"
           "  --seconds T           stop after T seconds (at most 600): in a window of the wall clock; "
           "headless of\n"
           "                        the fixed clock, frames / fps with pauses, however fast they run\n"
           "  --screenshot FILE     render offscreen and write the frame shown at --at T as PNG\n"
           "  --at T                time of the screenshot in seconds (default 0)\n"
           "  --level FILE          play this level record (without it the game opens in the menu)\n"
           "  --daily DAY           play the daily puzzle of the day (days since 1970-01-01, UTC)\n"
           "  --input FILE          a script of pointer actions\n"
           "  --trace               print the event trace on standard output\n"
           "  --frame-stats [cpu]   with --headless --trace: end with the frames' CPU cost and draw calls;\n"
           "                        cpu times frames by the main thread's CPU clock instead of the wall "
           "clock\n";
}

// A repeated option overwrites its earlier value, so the last one wins.
std::variant<AppOptions, std::string> ParseAppOptions(const std::vector<std::string>& args) {
    AppOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i onto the value so that the loop does not read it as an option. Whatever comes
        // next is taken, even text starting with "--". It answers false only at the end of the
        // list.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        std::string v;
        // arg still refers to the option after i has moved on, so the message names the option
        // first and then the value, if one was read.
        auto bad = [&](const std::string& why) {
            return "bad argument " + arg + (v.empty() ? "" : " " + v) + ": " + why;
        };

        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--trace") {
            options.trace = true;
        } else if (arg == "--frame-stats") {
            // The clock name is optional, so the next argument is only peeked at and is skipped
            // only when it is exactly "cpu"; anything else is left for the next turn of the loop.
            const bool cpu = i + 1 < args.size() && args[i + 1] == "cpu";
            i += cpu ? 1 : 0;
            options.frameStats = cpu ? FrameClock::Cpu : FrameClock::Wall;
        } else if (arg == "--size") {
            if (!value(v))
                return bad("needs WxH");
            auto x = v.find('x');
            int w = 0, h = 0;
            // For "1080x1920" the x is at index 4, giving 1080 and 1920. A second x fails, because
            // the height must parse to its end.
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) ||
                !ParseNumber(v.substr(x + 1), h) || w < 1 || h < 1 || w > 16384 || h > 16384)
                return bad("expected WxH with sides from 1 to 16384");
            options.width = w;
            options.height = h;
        } else if (arg == "--safe-area") {
            std::vector<float> r;
            // x and y may be negative, and a width or height of zero is accepted.
            if (!value(v) || !ParseFloats(v, ',', r) || r.size() != 4 || r[2] < 0 || r[3] < 0)
                return bad("expected x,y,w,h");
            options.safeArea = Rect{r[0], r[1], r[2], r[3]};
        } else if (arg == "--prefs") {
            if (!value(v) || v.empty())
                return bad("needs a file");
            options.prefsPath = v;
        } else if (arg == "--content") {
            if (!value(v) || v.empty())
                return bad("needs a folder");
            options.contentDir = v;
        } else if (arg == "--seed") {
            std::uint64_t seed;
            // The unsigned type makes from_chars refuse a minus sign, so no separate range check
            // is needed.
            if (!value(v) || !ParseNumber(v, seed))
                return bad("expected a whole number from 0");
            options.seed = seed;
        } else if (arg == "--fps") {
            // Below 10 a frame would outlast the engine's longest step.
            if (!value(v) || !ParseNumber(v, options.fps) || options.fps < 10 || options.fps > 1000)
                return bad("expected a rate from 10 to 1000");
        } else if (arg == "--seconds") {
            float seconds;
            // Written as a negated range so that a NaN, which fails every comparison, would be
            // refused as well.
            if (!value(v) || !ParseNumber(v, seconds) || !(seconds > 0 && seconds <= 600))
                return bad("expected seconds above 0 and at most 600");
            options.seconds = seconds;
        } else if (arg == "--screenshot") {
            if (!value(v) || v.empty())
                return bad("needs a file");
            options.screenshotPath = v;
        } else if (arg == "--at") {
            if (!value(v) || !ParseNumber(v, options.screenshotAt) ||
                !(options.screenshotAt >= 0 && options.screenshotAt <= 600))
                return bad("expected seconds from 0 to 600");
        } else if (arg == "--level") {
            if (!value(v) || v.empty())
                return bad("needs a file");
            options.levelPath = v;
        } else if (arg == "--daily") {
            int day;
            if (!value(v) || !ParseNumber(v, day) || day < 0)
                return bad("expected a day number from 0 (days since 1970-01-01)");
            options.dailyDay = day;
        } else if (arg == "--input") {
            if (!value(v) || v.empty())
                return bad("needs a file");
            options.inputPath = v;
        } else {
            return "unknown argument " + arg;
        }
    }
    // Checked after the loop so that the two options clash in either order.
    if (options.headless && options.screenshotPath)
        return "bad argument --screenshot: a screenshot is rendered offscreen, not with --headless";
    return options;
}

}  // namespace wr

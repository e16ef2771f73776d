#include "RandomPlay.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>
#include <sstream>
#include <string_view>

namespace wr {
namespace {

// Every button of the menus, the HUD and the panels; the booster, play and resume buttons more often, so
// that runs use boosters and find their way back from the menu and the pause page.
constexpr std::array<std::string_view, 23> Buttons = {
    "PauseButton",     "ResumeButton",    "ResumeButton",        "ResumeButton",      "PauseRetryButton",
    "PauseHomeButton", "HammerButton",    "HammerButton",        "RemoveArrowButton", "RemoveArrowButton",
    "FreezeButton",    "FreezeButton",    "CompleteRetryButton", "NextLevelButton",   "CompleteHomeButton",
    "FailRetryButton", "FailHomeButton",  "PlayButton",          "PlayButton",        "SettingsButton",
    "SoundButton",     "VibrationButton", "CloseSettingsButton"};
// A run that starts in the main menu is in its level this long after pressing Play.
constexpr double PlaySeconds = 1.5;
constexpr std::array<int, 4> FrameRates = {30, 60, 60, 90};
constexpr int ScreenWidth = 1080, ScreenHeight = 1920;  // the headless screen

class Writer {
public:
    Writer(const LevelData& played, std::uint64_t seed) : level(played), random(seed) {}

    double Uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    }
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    std::size_t Pick(std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    }
    bool Chance(double p) { return Uniform(0, 1) < p; }

    void Line(double time, const std::string& action) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%.3f ", time);
        out << stamp << action << '\n';
    }
    std::string At(int x, int y) { return "cell " + std::to_string(x) + " " + std::to_string(y); }
    // Any cell of the board or of the ring just outside it.
    std::string AnyCell() { return At(Between(-1, level.width), Between(-1, level.height)); }

    // One action of a chaotic run starting at time; returns when the next may start.
    double Chaos(double time) {
        const double roll = Uniform(0, 1);
        const BlockDef* block = level.blocks.empty() ? nullptr : &level.blocks[Pick(level.blocks.size())];
        if (roll < 0.5) {
            // Mostly a block where the record put it (it may have moved since), else any cell.
            Cell grab{Between(-1, level.width), Between(-1, level.height)};
            if (block && !block->cells.empty() && Chance(0.7))
                grab = block->cells[Pick(block->cells.size())];
            Line(time, "down " + At(grab.x, grab.y));
            int x = grab.x, y = grab.y;
            for (int moves = Between(1, 4); moves > 0; --moves) {
                time += Uniform(0.02, 0.25);
                (Chance(0.5) ? x : y) += Between(-3, 3);
                x = std::clamp(x, -2, level.width + 1);
                y = std::clamp(y, -2, level.height + 1);
                Line(time, "move " + At(x, y));
            }
            Line(time += Uniform(0.02, 0.2), "up");
        } else if (roll < 0.62) {
            Line(time, "tap " + AnyCell());
        } else if (roll < 0.72) {
            Line(time, "press " + std::string(Buttons[Pick(Buttons.size())]));
        } else if (roll < 0.8) {
            Line(time, "tap screen " + std::to_string(Between(0, ScreenWidth - 1)) + " " +
                           std::to_string(Between(0, ScreenHeight - 1)));
        } else if (roll < 0.82) {
            Line(time, Chance(0.5) ? "key Escape" : "key Back");
        } else if (roll < 0.835) {
            Line(time, "background");
            Line(time += Uniform(0.1, 2), "foreground");
        } else {
            time += Uniform(0.5, 3);  // the player watches
        }
        return time + Uniform(0.05, 0.8);
    }

    // The solution's lines at a stretched pace, with a tap on a cell in some gaps between drags.
    double Guided(const std::vector<std::string>& solution, double start) {
        const double stretch = Uniform(1, 1.6);
        double last = start;
        bool held = false;
        for (const std::string& line : solution) {
            std::istringstream words(line);
            double time = 0;
            if (line.empty() || line[0] == '#' || !(words >> time))
                continue;
            std::string action;
            std::getline(words >> std::ws, action);
            time = start + time * stretch;
            if (!held && time - last > 0.3 && Chance(0.5))
                Line((last + time) / 2, "tap " + AnyCell());
            held = action.starts_with("down") || (held && !action.starts_with("up"));
            Line(time, action);
            last = time;
        }
        return last;
    }

    std::ostringstream out;

private:
    const LevelData& level;
    std::mt19937_64 random;
};

}  // namespace

PlayPlan RandomPlay::Make(const LevelData& level, const std::vector<std::string>& solution,
                          std::uint64_t seed, bool fromMenu) {
    Writer writer(level, seed);
    PlayPlan plan;
    plan.fps = FrameRates[writer.Pick(FrameRates.size())];
    plan.guided = !solution.empty() && writer.Chance(0.25);
    double start = 0;
    if (fromMenu) {
        writer.Line(0.5, "press PlayButton");
        start = PlaySeconds;
    }
    // Long enough for the clock to run out, pauses and all, so that failures come up too; a level without
    // a clock plays for a fixed while.
    const double clock = start + (level.timeLimit > 0 ? std::min<double>(level.timeLimit, 90) + 8 : 30);
    if (plan.guided) {
        plan.seconds = std::max(clock, writer.Guided(solution, start) + 5);
    } else {
        plan.seconds = clock;
        for (double time = start + writer.Uniform(0, 1); time < plan.seconds;)
            time = writer.Chaos(time);
    }
    plan.script = writer.out.str();
    return plan;
}

}  // namespace wr

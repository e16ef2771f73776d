// The soak: the levels played to completion by their solutions, seeded random runs over the shipped
// levels and the hand-made records of tests/soak/Levels with every rule of TraceCheck, and scene reloads
// in this one process with the resident memory sampled at every load. Sizes come from SoakSettings.
#include <gtest/gtest.h>
#include <unistd.h>

#ifndef WRIGGLE_SOAK_SANITIZED
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <streambuf>

#include "LevelFiles.h"
#include "RandomPlay.h"
#include "SoakSettings.h"
#include "TraceCheck.h"
#include "support/HeadlessRun.h"

#ifdef WRIGGLE_SOAK_SANITIZED
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace wr {
namespace {

const std::filesystem::path Source = WRIGGLE_SOURCE_DIR;
// Hand-made records play as this level, where every booster is unlocked.
constexpr int HandMadeLevelNumber = 20;
constexpr double MiB = 1024.0 * 1024.0;

struct SoakLevel {
    std::filesystem::path file;
    LevelData data;
    std::vector<std::string> solution;  // the lines of its proof's script; none without a proof
    bool shipped = true;
};

// The script of the proof beside the level (the hand-made records' proofs were solved as level 20).
std::vector<std::string> ProofScript(const std::filesystem::path& file) {
    auto proof = LevelFiles::ReadProof(file);
    if (!proof || !proof->is_object() || !(*proof)["script"].is_array())
        return {};
    std::vector<std::string> lines;
    for (const auto& line : (*proof)["script"])
        lines.push_back(line.is_string() ? line.get<std::string>() : "");
    return lines;
}

// The shipped levels in play order, then the hand-made records.
const std::vector<SoakLevel>& AllLevels() {
    static const std::vector<SoakLevel> levels = [] {
        std::vector<SoakLevel> all;
        auto add = [&](const std::filesystem::path& file, bool shipped) {
            auto data = LevelData::FromJson(LevelFiles::Read(file).value_or(""), file.string());
            if (!data) {
                ADD_FAILURE() << file << " does not load";
                return;
            }
            all.push_back({file, *data, ProofScript(file), shipped});
        };
        for (const auto& file : LevelFiles::Levels(Source / "content" / "Levels"))
            add(file, true);
        for (const auto& file : LevelFiles::Levels(Source / "tests" / "soak" / "Levels"))
            add(file, false);
        return all;
    }();
    return levels;
}

// The levels of the slice: spread evenly over the list, every one when the setting is 0.
std::vector<const SoakLevel*> ChosenLevels() {
    const auto& all = AllLevels();
    const auto wanted = static_cast<std::size_t>(SoakSettings::Current().solutionLevels);
    std::vector<const SoakLevel*> chosen;
    const std::size_t count = wanted == 0 ? all.size() : std::min(wanted, all.size());
    for (std::size_t i = 0; i < count; ++i)
        chosen.push_back(&all[i * all.size() / count]);
    return chosen;
}

// A run of the level; a hand-made record plays with every booster unlocked.
HeadlessRun& Prepared(HeadlessRun& run, const SoakLevel& level) {
    return level.shipped ? run : run.Prefs(WritePrefs(run.Folder(), HandMadeLevelNumber));
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A warning without the script line it names, so that warnings of one kind count together.
std::string Kind(const std::string& warning) {
    const std::size_t colon = warning.find(": ");
    return warning.starts_with("Input script line") && colon != std::string::npos ? warning.substr(colon + 2)
                                                                                  : warning;
}

// One seed a run, far apart for neighbouring runs (splitmix64).
std::uint64_t RunSeed(std::uint64_t seed, int run) {
    std::uint64_t z = seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(run) + 1;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

TEST(Soak, LevelsCompleteByTheirSolutions) {
    const auto start = std::chrono::steady_clock::now();
    std::size_t checks = 0, played = 0;
    std::map<int, int> stars;
    for (const SoakLevel* level : ChosenLevels()) {
        SCOPED_TRACE(level->file.string());
        if (level->solution.empty()) {
            ADD_FAILURE() << "no proof beside the level";
            continue;
        }
        SoakSettings::SetRunUnderWay("the solution of " + level->file.string());
        HeadlessRun run(level->file.string());
        Trace trace = Prepared(run, *level).Seed(1).Script(Joined(level->solution)).Run();
        TraceVerdict verdict = TraceCheck::Check(trace.events, trace.status, 0, 0);
        for (const std::string& problem : verdict.problems)
            ADD_FAILURE() << problem;
        checks += verdict.checks;
        ASSERT_EQ(trace.Count("LevelCompleted"), 1u) << "the solution does not complete the level";
        ++stars[trace.First("LevelCompleted")["stars"].get<int>()];
        ++played;
    }
    std::printf("solutions: %zu levels completed, stars 3/2/1: %d/%d/%d, %zu rule checks, %.1f s\n", played,
                stars[3], stars[2], stars[1], checks, SecondsSince(start));
}

TEST(Soak, RandomRunsKeepTheRules) {
    const SoakSettings& settings = SoakSettings::Current();
    const auto& levels = AllLevels();
    ASSERT_FALSE(levels.empty());
    const auto start = std::chrono::steady_clock::now();
    std::size_t played = 0, checks = 0, lines = 0, guided = 0, menuRuns = 0, failures = 0;
    double playedSeconds = 0;
    std::map<std::string, int> results, warnings;
    std::map<int, int> stars;
    const int first = settings.only.value_or(0), end = settings.only ? first + 1 : settings.runs;
    for (int index = first; index < end; ++index) {
        if (!settings.only && index % settings.shards != settings.shard)
            continue;
        const std::uint64_t seed = RunSeed(settings.seed, index);
        const SoakLevel& level = levels[static_cast<std::size_t>(index) % levels.size()];
        // Some runs of shipped levels start in the menu and play the saved level, as a player does.
        const bool fromMenu = level.shipped && seed % 8 == 0;
        const PlayPlan plan = RandomPlay::Make(level.data, level.solution, seed, fromMenu);
        const std::string run = "random run " + std::to_string(index) + " (" +
                                level.file.filename().string() + ", " + std::to_string(plan.fps) + " fps" +
                                (fromMenu ? ", from the menu" : "") + "); replay: wriggle-soak --seed " +
                                std::to_string(settings.seed) + " --only " + std::to_string(index);
        SoakSettings::SetRunUnderWay(run);
        if (settings.only)
            std::printf("%s\n--- script ---\n%s", run.c_str(), plan.script.c_str());
        std::optional<HeadlessRun> runner;
        if (fromMenu)
            runner.emplace().Prefs(WritePrefs(runner->Folder(), LevelFiles::LevelNumber(level.file)));
        else
            Prepared(runner.emplace(level.file.string()), level);
        Trace trace = runner->Seed(static_cast<int>(seed & 0x7fffffff))
                          .Fps(plan.fps)
                          .Seconds(static_cast<float>(plan.seconds))
                          .Script(plan.script)
                          .Run();
        if (settings.only)
            for (const auto& line : trace.events)
                std::printf("%s\n", line.dump().c_str());
        TraceVerdict verdict = TraceCheck::Check(trace.events, trace.status, plan.seconds, 1.0 / plan.fps);
        ++played;
        checks += verdict.checks;
        lines += trace.events.size();
        guided += plan.guided;
        menuRuns += fromMenu;
        playedSeconds += plan.seconds;
        ++results[trace.events.empty() ? "none" : trace.events.back().value("result", "none")];
        for (const auto& completed : trace.Named("LevelCompleted"))
            ++stars[completed.value("stars", 0)];
        for (const auto& warning : trace.Named("Warning"))
            ++warnings[Kind(warning["message"].get<std::string>())];
        if (!verdict.problems.empty()) {
            ++failures;
            std::string report = run;
            for (std::size_t i = 0; i < std::min<std::size_t>(verdict.problems.size(), 5); ++i)
                report += "\n  " + verdict.problems[i];
            ADD_FAILURE() << report;
        }
    }
    std::printf(
        "random runs: %zu (%zu guided, %zu from the menu), ended completed %d, failed %d, out of time "
        "%d; levels won with 3/2/1 stars: %d/%d/%d; %zu rule checks over %zu trace lines; %zu runs "
        "broke a rule; %.0f s of play in %.1f s\n",
        played, guided, menuRuns, results["completed"], results["failed"], results["none"], stars[3],
        stars[2], stars[1], checks, lines, failures, playedSeconds, SecondsSince(start));
    for (const auto& [message, count] : warnings)
        std::printf("  warning x%d: %s\n", count, message.c_str());
}

// Hands every line written to the stream to a listener, keeping none: a long trace costs no memory.
class LineListener : public std::streambuf {
public:
    explicit LineListener(std::function<void(const std::string&)> onLine) : listener(std::move(onLine)) {}

protected:
    int overflow(int c) override {
        if (c == '\n') {
            listener(line);
            line.clear();
        } else if (c != traits_type::eof()) {
            line.push_back(static_cast<char>(c));
        }
        return c;
    }

private:
    std::function<void(const std::string&)> listener;
    std::string line;
};

// The resident size holds what the allocator keeps back for reuse as well as what the game holds; the heap
// is only the latter: the bytes handed out and not yet freed (AddressSanitizer's quarantine not counted).
struct Memory {
    double resident = 0;
    double heap = 0;
};

Memory MemoryNow() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
#ifdef WRIGGLE_SOAK_SANITIZED
    const std::size_t heap = __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    const std::size_t heap = info.uordblks + info.hblkhd;
#endif
    return {static_cast<double>(resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE))),
            static_cast<double>(heap)};
}

// Reloads of the level scene through its buttons: retry from the pause page, or home and play again
// (two loads). The script and the real time it needs.
std::pair<std::string, double> ReloadScript(int loads) {
    std::ostringstream out;
    double time = 1;
    for (int cycle = 0; loads > 0; ++cycle) {
        out << time << " press PauseButton\n";
        if (cycle % 3 == 2 && loads >= 2) {
            out << time + 0.4 << " press PauseHomeButton\n" << time + 1.6 << " press PlayButton\n";
            loads -= 2;
            time += 3.2;
        } else {
            out << time + 0.4 << " press PauseRetryButton\n";
            loads -= 1;
            time += 1.6;
        }
    }
    return {out.str(), time + 0.5};
}

// Plays the level with that many reloads, sampling the memory at every scene load after the first.
void Reload(const SoakLevel& level, int loads, std::vector<Memory>& samples) {
    int loaded = 0, warned = 0;
    LineListener listener([&](const std::string& line) {
        if (line.find("\"event\":\"SceneLoaded\"") != std::string::npos && loaded++ > 0)
            samples.push_back(MemoryNow());
        // The vibrator's warning is expected once a run: this build has no Android runtime.
        warned += line.find("\"event\":\"Warning\"") != std::string::npos &&
                  line.find("vibrator") == std::string::npos;
    });
    std::ostream out(&listener);
    auto [script, seconds] = ReloadScript(loads);
    HeadlessRun run(level.file.string());
    const int status =
        Prepared(run, level).Seed(1).Seconds(static_cast<float>(seconds)).Script(script).RunInto(out);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(loaded - 1, loads) << level.file << ": not every reload happened";
    EXPECT_EQ(warned, 0) << level.file << ": warnings while reloading";
}

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                     values.end());
    return values[values.size() / 2];
}

// From the median of the first tenth of the samples to that of the last tenth, in MiB.
double Growth(const std::vector<Memory>& samples, double Memory::*measure) {
    const std::size_t tenth = std::max<std::size_t>(samples.size() / 10, 1);
    std::vector<double> first, last;
    for (std::size_t i = 0; i < tenth; ++i) {
        first.push_back(samples[i].*measure);
        last.push_back(samples[samples.size() - tenth + i].*measure);
    }
    return (Median(last) - Median(first)) / MiB;
}

TEST(Soak, SceneReloadsKeepMemoryFlat) {
#ifdef WRIGGLE_SOAK_SANITIZED
    // AddressSanitizer holds freed memory back in its quarantine, which would read as resident growth.
    const char* options = std::getenv("ASAN_OPTIONS");
    if (!options || std::string_view(options).find("quarantine_size_mb=0") == std::string_view::npos)
        GTEST_SKIP() << "resident memory is measured with ASAN_OPTIONS=quarantine_size_mb=0";
#endif
    // Runs of ten reloads, each a fresh engine, round the levels; then one engine reloaded for as long as
    // its clock allows (576 s), as the windowed game keeps one engine for a whole session.
    constexpr int LoadsPerRun = 10, LongRunLoads = 360;
    const int reloads = SoakSettings::Current().reloads;
    const auto levels = ChosenLevels();
    const auto start = std::chrono::steady_clock::now();
    // The first visit of each level paints its pictures into the caches kept for the whole process.
    std::vector<Memory> warmUp;
    for (const SoakLevel* level : levels)
        Reload(*level, 2, warmUp);
    // Room for every sample up front, so that the lists themselves do not read as growth.
    std::vector<Memory> samples, betweenRuns, longRun;
    samples.reserve(static_cast<std::size_t>(reloads));
    betweenRuns.reserve(static_cast<std::size_t>(reloads / LoadsPerRun + 2));
    longRun.reserve(LongRunLoads);
    betweenRuns.push_back(MemoryNow());
    int done = 0;
    for (std::size_t run = 0; done < reloads; ++run) {
        const int loads = std::min(LoadsPerRun, reloads - done);
        SoakSettings::SetRunUnderWay("reloads of " + levels[run % levels.size()]->file.string());
        Reload(*levels[run % levels.size()], loads, samples);
        betweenRuns.push_back(MemoryNow());  // the run's engine is gone: what is left the process keeps
        done += loads;
    }
    SoakSettings::SetRunUnderWay("reloads of " + levels.front()->file.string() + " in one engine");
    Reload(*levels.front(), LongRunLoads, longRun);
    ASSERT_GE(samples.size(), 10u);
    ASSERT_EQ(longRun.size(), static_cast<std::size_t>(LongRunLoads));

    auto maxOf = [](const std::vector<Memory>& list, double Memory::*measure) {
        return std::ranges::max(list, {}, measure).*measure / MiB;
    };
    const double kept = Growth(betweenRuns, &Memory::heap), engine = Growth(longRun, &Memory::heap),
                 resident = Growth(samples, &Memory::resident);
    std::printf(
        "reloads: %zu over %zu levels in one process and %d in one engine, %.1f s; heap MiB: start %.2f, end "
        "%.2f, max %.2f; heap growth KiB kept across engines %.1f, in the one engine %.1f; resident MiB: "
        "after warm-up %.1f, start %.1f, end %.1f, max %.1f, growth of the median from the first to the "
        "last tenth %.2f\n",
        samples.size(), levels.size(), LongRunLoads, SecondsSince(start), samples.front().heap / MiB,
        samples.back().heap / MiB, maxOf(samples, &Memory::heap), kept * 1024, engine * 1024,
        betweenRuns.front().resident / MiB, samples.front().resident / MiB, samples.back().resident / MiB,
        maxOf(samples, &Memory::resident), resident);
    // The heap is exact here (seeded runs, the same script): between runs nothing of an engine is left, so
    // a process-wide cache or leak of 1 KiB a run fails; in the one engine the bounded list of sounds
    // played fills by some 47 KiB, and the homes of gone rects, kept until they were forgotten, made 94.
    EXPECT_LT(kept * 1024, 64.0) << "memory kept across engines grows with reloads";
    EXPECT_LT(engine * 1024, 64.0) << "one engine's memory grows with its reloads";
    // Resident growth beyond what the allocator keeps back (a few MiB under AddressSanitizer).
    EXPECT_LT(resident, 16.0) << "resident memory grows with reloads";
}

}  // namespace
}  // namespace wr

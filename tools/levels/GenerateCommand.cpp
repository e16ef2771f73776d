/*
 * Turns the command's words into GenerateOptions, then asks LevelGenerator for boards one at a
 * time and writes each to the output folder as JSON. The words are checked in full before the
 * folder is created or the clock starts. Kept boards are listed on stdout, while progress and the
 * closing summary go to stderr, so the list can be piped. Too few boards gives status 1; a usage
 * error or a failed write gives 2.
 */
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "Commands.h"
#include "LevelGenerator.h"
#include "storage/Files.h"

namespace wr {

namespace {
constexpr std::chrono::seconds ProgressEvery{5};

// The whole text has to be the number: "12x" is refused because parsing stops before its end. out
// may already be changed when this returns false, so callers must not go on with it.
bool Number(std::string_view text, int& out, int min, int max) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out >= min && out <= max;
}

/// "A" and "B" of "AxB" or "A..B".
bool Pair(std::string_view text, std::string_view separator, int& a, int& b, int min, int max) {
    // Splits at the first separator, so "8x10" gives 8 and 10. Both share one range, and their
    // order is left to the caller, as --par does.
    std::size_t at = text.find(separator);
    return at != std::string_view::npos && Number(text.substr(0, at), a, min, max) &&
           Number(text.substr(at + separator.size()), b, min, max);
}

// A name's index in BlockKindNames becomes the enum value, so that table must keep the enum's
// order. The list is cleared first, so a repeated --kinds replaces the earlier one. Empty text is
// refused.
bool Kinds(std::string_view text, std::vector<BlockKind>& kinds) {
    kinds.clear();
    while (!text.empty()) {
        std::size_t comma = text.find(',');
        std::string_view name = text.substr(0, comma);
        auto found = std::ranges::find(BlockKindNames, name);
        if (found == BlockKindNames.end())
            return false;
        kinds.push_back(static_cast<BlockKind>(found - BlockKindNames.begin()));
        text = comma == std::string_view::npos ? "" : text.substr(comma + 1);
    }
    return !kinds.empty();
}
}  // namespace

int GenerateCommand(const Words& words) {
    const Command& self = CommandNamed("generate");
    GenerateOptions options;
    int count = 1;
    int seed = 1;
    int limit = static_cast<int>(options.stateLimit);
    int seconds = 60;
    bool sized = false, snaked = false, blocked = false;
    std::optional<std::filesystem::path> out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // An option at the very end gets an empty value, which Number, Pair and Kinds all refuse,
        // so it is reported as a bad value.
        std::string value = i + 1 < words.size() ? words[i + 1] : "";
        bool ok = true;
        if (word == "--size")
            ok = sized = Pair(value, "x", options.width, options.height, 2, LevelData::MaxSize);
        else if (word == "--snakes")
            ok = snaked = Number(value, options.snakes, 1, static_cast<int>(LevelModel::MaxSnakes));
        else if (word == "--blocks")
            ok = blocked = Number(value, options.blocks, 0, static_cast<int>(LevelModel::MaxBlocks));
        else if (word == "--kinds")
            ok = Kinds(value, options.kinds);
        else if (word == "--par")
            ok = Pair(value, "..", options.parMin, options.parMax, 0, 1000) &&
                 options.parMin <= options.parMax;
        else if (word == "--seed")
            ok = Number(value, seed, 0, 2'000'000'000);
        else if (word == "--count")
            ok = Number(value, count, 1, 10000);
        else if (word == "--limit")
            ok = Number(value, limit, 1, 5'000'000);
        else if (word == "--seconds")
            ok = Number(value, seconds, 1, 86'400);
        else if (word == "--links" || word == "--keys") {
            (word == "--links" ? options.links : options.keys) = true;
            // These flags take no value, so they must skip the extra step at the end of the loop.
            continue;
        } else if (!word.starts_with("--") && !out) {
            // Only the first plain word is the folder; a second one is reported as unexpected.
            out = word;
            continue;
        } else {
            return UsageError(self, "unexpected \"" + word + "\"");
        }
        if (!ok)
            return UsageError(self, "bad value \"" + value + "\" for " + word);
        ++i;
    }
    if (!sized || !snaked || !blocked || !out)
        return UsageError(self, "--size, --snakes, --blocks and OUT_DIR are needed");
    // Done after the loop so that it holds whichever of --keys and --kinds comes first.
    if (options.keys && std::ranges::find(options.kinds, BlockKind::Chained) == options.kinds.end())
        options.kinds.push_back(BlockKind::Chained);
    options.seed = static_cast<std::uint64_t>(seed);
    options.stateLimit = static_cast<std::size_t>(limit);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point started = Clock::now();
    options.deadline = started + std::chrono::seconds(seconds);
    std::error_code error;
    std::filesystem::create_directories(*out, error);
    LevelGenerator generator(options);
    int made = 0;
    auto note = [&](const char* after) {
        auto spent = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - started).count();
        std::fprintf(stderr, "%d of %d boards kept, %zu tried, %lld s%s\n", made, count, generator.Tried(),
                     static_cast<long long>(spent), after);
    };
    Clock::time_point noted = started;
    // Passed to Next as its callback; however often it is called, it prints at most once every
    // five seconds.
    auto progress = [&] {
        if (Clock::now() - noted < ProgressEvery)
            return;
        noted = Clock::now();
        note("");
    };
    for (; made < count; ++made) {
        auto board = generator.Next(20000, progress);
        if (!board)
            break;
        char name[64];
        // Seed 7 names its first board gen-7-001. With the seed in the name, runs with different
        // seeds can share a folder, while the same seed writes over its own files.
        std::snprintf(name, sizeof name, "gen-%d-%03d", seed, made + 1);
        board->level.name = name;
        if (!WriteFileAtomically(*out / (std::string(name) + ".json"), board->level.ToJson()))
            return 2;
        std::printf("%s par %d states %zu\n", name, board->result.par, board->result.states);
    }
    // The time limit is named only when boards are lacking and the deadline has passed.
    note(made < count && Clock::now() >= options.deadline ? ": the time limit (--seconds) is up" : "");
    return made == count ? 0 : 1;
}

}  // namespace wr

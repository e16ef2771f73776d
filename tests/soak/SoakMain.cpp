// The soak: wriggle-soak [--levels N|all] [--runs N] [--reloads N] [--seed S] [--shard I/N] [--only RUN]
// [gtest flags].
// Without options it runs the short slice of the test command.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "SoakSettings.h"
#include "core/Log.h"

#ifdef WRIGGLE_SOAK_SANITIZED
#include <sanitizer/common_interface_defs.h>

extern "C" const char* __ubsan_default_options() {
    return "abort_on_error=1:print_stacktrace=1";
}
#endif

namespace wr {
namespace {

char runUnderWay[512] = "";

#ifdef WRIGGLE_SOAK_SANITIZED
// A sanitizer report ends the process: name the run it came from and how to play it again. AddressSanitizer
// calls back; UndefinedBehaviorSanitizer is made to abort.
void PrintRunUnderWay() {
    if (runUnderWay[0])
        std::fprintf(stderr, "\nwriggle-soak: the report above came from %s\n", runUnderWay);
}

void OnAbort(int) {
    const char prefix[] = "\nwriggle-soak: the report above came from ";
    if (runUnderWay[0]) {
        (void)!write(STDERR_FILENO, prefix, sizeof prefix - 1);
        (void)!write(STDERR_FILENO, runUnderWay, std::strlen(runUnderWay));
        (void)!write(STDERR_FILENO, "\n", 1);
    }
    _exit(134);
}
#endif

bool ParseNumber(const char* text, long long& value) {
    char* end = nullptr;
    value = std::strtoll(text, &end, 10);
    return end != text && *end == '\0' && value >= 0;
}

}  // namespace

SoakSettings& SoakSettings::Current() {
    static SoakSettings settings;
    return settings;
}

void SoakSettings::SetRunUnderWay(const std::string& description) {
    std::snprintf(runUnderWay, sizeof runUnderWay, "%s", description.c_str());
}

}  // namespace wr

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    wr::SoakSettings& settings = wr::SoakSettings::Current();
    for (int i = 1; i < argc; i += 2) {  // every option takes a value
        const std::string name = argv[i];
        long long value = 0;
        const bool hasValue = i + 1 < argc;
        int shard = 0, shards = 0;
        if (name == "--levels" && hasValue && std::string(argv[i + 1]) == "all")
            settings.solutionLevels = 0;
        else if (name == "--shard" && hasValue && std::sscanf(argv[i + 1], "%d/%d", &shard, &shards) == 2 &&
                 shard >= 0 && shard < shards) {
            settings.shard = shard;
            settings.shards = shards;
        } else if (!hasValue || !wr::ParseNumber(argv[i + 1], value)) {
            std::fprintf(stderr,
                         "usage: wriggle-soak [--levels N|all] [--runs N] [--reloads N] [--seed S] "
                         "[--shard I/N] [--only RUN]\n");
            return 2;
        } else if (name == "--levels")
            settings.solutionLevels = static_cast<int>(value);
        else if (name == "--runs")
            settings.runs = static_cast<int>(value);
        else if (name == "--reloads")
            settings.reloads = static_cast<int>(value);
        else if (name == "--seed")
            settings.seed = static_cast<std::uint64_t>(value);
        else if (name == "--only")
            settings.only = static_cast<int>(value);
        else {
            std::fprintf(stderr, "wriggle-soak: unknown option %s\n", name.c_str());
            return 2;
        }
    }
    if (settings.only)
        testing::GTEST_FLAG(filter) = "*RandomRuns*";
    // Random input makes the game warn a lot (a cell tapped in the menu, a button not on the screen):
    // warnings land in each run's trace, errors still go to stderr.
    wr::Log::SetSink([](const wr::LogEntry& entry) {
        if (entry.level == wr::LogLevel::Error)
            std::fprintf(stderr, "error: %s\n", entry.message.c_str());
    });
#ifdef WRIGGLE_SOAK_SANITIZED
    __sanitizer_set_death_callback(wr::PrintRunUnderWay);
    std::signal(SIGABRT, wr::OnAbort);
#endif
    const int status = RUN_ALL_TESTS();
    wr::SoakSettings::SetRunUnderWay("");  // a leak report at exit belongs to no one run
    return status;
}

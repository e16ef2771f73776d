#pragma once
// How much the soak does, from its command line: the test command runs a short slice, bin/soak the lot.
#include <cstdint>
#include <optional>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define WRIGGLE_SOAK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WRIGGLE_SOAK_SANITIZED 1
#endif
#endif

namespace wr {

struct SoakSettings {
    int solutionLevels = 3;  // levels played by their solutions, spread over the pack; 0: every level
    int runs = 20;           // seeded random runs
    int reloads = 50;        // scene reloads in this process
    std::uint64_t seed = 1;
    int shard = 0, shards = 1;  // this process plays the random runs whose index % shards == shard
    std::optional<int> only;    // replays this random run alone, printing its script and trace

    static SoakSettings& Current();
    /// What the run under way is, printed when a sanitizer ends the process in the middle of it.
    static void SetRunUnderWay(const std::string& description);
};

}  // namespace wr

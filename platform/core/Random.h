#pragma once
// Uniform random numbers. Each engine has a generator of its own, seeded from the system's entropy (Seed
// makes a run repeatable); with no engine running a process-wide one serves.
#include <cstdint>

namespace wr {

class Random {
public:
    /// Seeds the running engine's generator, or the process-wide one when no engine runs.
    static void Seed(std::uint64_t seed);
    /// Uniform float in [min, max].
    static float Range(float min, float max);
    /// Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [0, 1].
    static float Value();
};

}  // namespace wr

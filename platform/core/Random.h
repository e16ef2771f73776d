#pragma once
// The process-wide random number generator. Unseeded it starts from the system's entropy.
#include <cstdint>

namespace wr {

class Random {
public:
    static void Seed(std::uint64_t seed);
    /// Uniform float in [min, max].
    static float Range(float min, float max);
    /// Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [0, 1].
    static float Value();
};

}  // namespace wr

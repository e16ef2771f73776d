#include "core/Random.h"

#include <random>

namespace wr {
namespace {
std::mt19937_64& Generator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
    Generator().seed(seed);
}

float Random::Range(float min, float max) {
    if (!(max > min))
        return min;
    return std::uniform_real_distribution<float>(min, max)(Generator());
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Generator());
}

float Random::Value() {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(Generator());
}

}  // namespace wr

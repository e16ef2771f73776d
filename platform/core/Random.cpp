/*
 * Sends each draw and each seeding through Current(), so a seed affects only the generator that is
 * current when Seed is called.
 */
#include "core/Random.h"

#include <random>

#include "core/Engine.h"

namespace wr {
namespace {

struct Generator : IService {
    std::mt19937_64 engine{std::random_device{}()};
};

std::mt19937_64& Current() {
    if (Engine::Exists())
        return Engine::Current().Service<Generator>().engine;
    static Generator outsideRuns;  // tests and tools that draw without an engine
    return outsideRuns.engine;
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    Current().seed(seed);
}

float Random::Range(float min, float max) {
    // Negated so that a NaN bound also leaves here.
    if (!(max > min))
        return min;
    return std::uniform_real_distribution<float>(min, max)(Current());
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // The distribution includes both ends, so Range(0, 3) asks for 0 to 2. The guard above keeps
    // the subtraction from overflowing.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Current());
}

float Random::Value() {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(Current());
}

}  // namespace wr

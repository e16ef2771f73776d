// The sound clips synthesised as the game loads them: on a running engine's helpers
// (SoundManager::LoadClips), and every recipe in turn on the calling thread alone, as a build without
// helper threads (the browser's) pays for them.
#include <benchmark/benchmark.h>

#include "SoundManager.h"
#include "SoundRecipes.h"
#include "core/Engine.h"
#include "core/SceneObject.h"

namespace wr {
namespace {

void SynthesiseClipsOnHelpers(benchmark::State& state) {
    Engine engine;
    auto& player = SceneObject::Create("Sound").AddComponent<SoundManager>();
    for (auto _ : state)
        player.LoadClips();
}
BENCHMARK(SynthesiseClipsOnHelpers)->Unit(benchmark::kMillisecond);

void SynthesiseClipsOnOneThread(benchmark::State& state) {
    for (auto _ : state)
        for (const SoundManager::Slot& slot : SoundManager::Slots)
            benchmark::DoNotOptimize(SoundRecipes::Render(slot.name));
}
BENCHMARK(SynthesiseClipsOnOneThread)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wr

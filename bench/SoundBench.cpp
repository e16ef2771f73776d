// The sound clips synthesised: as the game makes them over its first frames, on a running engine's
// helpers (SoundManager::LoadClips and the frames until every slot is filled, 1 ms apart); every recipe in
// turn on the calling thread alone; and each recipe alone, the most a frame pays for one where there are no
// helper threads (the browser).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "SoundManager.h"
#include "SoundRecipes.h"
#include "core/Engine.h"
#include "core/SceneObject.h"

namespace wr {
namespace {

void SynthesiseClipsOnHelpers(benchmark::State& state) {
    Engine engine;
    auto& player = SceneObject::Create("Sound").AddComponent<SoundManager>();
    auto made = [&] {
        return std::all_of(SoundManager::Slots.begin(), SoundManager::Slots.end(),
                           [&](const SoundManager::Slot& slot) { return player.*slot.clip != nullptr; });
    };
    for (auto _ : state) {
        for (const SoundManager::Slot& slot : SoundManager::Slots)
            player.*slot.clip = nullptr;
        player.LoadClips();
        while (!made()) {  // frames 1 ms apart: the calling thread's CPU is what the frames pay
            engine.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}
BENCHMARK(SynthesiseClipsOnHelpers)->Unit(benchmark::kMillisecond);

void SynthesiseClipsOnOneThread(benchmark::State& state) {
    for (auto _ : state)
        for (const SoundManager::Slot& slot : SoundManager::Slots)
            benchmark::DoNotOptimize(SoundRecipes::Render(slot.name));
}
BENCHMARK(SynthesiseClipsOnOneThread)->Unit(benchmark::kMillisecond);

void SynthesiseClip(benchmark::State& state) {
    const std::string_view name = SoundManager::Slots[static_cast<std::size_t>(state.range(0))].name;
    state.SetLabel(std::string(name));
    for (auto _ : state)
        benchmark::DoNotOptimize(SoundRecipes::Render(name));
}
BENCHMARK(SynthesiseClip)->DenseRange(0, SoundManager::Slots.size() - 1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wr

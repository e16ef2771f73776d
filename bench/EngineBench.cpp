// Costs of the engine's per-frame work at board scale: stepping many components, and the occupancy
// queries that every block step and every snake path test make.
#include <benchmark/benchmark.h>

#include "core/Engine.h"
#include "physics/BoxCollider.h"
#include "physics/PhysicsWorld.h"

namespace wr {
namespace {

class Spinner : public Component {
protected:
    void OnFrame() override { Object().SetLocalRotation(Object().LocalRotation() + 1); }
};

void FrameWithComponents(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < state.range(0); ++i)
        SceneObject::Create("Spinner").AddComponent<Spinner>();
    for (auto _ : state)
        engine.Step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameWithComponents)->Arg(100)->Arg(1000);

// A 10 x 12 board full of one-cell blocks: the overlap square and the head ray of the board's queries.
struct Board {
    Engine engine;
    PhysicsWorld& world = engine.Service<PhysicsWorld>();
    Board() {
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 10; ++x) {
                SceneObject& block = SceneObject::Create("Block");
                block.SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
                block.AddComponent<BoxCollider>().SetSize({0.9f, 0.9f});
            }
        world.SyncTransforms();
    }
};

void OverlapSquare(benchmark::State& state) {
    Board board;
    std::array<Collider*, 16> buffer{};
    for (auto _ : state)
        benchmark::DoNotOptimize(board.world.OverlapBox({4, 5}, {0.8f, 0.8f}, QueryFilter{}, buffer));
}
BENCHMARK(OverlapSquare);

void RayAcrossBoard(benchmark::State& state) {
    Board board;
    std::array<RaycastHit, 16> buffer{};
    for (auto _ : state)
        benchmark::DoNotOptimize(board.world.Raycast({-1, 5}, {1, 0}, 30, QueryFilter{}, buffer));
}
BENCHMARK(RayAcrossBoard);

}  // namespace
}  // namespace wr

// Physics queries on boards of growing size: a snake's head ray across the board and the board's
// free-cell square, among block boxes and snake edges, the way the game's boards fill the world; and
// every snake's path test of one round, by snake count and collider count.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "core/Engine.h"
#include "physics/BoxCollider.h"
#include "physics/EdgeCollider.h"
#include "physics/PhysicsWorld.h"

namespace wr {
namespace {

// A square board with one collider per cell: every third one a two-cell snake edge, the rest boxes.
struct CrowdedBoard {
    Engine engine;
    PhysicsWorld& world = engine.Service<PhysicsWorld>();
    int side;
    explicit CrowdedBoard(int colliders) : side(static_cast<int>(std::ceil(std::sqrt(colliders)))) {
        for (int i = 0; i < colliders; ++i) {
            SceneObject& object = SceneObject::Create("Piece");
            object.SetLocalPosition({static_cast<float>(i % side), static_cast<float>(i / side), 0});
            if (i % 3 == 0)
                object.AddComponent<EdgeCollider>([](EdgeCollider& edge) {
                    std::array<Vector2, 2> points{Vector2{0, 0}, Vector2{0.6f, 0}};
                    edge.SetPoints(points);
                    edge.SetEdgeRadius(0.21f);
                });
            else
                object.AddComponent<BoxCollider>().SetSize({0.9f, 0.9f});
        }
        world.SyncTransforms();
    }
};

void RayAcrossCrowdedBoard(benchmark::State& state) {
    CrowdedBoard board(static_cast<int>(state.range(0)));
    std::array<RaycastHit, 16> buffer{};
    float row = static_cast<float>(board.side / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(board.world.Raycast({-1, row}, {1, 0}, 30, QueryFilter{}, buffer));
}
BENCHMARK(RayAcrossCrowdedBoard)->Arg(100)->Arg(500)->Arg(2000);

void CellSquareOnCrowdedBoard(benchmark::State& state) {
    CrowdedBoard board(static_cast<int>(state.range(0)));
    std::array<Collider*, 16> buffer{};
    float middle = static_cast<float>(board.side / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            board.world.OverlapBox({middle, middle}, {0.8f, 0.8f}, QueryFilter{}, buffer));
}
BENCHMARK(CellSquareOnCrowdedBoard)->Arg(100)->Arg(500)->Arg(2000);

// Each snake's head ray, as long as the game casts it, from heads spread over the board and pointing
// each of the four ways in turn. Items are rays: a flat rate over the columns is linear growth.
void PathTests(benchmark::State& state) {
    CrowdedBoard board(static_cast<int>(state.range(1)));
    const std::array<Vector2, 4> ways = {Vector2{1, 0}, Vector2{0, 1}, Vector2{-1, 0}, Vector2{0, -1}};
    std::vector<std::pair<Vector2, Vector2>> rays;
    for (int i = 0; i < state.range(0); ++i)
        rays.emplace_back(Vector2{static_cast<float>(i * 7 % board.side) + 0.5f,
                                  static_cast<float>(i * 13 % board.side) + 0.5f},
                          ways[static_cast<std::size_t>(i % 4)]);
    std::array<RaycastHit, 16> buffer{};
    const QueryFilter everything{.includeTriggers = true};
    for (auto _ : state)
        for (const auto& [head, way] : rays)
            benchmark::DoNotOptimize(board.world.Raycast(head, way, 30, everything, buffer));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(PathTests)
    ->ArgNames({"snakes", "colliders"})
    ->ArgsProduct({{10, 30, 100, 300}, {100, 500, 2000}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wr

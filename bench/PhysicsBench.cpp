// Physics queries on boards of growing size: a snake's head ray across the board and the board's
// free-cell square, among block boxes and snake edges, the way the game's boards fill the world.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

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

}  // namespace
}  // namespace wr

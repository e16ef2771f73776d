#include "BoardGrid.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "LevelData.h"
#include "TapToMoveManualLine.h"
#include "core/Engine.h"
#include "physics/Collider.h"

namespace wr {

void BoardGrid::Lay(const LevelData& level, Vector3 center) {
    width = level.width;
    height = level.height;
    originWorld = {center.x - static_cast<float>(width - 1) * cellSize / 2,
                   center.y - static_cast<float>(height - 1) * cellSize / 2};
}

Vector3 BoardGrid::CellToWorld(Cell cell) const {
    return {originWorld.x + cellSize * static_cast<float>(cell.x),
            originWorld.y + cellSize * static_cast<float>(cell.y), 0};
}

Cell BoardGrid::WorldToCell(Vector3 world) const {
    // A point far off the board still lands on a cell far outside it, never beyond what an int holds.
    static constexpr float Reach = 1 << 24;  // a whole number far beyond any grid, exact as a float
    auto toCell = [](float cells) {
        // nearbyint rounds exact halves to the even neighbour.
        return static_cast<int>(std::nearbyint(std::isnan(cells) ? Reach : std::clamp(cells, -Reach, Reach)));
    };
    return {toCell((world.x - originWorld.x) / cellSize), toCell((world.y - originWorld.y) / cellSize)};
}

bool BoardGrid::InBounds(Cell cell) const {
    return cell.x >= 0 && cell.y >= 0 && cell.x < width && cell.y < height;
}

bool BoardGrid::IsFree(Cell cell, std::span<const KinematicBody* const> ignore) const {
    if (!InBounds(cell))
        return false;
    // The square is smaller than a neighbour's collider gap, so only what stands on this cell touches it.
    const Vector3 center = CellToWorld(cell);
    const float edge = 0.8f * cellSize;
    int count = Engine::Current().Service<PhysicsWorld>().OverlapBox(center.XY(), {edge, edge}, allColliders,
                                                                     overlapBuffer);
    // Disabled colliders are not in the world at all; triggers are, and are passed over.
    for (const Collider* found : std::span(overlapBuffer).first(static_cast<std::size_t>(count))) {
        const Collider& collider = *found;
        if (collider.IsTrigger())
            continue;
        const KinematicBody* body = collider.AttachedBody();
        if (body && std::find(ignore.begin(), ignore.end(), body) != ignore.end())
            continue;
        return false;
    }
    return !TapToMoveManualLine::IsInExitPath(center, 0.45f * cellSize);
}

}  // namespace wr

#pragma once
// BoardGrid: the grid of the level being played, laid out in the 2D world, and its occupancy: where a
// cell is, which cell a point falls in, and whether a block may move onto a cell.
//
// Occupancy lives in the physics world, not in a grid array: blocks carry one box collider per cell,
// snakes an edge collider along their body, and the cells ahead of a gliding snake count as taken.
#include <array>
#include <span>

#include "Cell.h"
#include "core/Math.h"
#include "physics/PhysicsWorld.h"

namespace wr {

class KinematicBody;
struct LevelData;

class BoardGrid {
public:
    explicit BoardGrid(float cellWidth = 1) : cellSize(cellWidth) {}

    /// Lays the record's grid out centred on the point.
    void Lay(const LevelData& level, Vector3 center);

    float CellSize() const { return cellSize; }
    /// The world position of the centre of cell (0, 0).
    Vector2 OriginWorld() const { return originWorld; }
    /// The centre of the cell, z = 0.
    Vector3 CellToWorld(Cell cell) const;
    /// The cell whose centre is nearest (exact halves go to the even cell); not clamped to the grid.
    Cell WorldToCell(Vector3 world) const;
    /// Inside the grid; false before a grid was laid.
    bool InBounds(Cell cell) const;
    /// Whether a block may move onto the cell: inside the grid, no solid collider of a body outside
    /// ignore on it, and not ahead of a gliding snake.
    bool IsFree(Cell cell, std::span<const KinematicBody* const> ignore) const;

private:
    float cellSize;
    Vector2 originWorld;
    int width = 0;  // 0 until laid: no cell is in bounds
    int height = 0;

    // Shared by every occupancy query; results are used at once and never kept.
    static inline std::array<Collider*, 16> overlapBuffer{};
    static inline const QueryFilter allColliders{.includeTriggers = true};
};

}  // namespace wr

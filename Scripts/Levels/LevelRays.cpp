/*
 * Compares cells with the rays of a record's snakes, working each ray out again on every call.
 * Both questions share one overlap test and stop at the first snake that meets it, in record
 * order.
 */
#include "LevelRays.h"

#include <algorithm>
#include <span>

namespace wr {
namespace {

bool OnRay(const LevelData& data, const SnakeDef& snake, std::span<const Cell> cells) {
    const std::vector<Cell> ray = data.Ray(snake);
    return std::any_of(ray.begin(), ray.end(),
                       [&](Cell c) { return std::find(cells.begin(), cells.end(), c) != cells.end(); });
}

}  // namespace

std::optional<Cell> LevelRays::BlockingSnake(const LevelData& data, const BlockDef& def) {
    for (const SnakeDef& snake : data.snakes)
        if (OnRay(data, snake, def.cells))
            return snake.Direction();
    return std::nullopt;
}

bool LevelRays::OnAnyRay(const LevelData& data, Cell cell) {
    // The single cell is passed as a span of one.
    return std::any_of(data.snakes.begin(), data.snakes.end(),
                       [&](const SnakeDef& snake) { return OnRay(data, snake, std::span(&cell, 1)); });
}

}  // namespace wr

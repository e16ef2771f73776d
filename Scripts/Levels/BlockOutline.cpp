/*
 * Turns a block's cells into closed, rounded paths that follow its painted slab at a given gap.
 * BoundaryEdges collects the unit sides that face no other cell, Loops chains them end to end and
 * keeps only the points where they turn, and Paths replaces each turn with a quarter arc. The
 * straight stretches need no points of their own: they are the lines between one arc and the next.
 * Margin, Radius and Fillet come from BoardArt, so the rim follows the slab when those change.
 */
#include "BlockOutline.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "BoardArt.h"

namespace wr {

namespace {

constexpr int ArcSegments = 6;  // per quarter turn

struct Edge {
    Cell from;
    Cell direction;
};

// The boundary edges of the cells, each running with the block on its left.
std::vector<Edge> BoundaryEdges(std::span<const Cell> shape) {
    // A side is put out only when the cell across it is absent. A lone cell gives right, up, left,
    // down, which is counter-clockwise; the boundary of a hole comes out clockwise. A cell listed
    // twice would put out its sides twice.
    auto isCell = [&](Cell c) { return std::find(shape.begin(), shape.end(), c) != shape.end(); };
    std::vector<Edge> edges;
    for (Cell c : shape) {
        if (!isCell(c + Cell{0, -1}))
            edges.push_back({c, {1, 0}});
        if (!isCell(c + Cell{1, 0}))
            edges.push_back({c + Cell{1, 0}, {0, 1}});
        if (!isCell(c + Cell{0, 1}))
            edges.push_back({c + Cell{1, 1}, {-1, 0}});
        if (!isCell(c + Cell{-1, 0}))
            edges.push_back({c + Cell{0, 1}, {0, -1}});
    }
    return edges;
}

// For unit steps: 1 is a left turn, -1 a right turn, 0 straight on.
int Cross(Cell a, Cell b) {
    return a.x * b.y - a.y * b.x;
}

// The direction turned a quarter clockwise. As the block lies on the left, this points away from
// it: an edge running right, (1, 0), gives (0, -1), down.
Vector2 Outward(Cell d) {
    return {static_cast<float>(d.y), static_cast<float>(-d.x)};
}

// The corners of one boundary loop, in order: where the direction turns, and the direction before it.
struct Corner {
    Cell at;
    Cell in;
    Cell out;
};

std::vector<std::vector<Corner>> Loops(std::span<const Cell> shape) {
    std::vector<Edge> edges = BoundaryEdges(shape);
    std::map<std::pair<int, int>, std::vector<std::size_t>> starting;
    for (std::size_t i = 0; i < edges.size(); ++i)
        starting[{edges[i].from.x, edges[i].from.y}].push_back(i);
    std::vector<bool> used(edges.size(), false);
    std::vector<std::vector<Corner>> loops;
    for (std::size_t first = 0; first < edges.size(); ++first) {
        if (used[first])
            continue;
        std::vector<Cell> directions;
        std::vector<Cell> starts;
        for (std::size_t e = first; !used[e];) {
            used[e] = true;
            starts.push_back(edges[e].from);
            directions.push_back(edges[e].direction);
            const Cell end = edges[e].from + edges[e].direction;
            // Where two pieces touch at a corner only, the sharpest left turn keeps them apart.
            std::size_t next = first;
            // Lower than any turn, so the first unused edge is accepted. For cells (0, 0) and (1,
            // 1), arriving upwards at (1, 1) offers left (1) and right (-1); left stays on the
            // first cell. With no unused edge, next remains first, which is used, and the loop
            // ends.
            int best = -2;
            for (std::size_t candidate : starting[{end.x, end.y}]) {
                const int turn = Cross(edges[e].direction, edges[candidate].direction);
                if (!used[candidate] && turn > best) {
                    best = turn;
                    next = candidate;
                }
            }
            e = next;
        }
        std::vector<Corner> corners;
        for (std::size_t i = 0; i < starts.size(); ++i) {
            // Wraps round, so the first point is compared with the last edge. Points on a straight
            // run are dropped: two cells side by side have 6 edges but 4 corners.
            const std::size_t before = (i + starts.size() - 1) % starts.size();
            if (directions[before] != directions[i])
                corners.push_back({starts[i], directions[before], directions[i]});
        }
        loops.push_back(std::move(corners));
    }
    return loops;
}

}  // namespace

std::vector<std::vector<Vector2>> BlockOutline::Paths(std::span<const Cell> shape, float gap) {
    std::vector<std::vector<Vector2>> paths;
    for (const std::vector<Corner>& corners : Loops(shape)) {
        std::vector<Vector2> path;
        for (const Corner& corner : corners) {
            // An outer corner turns left round a centre inside the slab, an inner one right round the
            // centre of the slab's fillet, outside it.
            const bool outer = Cross(corner.in, corner.out) > 0;
            const float side = outer ? 1.0f : -1.0f;
            const float inset =
                outer ? BoardArt::Margin + BoardArt::Radius : BoardArt::Margin - BoardArt::Fillet;
            // The gap moves the path away from the slab: it widens an outer arc but narrows an
            // inner one, whose centre lies outside the block. The gap must therefore stay below
            // Fillet.
            const float radius = outer ? BoardArt::Radius + gap : BoardArt::Fillet - gap;
            const Vector2 v{static_cast<float>(corner.at.x), static_cast<float>(corner.at.y)};
            // At corner (1, 0) of a lone cell the outward directions are (0, -1) and (1, 0), so
            // the centre is (1 - inset, inset). The arc starts pointing down and sweeps a quarter
            // turn left to point right.
            const Vector2 centre = v - (Outward(corner.in) + Outward(corner.out)) * inset;
            const Vector2 from = Outward(corner.in) * side;
            const float start = std::atan2(from.y, from.x);
            for (int i = 0; i <= ArcSegments; ++i) {
                const float angle = start + side * std::numbers::pi_v<float> / 2 * static_cast<float>(i) /
                                                static_cast<float>(ArcSegments);
                path.push_back(centre + Vector2{std::cos(angle), std::sin(angle)} * radius);
            }
        }
        if (path.empty())
            continue;
        // The last and first points are the two ends of one straight edge. Starting and ending at
        // its middle puts the seam there and not on a curve.
        const Vector2 middle = (path.back() + path.front()) * 0.5f;
        path.insert(path.begin(), middle);
        path.push_back(middle);
        paths.push_back(std::move(path));
    }
    return paths;
}

}  // namespace wr

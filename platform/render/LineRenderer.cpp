#include "render/LineRenderer.h"

#include <algorithm>

#include "core/InspectFields.h"
#include "core/SceneObject.h"

namespace wr {

DrawItem LineRenderer::Mesh() const {
    DrawItem mesh;
    if (useWorldSpace) {
        AppendLineMesh(points, style, mesh);
    } else {
        std::vector<Vector3> world;
        for (Vector3 p : points)
            world.push_back(Object().TransformPoint(p));
        AppendLineMesh(world, style, mesh);
    }
    return mesh;
}

void LineRenderer::Draw(DrawList& list) const {
    AddWorldMesh(list, Mesh(), material.get(), sortingLayer, sortingOrder);
}

std::optional<Rect> LineRenderer::WorldBounds() const {
    DrawItem mesh = Mesh();
    if (mesh.vertices.empty())
        return std::nullopt;
    Vector2 low = mesh.vertices.front().position.XY(), high = low;
    for (const Vertex& v : mesh.vertices) {
        low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y)};
        high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y)};
    }
    return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

void LineRenderer::Inspect(InspectFields& components) const {
    components.AddFields("Line")
        .Add("points", InspectFields::PointsXY(points))
        .Add("width", style.widthMultiplier)
        .Add("order", sortingOrder);
}

}  // namespace wr

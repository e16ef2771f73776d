/*
 * Caches a line's mesh and rebuilds it when its inputs differ. Draw and WorldBounds both fetch it
 * through CurrentMesh, so whichever runs first after a change pays for the rebuild and the other
 * reuses the result.
 */
#include "render/LineRenderer.h"

#include <algorithm>

#include "core/InspectFields.h"
#include "core/SceneObject.h"

namespace wr {

const Mesh& LineRenderer::CurrentMesh() const {
    const std::vector<Vector3>* current = &points;
    // Local points are transformed on every call, so a moved object shows up below as changed
    // points.
    if (!useWorldSpace) {
        worldPoints.clear();
        for (Vector3 p : points)
            worldPoints.push_back(Object().TransformPoint(p));
        current = &worldPoints;
    }
    // The sprite is compared by pointer; builtPicture shares ownership, so a new sprite cannot
    // turn up at the old address.
    if (built && *current == builtPoints && style == builtStyle && picture == builtPicture)
        return mesh;
    builtPoints = *current;
    builtStyle = style;
    builtPicture = picture;
    built = true;
    // AppendLineMesh adds to what is already there, so the old geometry has to go first.
    mesh.Clear();
    AppendLineMesh(builtPoints, style, mesh);
    if (picture)
        MapOntoPicture(mesh, *picture);
    return mesh;
}

void LineRenderer::Draw(DrawList& list) const {
    AddWorldMesh(list, CurrentMesh(), material.get(), sortingLayer, sortingOrder, picture.get());
}

std::optional<Rect> LineRenderer::WorldBounds() const {
    const Mesh& current = CurrentMesh();
    if (current.vertices.empty())
        return std::nullopt;
    Vector2 low = current.vertices.front().position.XY(), high = low;
    for (const Vertex& v : current.vertices) {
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

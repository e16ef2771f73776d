#include "render/LineRenderer.h"

#include "core/InspectFields.h"
#include "core/SceneObject.h"

namespace wr {

const KeptMesh& LineRenderer::CurrentMesh() const {
    const std::vector<Vector3>* current = &points;
    if (!useWorldSpace) {
        worldPoints.clear();
        for (Vector3 p : points)
            worldPoints.push_back(Object().TransformPoint(p));
        current = &worldPoints;
    }
    if (built && *current == builtPoints && style == builtStyle && picture == builtPicture)
        return mesh;
    builtPoints = *current;
    builtStyle = style;
    builtPicture = picture;
    built = true;
    mesh.mesh.Clear();
    AppendLineMesh(builtPoints, style, mesh.mesh);
    if (picture)
        MapOntoPicture(mesh.mesh, *picture);
    mesh.Measure();
    return mesh;
}

void LineRenderer::Draw(DrawList& list) const {
    AddWorldMesh(list, CurrentMesh(), material.get(), sortingLayer, sortingOrder, picture.get());
}

std::optional<Rect> LineRenderer::WorldBounds() const {
    const KeptMesh& current = CurrentMesh();
    if (current.mesh.vertices.empty())
        return std::nullopt;
    return Rect{current.low.x, current.low.y, current.high.x - current.low.x, current.high.y - current.low.y};
}

void LineRenderer::Inspect(InspectFields& components) const {
    components.AddFields("Line")
        .Add("points", InspectFields::PointsXY(points))
        .Add("width", style.widthMultiplier)
        .Add("order", sortingOrder);
}

}  // namespace wr

#include "render/LineRenderer.h"

#include "core/InspectFields.h"
#include "core/SceneObject.h"
#include "render/RenderService.h"

namespace wr {

const KeptMesh& LineRenderer::CurrentMesh() const {
    const std::vector<Vector3>* current = &points;
    if (!useWorldSpace) {
        worldPoints.clear();
        for (Vector3 p : points)
            worldPoints.push_back(Object().TransformPoint(p));
        current = &worldPoints;
    }
    if (built && *current == builtPoints && style == builtStyle && picture == builtPicture &&
        wobbleWidth == builtWobbleWidth && wobble == builtWobble)
        return mesh;
    builtPoints = *current;
    builtStyle = style;
    builtPicture = picture;
    builtWobbleWidth = wobbleWidth;
    builtWobble = wobble;
    built = true;
    mesh.mesh.Clear();
    AppendLineMesh(builtPoints, style, mesh.mesh);
    if (wobbleWidth != 0)
        AddSway();
    if (picture)
        MapOntoPicture(mesh.mesh, *picture);
    mesh.Measure();
    return mesh;
}

void LineRenderer::AddSway() const {
    LineStyle swung = style;
    swung.widthMultiplier += wobbleWidth;
    wider.Clear();
    AppendLineMesh(builtPoints, swung, wider);
    // A line's vertices move in proportion to its width, unless a width changes its shape (a vertex more
    // or fewer): such a rare line stays still.
    if (wider.vertices.size() != mesh.mesh.vertices.size())
        return;
    for (std::size_t i = 0; i < wider.vertices.size(); ++i) {
        Vertex& vertex = mesh.mesh.vertices[i];
        vertex.sway = (wider.vertices[i].position - vertex.position).XY();
        vertex.wobble = wobble;
    }
}

void LineRenderer::Draw(DrawList& list) const {
    AddWorldMesh(list, CurrentMesh(), material.get(), sortingLayer, sortingOrder, picture.get());
}

std::optional<Rect> LineRenderer::WorldBounds() const {
    return CurrentMesh().BoundsAt(Engine::Current().Service<RenderService>().WobbleNow());
}

void LineRenderer::Inspect(InspectFields& components) const {
    components.AddFields("Line")
        .Add("points", InspectFields::PointsXY(points))
        .Add("width", style.widthMultiplier)
        .Add("order", sortingOrder);
}

}  // namespace wr

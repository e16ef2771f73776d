/*
 * Turns the line's points into a mesh kept between frames and hands it to the draw list. Draw and
 * WorldBounds both go through CurrentMesh, which compares the inputs with copies from the last
 * build and returns the kept mesh when nothing differs. These const methods write the mutable
 * members, so calls on one renderer must not overlap.
 */
#include "render/LineRenderer.h"

#include <cmath>

#include "core/InspectFields.h"
#include "core/SceneObject.h"
#include "render/RenderService.h"

namespace wr {

const KeptMesh& LineRenderer::CurrentMesh(const Wobble& now) const {
    const std::vector<Vector3>* current = &points;
    if (!useWorldSpace) {
        worldPoints.clear();
        for (Vector3 p : points)
            worldPoints.push_back(Object().TransformPoint(p));
        current = &worldPoints;
    }
    const float swing = wobbleWidth != 0 ? now.Swing(wobble.x, wobble.y) : 0;
    // The swing counts only for a line swayed by rebuilding; otherwise the vertices carry the sway
    // and the mesh outlasts a changing swing.
    if (built && *current == builtPoints && style == builtStyle && picture == builtPicture &&
        wobbleWidth == builtWobbleWidth && wobble == builtWobble && (!swingsHere || swing == builtSwing))
        return mesh;
    // Must precede Build, which reads builtPoints rather than points.
    builtPoints = *current;
    builtStyle = style;
    builtPicture = picture;
    builtWobbleWidth = wobbleWidth;
    builtWobble = wobble;
    builtSwing = swing;
    built = true;
    Build(style, mesh.mesh);
    // AddSway measures against the resting mesh, so that is built first.
    swingsHere = wobbleWidth != 0 && !AddSway();
    if (swingsHere) {
        // Built as it stands at this swing, as every line was before the vertex stage did it.
        LineStyle swung = style;
        // With multiplier 1, wobbleWidth 0.2 and swing -0.5 the line is built at 0.9.
        swung.widthMultiplier += wobbleWidth * swing;
        Build(swung, mesh.mesh);
    }
    mesh.Measure();
    return mesh;
}

void LineRenderer::Build(const LineStyle& lineStyle, Mesh& into) const {
    into.Clear();
    AppendLineMesh(builtPoints, lineStyle, into);
    if (picture)
        MapOntoPicture(into, *picture);
}

bool LineRenderer::AddSway() const {
    LineStyle swung = style;
    swung.widthMultiplier += wobbleWidth;
    Build(swung, wider);
    swung.widthMultiplier = style.widthMultiplier - wobbleWidth;
    Build(swung, narrower);
    std::vector<Vertex>& rest = mesh.mesh.vertices;
    // Vertices are paired by index, so differing counts skip the loop and return false.
    const bool sameShape = wider.vertices.size() == rest.size() && narrower.vertices.size() == rest.size();
    // Most vertices move in proportion to the width; a corner whose join a short segment cuts off does not,
    // and would show the vertex stage's straight-line sway.
    const float tolerance = 0.01f * std::abs(wobbleWidth);
    auto near = [tolerance](Vector2 a, Vector2 b) {
        return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
    };
    for (std::size_t i = 0; sameShape && i < rest.size(); ++i) {
        const Vertex &out = wider.vertices[i], &in = narrower.vertices[i];
        const Vector2 sway = (out.position - rest[i].position).XY(), uvSway = out.uv - rest[i].uv;
        // The step out must match the step in: an edge at y 0.5, going to 0.6 wider and 0.4
        // narrower, moves 0.1 both ways and passes.
        if (!near(sway, (rest[i].position - in.position).XY()) || !near(uvSway, rest[i].uv - in.uv)) {
            wider.Clear();
            narrower.Clear();
            // Earlier vertices may already hold a sway; the caller's rebuild replaces them.
            return false;
        }
        rest[i].sway = sway;
        rest[i].uvSway = uvSway;
        rest[i].wobble = wobble;
    }
    wider.Clear();
    narrower.Clear();
    return sameShape;
}

void LineRenderer::Draw(DrawList& list) const {
    AddWorldMesh(list, CurrentMesh(list.wobble), material.get(), sortingLayer, sortingOrder, picture.get());
}

std::optional<Rect> LineRenderer::WorldBounds() const {
    const Wobble now = Engine::Current().Service<RenderService>().WobbleNow();
    return CurrentMesh(now).BoundsAt(now);
}

void LineRenderer::Inspect(InspectFields& components) const {
    components.AddFields("Line")
        .Add("points", InspectFields::PointsXY(points))
        .Add("width", style.widthMultiplier)
        .Add("order", sortingOrder);
}

}  // namespace wr

/*
 * Keeps a queue of timed positions for a moving object and turns it into a ribbon mesh.
 * OnAfterFrame expires and extends the queue; Draw and Points read it from the back, so the newest
 * point comes first.
 */
#include "render/TrailRenderer.h"

#include "core/InspectFields.h"
#include "core/SceneObject.h"
#include "core/Time.h"

namespace wr {

// After every frame's moves and tweens, so the ribbon reaches where the object was drawn.
void TrailRenderer::OnAfterFrame() {
    double now = Time::PreciseSeconds();
    while (!trail.empty() && now - trail.front().bornSeconds > pointLifetimeSeconds)
        trail.pop_front();
    Vector3 position = Object().Position();
    // Measured from the last dropped point, not the last frame, so slow moves add up: at 0.04 a
    // frame and a minimum of 0.1, the third frame drops a point.
    if (trail.empty() || !(Vector3::Distance(trail.back().position, position) < minVertexDistance))
        trail.push_back({position, now});
}

std::vector<Vector3> TrailRenderer::Points() const {
    std::vector<Vector3> points;
    AppendPoints(points);
    return points;
}

void TrailRenderer::AppendPoints(std::vector<Vector3>& points) const {
    for (auto it = trail.rbegin(); it != trail.rend(); ++it)
        points.push_back(it->position);
}

void TrailRenderer::Draw(DrawList& list) const {
    drawPoints.clear();
    // Ties the newest end to the object between drops.
    drawPoints.push_back(Object().Position());
    AppendPoints(drawPoints);
    mesh.mesh.Clear();
    AppendLineMesh(drawPoints, style, mesh.mesh);
    if (picture)
        MapOntoPicture(mesh.mesh, *picture);
    mesh.Measure();
    AddWorldMesh(list, mesh, material.get(), sortingLayer, sortingOrder, picture.get());
}

void TrailRenderer::Inspect(InspectFields& components) const {
    components.AddFields("Trail")
        .Add("points", InspectFields::PointsXY(Points()))
        .Add("width", style.widthMultiplier)
        .Add("order", sortingOrder);
}

}  // namespace wr

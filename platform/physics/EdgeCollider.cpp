/*
 * Carries a polyline into world space and answers queries segment by segment, treating each
 * segment as a capsule. UpdateWorldShape has to run before WorldBounds or a query, since these
 * read worldPoints and not points. A single point yields bounds but no segment, so nothing hits
 * it.
 */
#include "physics/EdgeCollider.h"

#include "core/Log.h"
#include "core/SceneObject.h"

namespace wr {

void EdgeCollider::SetPoints(std::span<const Vector2> value) {
    if (value.data() != points.data())
        points.assign(value.begin(), value.end());  // own points: nothing to copy
    ShapeChanged();
}

void EdgeCollider::SetEdgeRadius(float value) {
    // NaN fails this test as well and ends as 0.
    if (value >= 0) {
        edgeRadius = value;
    } else {
        Log::Warning("An edge collider's radius must not be negative; 0 is used", LogContext());
        edgeRadius = 0;
    }
    ShapeChanged();  // the radius widens the bounds the broad phase files the edge under
}

void EdgeCollider::UpdateWorldShape() {
    const SceneObject& object = Object();
    worldPoints.resize(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        worldPoints[i] = object.TransformPoint(Vector3(points[i])).XY();
}

geometry::AxisBox EdgeCollider::WorldBounds() const {
    if (worldPoints.empty())
        return {};
    Vector2 low = worldPoints[0], high = worldPoints[0];
    for (Vector2 point : worldPoints) {
        low = {std::min(low.x, point.x), std::min(low.y, point.y)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }
    Vector2 margin{edgeRadius, edgeRadius};
    // Points (0, 0) and (4, 2) with radius 0.5 give centre (2, 1) and half size (2.5, 1.5).
    // Without the margin, a query touching only the rounded rim could miss the edge.
    return {(low + high) / 2, (high - low) / 2 + margin};
}

bool EdgeCollider::Overlaps(const geometry::AxisBox& box) const {
    for (std::size_t i = 0; i < SegmentCount(); ++i)
        if (geometry::Overlaps(box, Segment(i)))
            return true;
    return false;
}

bool EdgeCollider::Contains(Vector2 point) const {
    for (std::size_t i = 0; i < SegmentCount(); ++i)
        if (geometry::Contains(Segment(i), point))
            return true;
    return false;
}

std::optional<geometry::RayContact> EdgeCollider::Cast(const geometry::Ray& ray) const {
    std::optional<geometry::RayContact> nearest;
    // Every segment is tried, as a later one may be nearer; on equal distances the earlier one
    // stays.
    for (std::size_t i = 0; i < SegmentCount(); ++i)
        if (auto contact = geometry::Cast(ray, Segment(i));
            contact && (!nearest || contact->distance < nearest->distance))
            nearest = contact;
    return nearest;
}

}  // namespace wr

#pragma once
// EdgeCollider: a polyline with a radius, that is a chain of capsules, one per segment. The points
// are in the object's local space (fully transformed: position, rotation and scale); the radius is
// in world units and does not scale. Fewer than two points make no shape.
#include <span>
#include <vector>

#include "physics/Collider.h"

namespace wr {

class EdgeCollider : public Collider {
public:
    const std::vector<Vector2>& Points() const { return points; }
    void SetPoints(std::span<const Vector2> value);
    float EdgeRadius() const { return edgeRadius; }
    /// A negative or undefined radius logs a warning and is taken as 0.
    void SetEdgeRadius(float value);
    /// The points in world space, as of the last sync.
    const std::vector<Vector2>& WorldPoints() const { return worldPoints; }

private:
    void UpdateWorldShape() override;
    geometry::AxisBox WorldBounds() const override;
    bool Overlaps(const geometry::AxisBox& box) const override;
    bool Contains(Vector2 point) const override;
    std::optional<geometry::RayContact> Cast(const geometry::Ray& ray) const override;

    std::size_t SegmentCount() const { return worldPoints.empty() ? 0 : worldPoints.size() - 1; }
    geometry::Capsule Segment(std::size_t index) const {
        return {worldPoints[index], worldPoints[index + 1], edgeRadius};
    }

    std::vector<Vector2> points;
    std::vector<Vector2> worldPoints;  // kept between syncs so that a sync does not allocate
    float edgeRadius = 0;
};

}  // namespace wr

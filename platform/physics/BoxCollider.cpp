/*
 * Keeps a world-space box in step with the local offset and size: the setters store a value and
 * call ShapeChanged, UpdateWorldShape rebuilds worldBox, and the queries read only that box.
 */
#include "physics/BoxCollider.h"

#include "core/Log.h"
#include "core/SceneObject.h"

namespace wr {
namespace {
float NonNegative(float extent, const SceneObject* context) {
    // Written as >= so that NaN, which fails the comparison, also ends in the warning.
    if (extent >= 0)
        return extent;
    Log::Warning("A box collider's size must not be negative; 0 is used", context);
    return 0;
}
}  // namespace

void BoxCollider::SetOffset(Vector2 value) {
    offset = value;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector2 value) {
    size = {NonNegative(value.x, LogContext()), NonNegative(value.y, LogContext())};
    ShapeChanged();
}

void BoxCollider::UpdateWorldShape() {
    const SceneObject& object = Object();
    Vector3 scale = object.WorldScale();
    worldBox.center = object.TransformPoint(Vector3(offset)).XY();
    // The absolute value keeps a mirrored object's half size positive: size 2 by 1 under scale
    // (-3, 2) gives (3, 1).
    worldBox.halfSize = {size.x * std::abs(scale.x) / 2, size.y * std::abs(scale.y) / 2};
}

geometry::AxisBox BoxCollider::WorldBounds() const {
    return worldBox;
}

bool BoxCollider::Overlaps(const geometry::AxisBox& box) const {
    return geometry::Overlaps(worldBox, box);
}

bool BoxCollider::Contains(Vector2 point) const {
    return geometry::Contains(worldBox, point);
}

std::optional<geometry::RayContact> BoxCollider::Cast(const geometry::Ray& ray) const {
    return geometry::Cast(ray, worldBox);
}

}  // namespace wr

/*
 * Answers containment, overlap and ray questions about boxes and capsules using squared distances
 * and slab clipping. The two DistanceSquared functions carry the capsule tests, and the box
 * against capsule overlap also borrows the box ray cast. Both shape casts first settle an origin
 * inside the shape, because the arithmetic after that relies on starting outside. Ray directions
 * must have unit length, or the distances reported are not world distances.
 */
#include "physics/Geometry.h"

#include <array>
#include <utility>

namespace wr::geometry {
namespace {

// Solves t² + 2bt + c = 0 for the distance t; the squared term has no factor only because the
// direction has unit length. From (-3, 0) along (1, 0) to a circle of radius 1 at (0, 0), b = -3
// and c = 8, so the discriminant is 1 and the entry lies at 3 - 1 = 2.
std::optional<RayContact> CastCircle(const Ray& ray, Vector2 center, float radius) {
    Vector2 fromCenter = ray.origin - center;
    float b = Vector2::Dot(fromCenter, ray.direction);
    float c = fromCenter.LengthSquared() - radius * radius;
    float discriminant = b * b - c;
    if (discriminant < 0)
        return std::nullopt;
    float distance = -b - std::sqrt(discriminant);  // the entry root: the origin lies outside
    if (distance < 0 || distance > ray.maxDistance)
        return std::nullopt;
    return RayContact{distance, (ray.At(distance) - center).Normalized()};
}

// On equal distances the earlier candidate stays.
void KeepNearer(std::optional<RayContact>& best, const std::optional<RayContact>& candidate) {
    if (candidate && (!best || candidate->distance < best->distance))
        best = candidate;
}

}  // namespace

bool Contains(const AxisBox& box, Vector2 point) {
    return std::abs(point.x - box.center.x) <= box.halfSize.x &&
           std::abs(point.y - box.center.y) <= box.halfSize.y;
}

bool Contains(const Capsule& capsule, Vector2 point) {
    return DistanceSquared(point, capsule.a, capsule.b) <= capsule.radius * capsule.radius;
}

bool Overlaps(const AxisBox& a, const AxisBox& b) {
    return std::abs(a.center.x - b.center.x) <= a.halfSize.x + b.halfSize.x &&
           std::abs(a.center.y - b.center.y) <= a.halfSize.y + b.halfSize.y;
}

bool Overlaps(const AxisBox& box, const Capsule& capsule) {
    float radiusSquared = capsule.radius * capsule.radius;
    // The distance to a box is 0 for a point within it, so this also catches a capsule end inside
    // the box.
    if (DistanceSquared(capsule.a, box) <= radiusSquared || DistanceSquared(capsule.b, box) <= radiusSquared)
        return true;
    Vector2 along = capsule.b - capsule.a;
    float length = along.Length();
    // The middle of the segment can cross the box while both ends are far away. A segment of
    // length 0 has no direction to divide by, and the end tests have already decided it.
    if (length > 0 && Cast(Ray{capsule.a, along / length, length}, box))
        return true;
    // Apart, a segment and a box are nearest at an end of the segment or at a corner of the box.
    Vector2 lo = box.Min(), hi = box.Max();
    for (Vector2 corner : {lo, hi, Vector2{lo.x, hi.y}, Vector2{hi.x, lo.y}})
        if (DistanceSquared(corner, capsule.a, capsule.b) <= radiusSquared)
            return true;
    return false;
}

std::optional<RayContact> Cast(const Ray& ray, const AxisBox& box) {
    if (Contains(box, ray.origin))
        return RayContact{0, {}};
    // Slabs: the ray is inside the box where it is between both pairs of faces.
    std::array<float, 2> origin{ray.origin.x, ray.origin.y}, direction{ray.direction.x, ray.direction.y};
    std::array<float, 2> lo{box.Min().x, box.Min().y}, hi{box.Max().x, box.Max().y};
    // enter and exit bound the stretch of ray inside the slabs handled so far. Starting them at 0
    // and maxDistance rejects boxes behind the origin or out of reach.
    float enter = 0, exit = ray.maxDistance;
    Vector2 normal;
    for (std::size_t axis = 0; axis < 2; ++axis) {
        // A ray parallel to these faces either misses outright or is not limited by this axis;
        // dividing by its 0 would be meaningless.
        if (direction[axis] == 0) {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis])
                return std::nullopt;
            continue;
        }
        float near = (lo[axis] - origin[axis]) / direction[axis];
        float far = (hi[axis] - origin[axis]) / direction[axis];
        float side = -1;  // entering through the low face
        if (near > far) {
            std::swap(near, far);
            side = 1;
        }
        // The slab entered last gives the normal. In an exact corner hit both entries are equal,
        // and the strict comparison keeps the x normal.
        if (near > enter) {
            enter = near;
            normal = axis == 0 ? Vector2{side, 0} : Vector2{0, side};
        }
        exit = std::min(exit, far);
        if (enter > exit)
            return std::nullopt;
    }
    return RayContact{enter, normal};
}

std::optional<RayContact> Cast(const Ray& ray, const Capsule& capsule) {
    if (Contains(capsule, ray.origin))
        return RayContact{0, {}};
    std::optional<RayContact> best;
    KeepNearer(best, CastCircle(ray, capsule.a, capsule.radius));
    KeepNearer(best, CastCircle(ray, capsule.b, capsule.radius));

    // The two flat sides, each a line radius away from the segment, limited to the segment's span.
    Vector2 along = capsule.b - capsule.a;
    float length = along.Length();
    if (length == 0)
        return best;
    Vector2 tangent = along / length;
    Vector2 normal{-tangent.y, tangent.x};
    float approach = Vector2::Dot(ray.direction, normal);
    // A ray parallel to the flat sides can only enter through a round end.
    if (approach == 0)
        return best;
    float offset = Vector2::Dot(ray.origin - capsule.a, normal);
    for (float side : {1.0f, -1.0f}) {
        // For a segment from (0, 0) to (4, 0) with radius 1 and a ray from (2, 3) along (0, -1),
        // offset is 3 and approach -1, so the sides are met at 2 and 4 and the contact at 2 is
        // kept.
        float distance = (side * capsule.radius - offset) / approach;
        if (distance < 0 || distance > ray.maxDistance)
            continue;
        float at = Vector2::Dot(ray.At(distance) - capsule.a, tangent);
        if (at >= 0 && at <= length)
            KeepNearer(best, RayContact{distance, normal * side});
    }
    return best;
}

float DistanceSquared(Vector2 point, const AxisBox& box) {
    // Within the box's extent on an axis the difference is negative and counts as 0. With half
    // size (1, 1) at (0, 0), the point (4, 5) gives 3 and 4, hence 25.
    float dx = std::max(std::abs(point.x - box.center.x) - box.halfSize.x, 0.0f);
    float dy = std::max(std::abs(point.y - box.center.y) - box.halfSize.y, 0.0f);
    return dx * dx + dy * dy;
}

float DistanceSquared(Vector2 point, Vector2 a, Vector2 b) {
    Vector2 along = b - a;
    float lengthSquared = along.LengthSquared();
    // Clamping t keeps the nearest point on the segment; when a == b, t is 0 and the distance is
    // taken to a.
    float t = lengthSquared > 0 ? math::Clamp01(Vector2::Dot(point - a, along) / lengthSquared) : 0;
    return (point - (a + along * t)).LengthSquared();
}

}  // namespace wr::geometry

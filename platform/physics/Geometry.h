#pragma once
// Exact tests between the shapes of the physics world. Every shape is closed: touching counts as
// overlapping, so a point on a box's edge is inside it and a ray grazing a box hits it.
#include <optional>

#include "core/Math.h"

namespace wr::geometry {

struct AxisBox {
    Vector2 center;
    Vector2 halfSize;

    constexpr Vector2 Min() const { return center - halfSize; }
    constexpr Vector2 Max() const { return center + halfSize; }
};

/// The points within radius of the segment from a to b (a circle when a == b).
struct Capsule {
    Vector2 a, b;
    float radius = 0;
};

/// A ray from origin along a unit direction, up to maxDistance.
struct Ray {
    Vector2 origin;
    Vector2 direction;
    float maxDistance = 0;

    constexpr Vector2 At(float distance) const { return origin + direction * distance; }
};

struct RayContact {
    float distance = 0;
    Vector2 normal;  // outward, of the surface the ray enters; zero when the ray starts inside
};

bool Contains(const AxisBox& box, Vector2 point);
bool Contains(const Capsule& capsule, Vector2 point);
bool Overlaps(const AxisBox& a, const AxisBox& b);
bool Overlaps(const AxisBox& box, const Capsule& capsule);
/// Where the ray first meets the shape, or none.
std::optional<RayContact> Cast(const Ray& ray, const AxisBox& box);
std::optional<RayContact> Cast(const Ray& ray, const Capsule& capsule);

float DistanceSquared(Vector2 point, const AxisBox& box);
/// From the point to the segment a-b.
float DistanceSquared(Vector2 point, Vector2 a, Vector2 b);

}  // namespace wr::geometry

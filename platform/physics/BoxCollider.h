#pragma once
// BoxCollider: an axis-aligned box given in the object's local space (offset of its centre, size),
// scaled by the object's world scale. Rotation moves the centre with the offset but never turns the
// box: it stays aligned with the world axes.
#include "physics/Collider.h"

namespace wr {

class BoxCollider : public Collider {
public:
    void SetOffset(Vector2 value);
    Vector2 Size() const { return size; }
    /// A negative or undefined extent logs a warning and is taken as 0.
    void SetSize(Vector2 value);
    /// The box in world space, as of the last sync.
    const geometry::AxisBox& WorldBox() const { return worldBox; }

private:
    void UpdateWorldShape() override;
    geometry::AxisBox WorldBounds() const override;
    bool Overlaps(const geometry::AxisBox& box) const override;
    bool Contains(Vector2 point) const override;
    std::optional<geometry::RayContact> Cast(const geometry::Ray& ray) const override;

    Vector2 offset;
    Vector2 size{1, 1};
    geometry::AxisBox worldBox;
};

}  // namespace wr

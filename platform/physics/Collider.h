#pragma once
// Collider: a shape of a scene object in the physics world, found by its queries.
//
// A collider is in the world exactly while it is active and enabled: it joins on activation (its
// world shape computed at once) and leaves on deactivation, so disabled, inactive and destroyed
// colliders are never found. Its world shape follows its own settings at once, but follows the
// object's transform only when the world syncs (PhysicsWorld::SyncTransforms).
#include <cstdint>
#include <optional>

#include "core/Component.h"
#include "physics/Geometry.h"

namespace wr {

class KinematicBody;

class Collider : public Component {
public:
    /// Triggers are found by queries like solid colliders; callers skip them or filter them out.
    bool IsTrigger() const { return trigger; }
    void SetTrigger(bool value) { trigger = value; }
    /// The body on this object or on its nearest ancestor that has one, or null.
    KinematicBody* AttachedBody() const;

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    /// Subclasses call this when their shape settings change, so queries see the change at once.
    void ShapeChanged();
    /// The object to name in warnings, or null while the collider is outside the world.
    const SceneObject* LogContext() const;

private:
    friend class PhysicsWorld;

    /// Recomputes the world shape from the object's current transform.
    virtual void UpdateWorldShape() = 0;
    /// The smallest axis-aligned box around the world shape.
    virtual geometry::AxisBox WorldBounds() const = 0;
    virtual bool Overlaps(const geometry::AxisBox& box) const = 0;
    virtual bool Contains(Vector2 point) const = 0;
    virtual std::optional<geometry::RayContact> Cast(const geometry::Ray& ray) const = 0;

    bool trigger = false;
    bool inWorld = false;
    int proxy = -1;                     // its entry in the world's broad phase while in the world
    std::uint64_t syncedPlacement = 0;  // the object's placement version its world shape was made for
};

}  // namespace wr

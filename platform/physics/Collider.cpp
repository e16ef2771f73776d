#include "physics/Collider.h"

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "physics/KinematicBody.h"
#include "physics/PhysicsWorld.h"

namespace wr {

KinematicBody* Collider::AttachedBody() const {
    return Object().GetComponentInParent<KinematicBody>();
}

void Collider::OnActivate() {
    inWorld = true;
    Engine::Current().Service<PhysicsWorld>().Register(*this);
}

void Collider::OnDeactivate() {
    inWorld = false;
    Engine::Current().Service<PhysicsWorld>().Unregister(*this);
}

void Collider::ShapeChanged() {
    // Before activation the object may not even be attached yet; activation computes the shape.
    if (inWorld)
        Engine::Current().Service<PhysicsWorld>().Refresh(*this);
}

const SceneObject* Collider::LogContext() const {
    return inWorld ? &Object() : nullptr;
}

}  // namespace wr

/*
 * Connects pointer routing to physics: Install hands TargetAt to the router, and TargetAt runs a
 * point query, then compares the z of the objects found.
 */
#include "picking/WorldPicker.h"

#include <array>

#include "core/SceneObject.h"
#include "physics/PhysicsWorld.h"
#include "ui/PointerRouter.h"

namespace wr {

void WorldPicker::Install() {
    Engine::Current().Service<PointerRouter>().SetWorldTargets(&TargetAt);
}

SceneObject* WorldPicker::TargetAt(Vector3 worldPoint) {
    std::array<Collider*, 16> found{};
    int count = Engine::Current().Service<PhysicsWorld>().OverlapPoint(worldPoint.XY(), {}, found);
    SceneObject* nearest = nullptr;
    for (int i = 0; i < count; ++i) {
        SceneObject& object = found[static_cast<std::size_t>(i)]->Object();
        // The strict comparison leaves the earlier collider in the results as the winner when z is
        // equal.
        if (!nearest || object.Position().z < nearest->Position().z)
            nearest = &object;
    }
    return nearest;
}

}  // namespace wr

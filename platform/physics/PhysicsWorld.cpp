/*
 * Keeps the registered colliders' world shapes and their broad phase entries in step, and answers
 * queries in two stages: the broad phase proposes candidates, then the filter and the collider's
 * own exact test decide. Register and Unregister govern membership, while Refresh recomputes a
 * shape before filing its new bounds. A collider's proxy ties it to its broad phase entry and goes
 * back to -1 when it leaves.
 */
#include "physics/PhysicsWorld.h"

#include <algorithm>

#include "core/Log.h"

namespace wr {

PhysicsWorld::PhysicsWorld() {
    // The hook captures this, so it must not outlive the service; the destructor removes it.
    syncHook = Engine::Current().AddFrameHook(FramePhase::EndOfFrame, [this] { SyncTransforms(); });
}

PhysicsWorld::~PhysicsWorld() {
    // At shutdown the engine may already be gone, and Current could not be asked.
    if (Engine::Exists())
        Engine::Current().RemoveFrameHook(syncHook);
}

void PhysicsWorld::SyncTransforms() {
    // Most colliders stand still from frame to frame: only those whose object was placed anew are redone.
    for (Collider* collider : colliders)
        if (collider->Object().PlacementVersion() != collider->syncedPlacement)
            Refresh(*collider);
}

int PhysicsWorld::OverlapBox(Vector2 center, Vector2 size, const QueryFilter& filter,
                             std::span<Collider*> results) {
    // The negated comparison also refuses a NaN extent, which size.x < 0 would let through. An
    // extent of 0 is accepted.
    if (!(size.x >= 0 && size.y >= 0)) {
        Log::Warning("OverlapBox needs a size that is not negative; nothing is found");
        return 0;
    }
    geometry::AxisBox box{center, size / 2};
    return Overlap(broadPhase.Near(box), filter, results,
                   [&](const Collider& collider) { return collider.Overlaps(box); });
}

int PhysicsWorld::OverlapPoint(Vector2 point, const QueryFilter& filter, std::span<Collider*> results) {
    // A box with zero half size narrows the candidates to those whose bounds may touch the point.
    return Overlap(broadPhase.Near({point, {}}), filter, results,
                   [&](const Collider& collider) { return collider.Contains(point); });
}

int PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, const QueryFilter& filter,
                          std::span<RaycastHit> results) {
    float length = direction.Length();
    if (!(length > 1e-6f) || !std::isfinite(length) || !(distance >= 0)) {
        Log::Warning("Raycast needs a direction that is not zero and a distance that is not negative");
        return 0;
    }
    // The loop below reads results[count - 1] once the buffer is full, which an empty buffer would
    // be from the start, with count still 0.
    if (results.empty())
        return 0;
    geometry::Ray ray{origin, direction / length, distance};
    std::size_t count = 0;
    for (Collider* collider : broadPhase.Along(ray.origin, ray.At(distance))) {
        if (!Accepts(*collider, filter))
            continue;
        auto contact = collider->Cast(ray);
        if (!contact)
            continue;
        // Keep the buffer sorted; once full, a hit nearer than the farthest kept one replaces it.
        if (count == results.size()) {
            if (contact->distance >= results[count - 1].distance)
                continue;
            --count;
        }
        // Insertion from the back. With two slots holding distances 2 and 5, a hit at 3 drops the
        // 5, finds that 2 is not farther and lands in slot 1. Equal distances do not shift, so the
        // collider that joined earlier stays in front.
        std::size_t slot = count++;
        for (; slot > 0 && results[slot - 1].distance > contact->distance; --slot)
            results[slot] = results[slot - 1];
        results[slot] = {collider, ray.At(contact->distance), contact->normal, contact->distance};
    }
    return static_cast<int>(count);
}

void PhysicsWorld::Register(Collider& collider) {
    // The shape must be computed before WorldBounds is read for the broad phase.
    UpdateShape(collider);
    collider.proxy = broadPhase.Add(collider, collider.WorldBounds());
    colliders.push_back(&collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
    broadPhase.Remove(collider.proxy);
    collider.proxy = -1;
    std::erase(colliders, &collider);
}

void PhysicsWorld::Refresh(Collider& collider) {
    UpdateShape(collider);
    broadPhase.Move(collider.proxy, collider.WorldBounds());
}

void PhysicsWorld::UpdateShape(Collider& collider) {
    collider.UpdateWorldShape();
    // Recording the version lets SyncTransforms pass over this collider until its object is placed
    // again.
    collider.syncedPlacement = collider.Object().PlacementVersion();
}

template <class Test>
int PhysicsWorld::Overlap(std::span<Collider* const> candidates, const QueryFilter& filter,
                          std::span<Collider*> results, const Test& test) {
    std::size_t count = 0;
    for (Collider* collider : candidates) {
        // Checked before writing, so an empty buffer gives 0. A count equal to the buffer's size
        // can mean that further matches were left out.
        if (count == results.size())
            break;
        if (Accepts(*collider, filter) && test(*collider))
            results[count++] = collider;
    }
    return static_cast<int>(count);
}

bool PhysicsWorld::Accepts(const Collider& collider, const QueryFilter& filter) {
    // A collider whose destruction was requested this frame leaves the world only at the frame's end.
    return collider.IsActiveAndEnabled() && (filter.includeTriggers || !collider.IsTrigger());
}

}  // namespace wr

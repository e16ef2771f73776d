#pragma once
// PhysicsWorld: the service that answers shape queries over the active colliders.
//
// World shapes are those of the last sync: a caller that moves objects calls SyncTransforms before
// querying. The world also syncs by itself once per frame, at the end of the frame (after destruction
// and scene loads), so every frame starts with the shapes where the objects are.
//
// Queries write into the caller's buffer and return how many entries they wrote; they never allocate.
// The collider pointers they give are for use at once, within the current frame: to keep one, hold a
// WeakRef.
#include <span>
#include <vector>

#include "core/Engine.h"
#include "physics/BroadPhase.h"
#include "physics/Collider.h"

namespace wr {

/// Which colliders a query considers. Triggers are found by default; their IsTrigger tells them apart.
struct QueryFilter {
    bool includeTriggers = true;
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vector2 point;
    Vector2 normal;  // outward, of the surface hit; zero when the ray starts inside the collider
    float distance = 0;
};

class PhysicsWorld : public IService {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Takes up the current transforms of every collider's object.
    void SyncTransforms();

    /// The colliders touching the axis-aligned box, in the order they joined the world.
    int OverlapBox(Vector2 center, Vector2 size, const QueryFilter& filter, std::span<Collider*> results);
    /// The colliders containing the point, in the order they joined the world.
    int OverlapPoint(Vector2 point, const QueryFilter& filter, std::span<Collider*> results);
    /// The colliders the ray meets within distance, nearest first; when they outnumber the buffer, the
    /// nearest are kept. A collider the ray starts inside is hit at distance 0.
    int Raycast(Vector2 origin, Vector2 direction, float distance, const QueryFilter& filter,
                std::span<RaycastHit> results);

private:
    friend class Collider;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    /// Recomputes the collider's world shape and files it again in the broad phase.
    void Refresh(Collider& collider);
    /// Recomputes the world shape and notes the placement it was made for.
    static void UpdateShape(Collider& collider);
    /// Fills results in registration order with the accepted candidates that pass the test.
    template <class Test>
    static int Overlap(std::span<Collider* const> candidates, const QueryFilter& filter,
                       std::span<Collider*> results, const Test& test);
    static bool Accepts(const Collider& collider, const QueryFilter& filter);

    std::vector<Collider*>
        colliders;  // each unregisters itself on deactivation, which destruction runs first
    BroadPhase broadPhase;
    int syncHook = 0;
};

}  // namespace wr

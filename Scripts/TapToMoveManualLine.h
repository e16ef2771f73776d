#pragma once
// TapToMoveManualLine: one snake on the board. It waits until the straight line ahead of its head is
// clear of blocks and other snakes, then launches by itself and glides off the board along its own
// body, head first. Taps only give feedback; the remove booster can take a waiting snake away.
//
// The snake's object needs, added before this component: a LineRenderer holding the body points from
// tail to head (at least 2), and an EdgeCollider. The snake sets the collider's radius to half of
// lineThickness and keeps its points on the body, so the body is solid for blocks and other snakes.
#include <array>
#include <optional>
#include <vector>

#include "GameRules.h"
#include "IRemovable.h"
#include "core/Component.h"
#include "core/Event.h"
#include "core/Math.h"
#include "core/WeakRef.h"
#include "physics/PhysicsWorld.h"

namespace wr {

class EdgeCollider;
class LineRenderer;
class SnakeSkin;

class TapToMoveManualLine : public Component, public IRemovable {
public:
    float moveSpeed = 5;                              // world units per second
    float destroyDistance = 30;                       // glided distance after which the snake goes
    float startDelay = GameRules::StartDelaySeconds;  // seconds after the first frame before it may launch
    float launchGap = GameRules::LaunchGapSeconds;    // least seconds between two launches of any snakes
    float pathCheckInterval = GameRules::PathCheckSeconds;
    float lineThickness = 0.5f;  // world units
    int snakeIndex = -1;         // index in the level record's snake list; set by the board
    /// How far along the body from the tail its middle cell lies; the board sets cellSize x (cells div 2).
    /// Unset, the middle is half the body's length.
    std::optional<float> middleDistance;
    /// How far along the body from the tail a keyed block's key rides: the middle cell, but never the
    /// head's, whose face it would cover (the tail cell of a two-cell snake); the board sets it. Unset, the
    /// middle.
    std::optional<float> keyDistance;
    /// How far ahead of the head the path test looks; the board sets it to the board's edge, beyond which
    /// only leaving snakes ever are. Unset, destroyDistance.
    std::optional<float> rayLength;

    /// Whether the remove booster took this snake.
    bool IsRemoved() const { return isRemoved; }
    bool IsMoving() const { return isMoving; }
    float TotalDistanceMoved() const { return totalDistanceMoved; }
    /// The body in world space, tail first.
    const std::vector<Vector3>& CurrentPoints() const { return currentPoints; }
    /// The point middleDistance along the body from the tail (a keyed block's key rides over it), or the
    /// object's position without points.
    Vector3 MiddlePosition() const;
    /// The point keyDistance along the body, which a keyed block's key rides over.
    Vector3 KeyPosition() const;

    bool CanRemove() const override { return !isRemoved && !isMoving; }
    void Remove() override;

    /// Whether the point lies, within half a snake's thickness plus margin of its line, ahead of a gliding
    /// snake's head or on the ray of a waiting snake on its way out (below). Needs no snake; the board's
    /// occupancy test uses it, so that no block is dragged into a way out the rules count taken already.
    static bool IsInExitPath(Vector3 point, float margin);
    /// How many active snakes have not yet left the board.
    static int WaitingCount();

    void OnPointerDown(const PointerEvent& event) override;
    void Inspect(InspectFields& components) const override;

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDeactivate() override;
    void OnDestroy() override;

private:
    bool ReadyToLaunch();
    bool PathIsClear() const;
    /// Waiting with nothing on its ray but leaving snakes: it goes at its next launch slot, and the level's
    /// rules (and the solver) count it gone already.
    bool OnItsWay() const;
    /// Whether the point is ahead of the head, on the line of travel within half the thickness plus margin;
    /// reach is how far ahead.
    bool Ahead(Vector3 point, float margin, float reach) const;
    /// Calls keep on each hit of the path test but this snake's own body and triggers: whether every one
    /// was kept.
    template <class Keep>
    bool RayHolds(Keep keep) const;
    void Launch();
    /// The point the distance along the body from the tail; without one, half its length.
    Vector3 PointAlong(std::optional<float> distance) const;
    /// Marks the snake while the armed remover could take it.
    void ShowRemovable();
    void LeaveBoard();
    void Glide();
    void UpdateLineAndCollider();

    WeakRef<LineRenderer> line;
    WeakRef<EdgeCollider> edgeCollider;
    WeakRef<SnakeSkin> skin;
    Subscription boosterChanged;
    std::vector<Vector3> currentPoints;
    std::vector<Vector2> colliderPoints;
    Vector3 headDirection;
    bool isMoving = false;
    bool isRemoved = false;
    float totalDistanceMoved = 0;
    float startTime = 0;
    float nextPathCheck = 0;

    // The run's waiting and leaving snakes and its launch clock; each snake leaves both lists when it is
    // deactivated or destroyed.
    struct Traffic;
    static Traffic& Snakes();
    // Scratch space of the path test, used at once and never kept.
    static inline std::array<RaycastHit, 16> hitBuffer;
    static inline const QueryFilter allColliders{.includeTriggers = true};
};

}  // namespace wr

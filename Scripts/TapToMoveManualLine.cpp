/*
 * Takes a snake from waiting to gone. OnFirstFrame copies the line's points into currentPoints in
 * world space, and from then on the renderer, skin, collider and path tests all work from that
 * copy. OnFrame asks ReadyToLaunch while the snake waits; Launch then hands it to Glide, which
 * moves the points until destroyDistance is reached. Remove is the other way out, and both pass
 * through LeaveBoard, which announces the departure. Snakes coordinate through the Traffic
 * service, whose lists hold weak references and whose launch time spaces out all launches.
 */
#include "TapToMoveManualLine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "FX.h"
#include "GameEvents.h"
#include "Haptics.h"
#include "SnakeSkin.h"
#include "SoundManager.h"
#include "core/InspectFields.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "physics/Collider.h"
#include "physics/EdgeCollider.h"
#include "render/LineRenderer.h"
#include "tween/Tweens.h"

namespace wr {

namespace {

// Shared by the skin's shrinking and the line's narrowing in Remove, so both are given the same
// time.
constexpr float RemoveSeconds = 0.3f;

}  // namespace

// The snakes of one run: a fresh engine starts with no snakes and its game time, the launch clock's
// base, at 0 again.
struct TapToMoveManualLine::Traffic : IService {
    // WaitingCount and the board-cleared test use this list's size without checking the
    // references, so a snake must be erased as soon as it stops waiting.
    std::vector<WeakRef<TapToMoveManualLine>> waiting;
    std::vector<WeakRef<TapToMoveManualLine>> leaving;  // in launch order
    float nextLaunchTime = 0;
};

TapToMoveManualLine::Traffic& TapToMoveManualLine::Snakes() {
    return Engine::Current().Service<Traffic>();
}

int TapToMoveManualLine::WaitingCount() {
    return static_cast<int>(Snakes().waiting.size());
}

Vector3 TapToMoveManualLine::MiddlePosition() const {
    return PointAlong(middleDistance);
}

Vector3 TapToMoveManualLine::KeyPosition() const {
    // Passes the optional itself on, so with both unset PointAlong falls back to half the length.
    return PointAlong(keyDistance ? keyDistance : middleDistance);
}

// Walks from the tail, using up the distance segment by segment. For points (0,0), (3,0), (3,2), a
// distance of 4 leaves 1 on the second segment and gives (3,1); unset, 2.5 gives (2.5,0). A
// distance beyond the body gives the head.
Vector3 TapToMoveManualLine::PointAlong(std::optional<float> distance) const {
    if (currentPoints.empty())
        return Object().Position();
    // The body points are only its ends and corners, so the middle is found by walking along it.
    auto segment = [this](std::size_t i) {
        return Vector3::Distance(currentPoints[i], currentPoints[i + 1]);
    };
    float remaining = 0;
    if (distance)
        remaining = *distance;
    else
        for (std::size_t i = 0; i + 1 < currentPoints.size(); ++i)
            remaining += segment(i) / 2;
    for (std::size_t i = 0; i + 1 < currentPoints.size(); ++i) {
        const float length = segment(i);
        // Two equal points make a segment of length 0, which must not be divided by.
        if (remaining <= length)
            return Vector3::Lerp(currentPoints[i], currentPoints[i + 1], length > 0 ? remaining / length : 0);
        remaining -= length;
    }
    return currentPoints.back();
}

void TapToMoveManualLine::OnCreate() {
    line = GetComponent<LineRenderer>();
    edgeCollider = GetComponent<EdgeCollider>();
}

void TapToMoveManualLine::OnActivate() {
    // Back on after a switch-off, a snake rejoins the list of its state: a gliding one must not wait
    // again (the board would never be cleared), a removed one belongs to neither.
    if (isRemoved)
        return;
    auto& list = isMoving ? Snakes().leaving : Snakes().waiting;
    // A second entry would make WaitingCount count this snake twice.
    if (std::none_of(list.begin(), list.end(), [this](const auto& snake) { return snake.Is(this); }))
        list.emplace_back(this);
    boosterChanged =
        Subscription(GameEvents::BoosterChanged(), [self = WeakRef<TapToMoveManualLine>(this)](BoosterMode) {
            if (TapToMoveManualLine* snake = self.Get())
                snake->ShowRemovable();
        });
    ShowRemovable();
}

// Must be called after the flags change, since CanRemove reads them: Launch and Remove set theirs
// first. It does nothing until OnFirstFrame has found the skin, so OnFirstFrame calls it again.
void TapToMoveManualLine::ShowRemovable() {
    if (SnakeSkin* look = skin.Get())
        look->SetMarked(GameEvents::ActiveBooster() == BoosterMode::RemoveArrow && CanRemove());
}

// Drops the snake from the lists without raising SnakeLeft or BoardCleared; only LeaveBoard
// announces a departure.
void TapToMoveManualLine::OnDeactivate() {
    boosterChanged.Reset();
    Traffic& snakes = Snakes();
    std::erase_if(snakes.waiting, [this](const auto& snake) { return snake.Is(this); });
    std::erase_if(snakes.leaving, [this](const auto& snake) { return snake.Is(this); });
}

void TapToMoveManualLine::OnDestroy() {
    // Ends the width tween of Remove, which was given this component as its target.
    Tweens::Kill(*this);
}

void TapToMoveManualLine::OnFirstFrame() {
    if (auto* collider = edgeCollider.Get())
        collider->SetEdgeRadius(lineThickness * 0.5f);
    LineRenderer* body = line.Get();
    // The head's direction is taken from the last two points, so a shorter line can't be used.
    if (!body || body->points.size() < 2) {
        Log::Warning("The line renderer needs at least 2 points to act as a snake", &Object());
        SetEnabled(false);
        return;
    }
    currentPoints = body->points;
    // The points and the flag change together: OnFirstFrame's last step writes the world points
    // back to the line, which would otherwise transform them a second time.
    if (!body->useWorldSpace) {
        for (Vector3& point : currentPoints)
            point = Object().TransformPoint(point);
        body->useWorldSpace = true;
    }
    headDirection = currentPoints.back() - currentPoints[currentPoints.size() - 2];
    // Made unit length so that Glide and Ahead work in world units. If the last two points
    // coincide, it becomes zero instead of a division by zero.
    headDirection = headDirection.Length() > 0.00001f ? headDirection / headDirection.Length() : Vector3{};
    skin = GetComponent<SnakeSkin>();
    if (!skin)
        skin = &Object().AddComponent<SnakeSkin>();
    skin->Setup(*body, lineThickness);
    ShowRemovable();

    startTime = Time::Seconds();
    // A random phase spreads the path tests of one level's snakes over the interval.
    nextPathCheck = startTime + startDelay + Random::Value() * pathCheckInterval;
    UpdateLineAndCollider();
}

void TapToMoveManualLine::OnFrame() {
    if (isRemoved)
        return;
    if (!isMoving) {
        // The delay is tested first because ReadyToLaunch moves the test beat on whenever a test
        // is due.
        if (Time::Seconds() - startTime >= startDelay && ReadyToLaunch())
            Launch();
        // Asked again because Launch may just have set isMoving; a snake that launches glides in
        // the same frame. One still waiting refreshes only its skin, as its points haven't moved.
        if (!isMoving) {
            if (SnakeSkin* look = skin.Get())
                look->Refresh(currentPoints, totalDistanceMoved, headDirection);
            return;
        }
    }
    Glide();
}

bool TapToMoveManualLine::ReadyToLaunch() {
    float now = Time::Seconds();
    if (now < nextPathCheck)
        return false;
    // The next test is due whole intervals after this one was due, and a test skipped for the launch
    // gap keeps that beat too: each snake keeps the phase it was given, so a level's tests stay spread
    // over the interval instead of gathering in the frame where a gap ends.
    nextPathCheck += pathCheckInterval * std::floor((now - nextPathCheck) / pathCheckInterval + 1);
    // These cheap refusals come before the ray cast. When two snakes are ready in one frame, the
    // first to launch sets nextLaunchTime and a positive gap holds the other back.
    if (now < Snakes().nextLaunchTime || GameEvents::IsLevelOver())
        return false;
    return PathIsClear();
}

template <class Keep>
bool TapToMoveManualLine::RayHolds(Keep keep) const {
    Vector2 head = currentPoints.back().XY();
    int count = Engine::Current().Service<PhysicsWorld>().Raycast(
        head, headDirection.XY(), rayLength.value_or(destroyDistance), allColliders, hitBuffer);
    // No hits at all count as held, so an empty path is clear. The buffer is shared by all snakes,
    // so keep must not cast a ray of its own through RayHolds.
    bool held = std::all_of(hitBuffer.begin(), hitBuffer.begin() + count, [&](const RaycastHit& hit) {
        return edgeCollider.Is(hit.collider) || hit.collider->IsTrigger() || keep(*hit.collider);
    });
    hitBuffer.fill({});  // the colliders are only good for this frame
    return held;
}

bool TapToMoveManualLine::PathIsClear() const {
    // Any foreign solid collider blocks, including that of a snake still gliding across; OnItsWay
    // lets those pass.
    return RayHolds([](const Collider&) { return false; });
}

bool TapToMoveManualLine::OnItsWay() const {
    if (isMoving || isRemoved || currentPoints.empty())
        return false;
    return RayHolds([](const Collider& collider) {
        const auto* other = collider.GetComponent<TapToMoveManualLine>();
        return other && other->isMoving;
    });
}

bool TapToMoveManualLine::Ahead(Vector3 point, float margin, float reach) const {
    Vector3 head = currentPoints.back();
    Vector3 d = headDirection;
    // Dot and cross product with the unit direction split the offset into distance along and
    // beside the line. With the head at (2,0) facing (1,0), thickness 0.5 and margin 0.1, the
    // point (5,0.3) is 3 ahead and 0.3 aside, under the limit of 0.35.
    float ahead = (point.x - head.x) * d.x + (point.y - head.y) * d.y;
    float aside = std::abs((point.y - head.y) * d.x - (point.x - head.x) * d.y);
    return ahead > -margin && ahead < reach + margin && aside < lineThickness * 0.5f + margin;
}

void TapToMoveManualLine::Launch() {
    // Set before anything else, so that ShowRemovable and whatever handles the events of
    // LeaveBoard see a gliding snake.
    isMoving = true;
    ShowRemovable();
    Traffic& snakes = Snakes();
    snakes.nextLaunchTime = Time::Seconds() + launchGap;
    snakes.leaving.emplace_back(this);
    Haptics::Play(HapticType::Medium);
    SoundManager::PlaySnakeMove();
    if (SnakeSkin* look = skin.Get()) {
        look->PlayLaunch();
        look->StartTrail();
    }
    LeaveBoard();
}

void TapToMoveManualLine::LeaveBoard() {
    Traffic& snakes = Snakes();
    // Erased before the events are raised, so handlers that read WaitingCount no longer find this
    // snake in it. The board counts as cleared while the last snakes may still be gliding.
    std::erase_if(snakes.waiting, [this](const auto& snake) { return snake.Is(this); });
    GameEvents::RaiseSnakeLeft(Object());
    if (snakes.waiting.empty())
        GameEvents::RaiseBoardCleared();
}

void TapToMoveManualLine::Glide() {
    float step = moveSpeed * Time::DeltaSeconds();
    totalDistanceMoved += step;
    // The head gains what the tail loses, so the length stays the same. For (0,0), (1,0), (1,3)
    // and a step of 1.5 upwards, the head goes to (1,4.5); the tail uses up 1 to the corner, drops
    // it and ends at (1,0.5).
    currentPoints.back() += headDirection * step;

    // The tail slides along the body's own path, so every corner is followed and then dropped.
    float remaining = step;
    while (remaining > 0 && currentPoints.size() >= 2) {
        float segment = Vector3::Distance(currentPoints[0], currentPoints[1]);
        if (remaining <= segment) {
            // Here segment is at least remaining, which is above 0, so the division is sound. An
            // exact hit takes the corner's own value; the doubled point is dropped on the next
            // step as a segment of length 0.
            currentPoints[0] = remaining == segment
                                   ? currentPoints[1]
                                   : Vector3::Lerp(currentPoints[0], currentPoints[1], remaining / segment);
            break;
        }
        currentPoints.erase(currentPoints.begin());
        remaining -= segment;
    }

    if (totalDistanceMoved >= destroyDistance) {
        Object().Destroy();
        return;
    }
    UpdateLineAndCollider();
}

void TapToMoveManualLine::UpdateLineAndCollider() {
    if (currentPoints.empty())
        return;
    if (auto* body = line.Get())
        body->points = currentPoints;
    if (SnakeSkin* look = skin.Get())
        look->Refresh(currentPoints, totalDistanceMoved, headDirection);
    if (auto* collider = edgeCollider.Get()) {
        colliderPoints.clear();
        // The collider takes points in the object's own space while the body is kept in world
        // space, so each is converted back.
        for (const Vector3& point : currentPoints)
            colliderPoints.push_back(Object().InverseTransformPoint(point).XY());
        collider->SetPoints(colliderPoints);
    }
}

void TapToMoveManualLine::OnPointerDown(const PointerEvent&) {
    // InterceptTap comes last, so it is not asked about a snake that is leaving or while input is
    // blocked.
    if (isRemoved || isMoving || GameEvents::InputBlocked() || GameEvents::InterceptTap(Object()))
        return;
    Haptics::Play(HapticType::Selection);
    if (SnakeSkin* look = skin.Get())
        look->PlayBump();
}

void TapToMoveManualLine::Remove() {
    // A gliding snake has already left the board; removing it would count it twice.
    if (!CanRemove())
        return;
    isRemoved = true;
    ShowRemovable();
    // Switched off at once, so the shrinking body no longer blocks other snakes' paths during the
    // animation.
    if (auto* collider = edgeCollider.Get())
        collider->SetEnabled(false);
    LeaveBoard();
    // There are no points before the first frame, and so no body to place the puff on.
    if (!currentPoints.empty())
        FX::Poof(MiddlePosition(), lineThickness * 2.4f);
    if (SnakeSkin* look = skin.Get())
        look->ShrinkOut(RemoveSeconds);

    // Weak, because the object may be gone by the time the tween completes.
    WeakRef<SceneObject> self(&Object());
    auto vanish = [self] {
        if (auto* object = self.Get())
            object->Destroy();
    };
    LineRenderer* body = line.Get();
    // Without a line there is nothing to narrow, so the object goes immediately.
    if (!body) {
        vanish();
        return;
    }
    Tweens::To<float>(
        *body, [](LineRenderer& l) { return l.style.widthMultiplier; },
        [](LineRenderer& l, float width) { l.style.widthMultiplier = width; }, 0.0f, RemoveSeconds)
        .SetEase(Ease::InBack)
        .SetTarget(*this)
        .OnComplete(vanish);
}

bool TapToMoveManualLine::IsInExitPath(Vector3 point, float margin) {
    const Traffic& snakes = Snakes();
    // A gliding snake claims its line without limit, while a waiting one claims it only as far as
    // its path test looks. Both check for points first, because Ahead reads the last one.
    auto gliding = [&](const WeakRef<TapToMoveManualLine>& ref) {
        const TapToMoveManualLine* snake = ref.Get();
        return snake && !snake->currentPoints.empty() &&
               snake->Ahead(point, margin, std::numeric_limits<float>::infinity());
    };
    // Only a waiting snake whose line the point is on pays for a path test.
    auto onItsWay = [&](const WeakRef<TapToMoveManualLine>& ref) {
        const TapToMoveManualLine* snake = ref.Get();
        return snake && !snake->currentPoints.empty() &&
               snake->Ahead(point, margin, snake->rayLength.value_or(snake->destroyDistance)) &&
               snake->OnItsWay();
    };
    // Gliding snakes are asked first: they need only arithmetic, and a match saves the ray casts
    // for the waiting ones.
    return std::any_of(snakes.leaving.begin(), snakes.leaving.end(), gliding) ||
           std::any_of(snakes.waiting.begin(), snakes.waiting.end(), onItsWay);
}

void TapToMoveManualLine::Inspect(InspectFields& components) const {
    components.AddFields("TapToMoveManualLine")
        .Add("index", snakeIndex)
        .Add("state", isRemoved  ? "removed"
                      : isMoving ? "gliding"
                                 : "waiting");
}

}  // namespace wr

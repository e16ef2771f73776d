/*
 * Places a UI element in its parent's rectangle from anchors, pivot, anchored position and size
 * delta. Before the first Layout the setters only store values; after it, the local position holds
 * the anchored position plus the anchor point, and changes of anchors, pivot or size lay out the
 * subtree again.
 */
#include "ui/RectTransform.h"

#include "core/SceneObject.h"

namespace wr {
namespace {

Vector2 Scale(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    anchorMin = min;
    anchorMax = max;
    if (placed)
        Layout();
}

void RectTransform::SetPivot(Vector2 value) {
    pivot = value;
    if (placed)
        Layout();
}

Vector2 RectTransform::AnchoredPosition() const {
    return placed ? Object().LocalPosition().XY() - anchorPoint : pendingAnchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    if (!placed) {
        pendingAnchoredPosition = value;
        return;
    }
    // Children are placed relative to this object's origin, so they follow a move without a new
    // layout.
    Object().SetLocalPosition({anchorPoint + value, Object().LocalPosition().z});
}

void RectTransform::SetSizeDelta(Vector2 value) {
    sizeDelta = value;
    if (placed)
        Layout();
}

Vector2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - Scale(sizeDelta, pivot);
}

void RectTransform::SetOffsetMin(Vector2 value) {
    // Moves the minimum corner and leaves the maximum one. With pivot 0.5, size delta 100 and
    // position 0, going from -50 to -30 gives shift 20, position 10 and size delta 80, so the
    // maximum stays at 50.
    Vector2 shift = value - OffsetMin();
    Vector2 anchored = AnchoredPosition() + Scale(shift, Vector2{1, 1} - pivot);
    sizeDelta -= shift;
    SetAnchoredPosition(anchored);
    if (placed)
        Layout();
}

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Scale(sizeDelta, Vector2{1, 1} - pivot);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 shift = value - OffsetMax();
    Vector2 anchored = AnchoredPosition() + Scale(shift, pivot);
    sizeDelta += shift;
    SetAnchoredPosition(anchored);
    if (placed)
        Layout();
}

Vector2 RectTransform::Size() const {
    Rect r = LocalRect();
    return {r.width, r.height};
}

Rect RectTransform::LocalRect() const {
    return LocalRect(ParentRect());
}

Rect RectTransform::ParentRect() const {
    const SceneObject* parent = Object().Parent();
    const RectTransform* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    // Without a parent rectangle the anchors add nothing, and the size is the size delta alone.
    return parentRect ? parentRect->LocalRect() : Rect{};
}

Rect RectTransform::LocalRect(const Rect& parentRect) const {
    Vector2 parentSize{parentRect.width, parentRect.height};
    // With a parent 400 wide, anchors 0 to 1 and size delta -40 the width is 360; pivot 0.5 puts
    // it at -180 to 180 around the origin.
    Vector2 size = Scale(parentSize, anchorMax - anchorMin) + sizeDelta;
    Vector2 min = -Scale(size, pivot);
    return {min.x, min.y, size.x, size.y};
}

std::array<Vector2, 4> RectTransform::WorldCorners() const {
    Rect r = LocalRect();
    auto corner = [&](float x, float y) { return Object().TransformPoint({x, y, 0}).XY(); };
    return {corner(r.x, r.y), corner(r.x, r.y + r.height), corner(r.x + r.width, r.y + r.height),
            corner(r.x + r.width, r.y)};
}

bool RectTransform::ContainsScreenPoint(Vector2 point) const {
    std::array<Vector2, 4> c = WorldCorners();
    // A flattened element (scale 0, as popping items start) covers nothing.
    if (std::abs(Vector2::Cross(c[2] - c[0], c[3] - c[1])) < 1e-6f)
        return false;
    bool allLeft = true, allRight = true;
    for (std::size_t i = 0; i < 4; ++i) {
        // The corners run round the outline, so a point inside lies on the same side of all four
        // edges; one on an edge gives 0 and counts as inside.
        float side = Vector2::Cross(c[(i + 1) % 4] - c[i], point - c[i]);
        allLeft = allLeft && side >= 0;
        allRight = allRight && side <= 0;
    }
    return allLeft || allRight;  // either winding: a negative scale mirrors the corners
}

void RectTransform::Layout() {
    Layout(ParentRect());
}

void RectTransform::Layout(const Rect& parentRect) {
    // Must be read before the anchor point changes, since it is worked out from the old one; this
    // keeps the anchored position through a change of anchors.
    Vector2 anchored = AnchoredPosition();
    Vector2 parentSize{parentRect.width, parentRect.height};
    Vector2 reference = anchorMin + Scale(anchorMax - anchorMin, pivot);
    anchorPoint = parentRect.Min() + Scale(parentSize, reference);
    placed = true;
    Object().SetLocalPosition({anchorPoint + anchored, Object().LocalPosition().z});

    Rect own = LocalRect(parentRect);
    // A child without a RectTransform ends the walk down its branch.
    for (SceneObject* child : Object().Children())
        if (auto* rect = child->GetComponent<RectTransform>())
            rect->Layout(own);
}

void RectTransform::OnCreate() {
    Layout();
}

}  // namespace wr

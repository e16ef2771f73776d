#pragma once
// RectTransform: the rectangle of a UI element, laid out against its parent's rectangle.
//
// Anchors are fractions of the parent's rectangle (its lower-left and upper-right anchor); where the
// two differ, the element stretches with its parent. sizeDelta is how much larger the element is than
// the span between its anchors. The pivot (fractions of the element's own rectangle) is the point that
// the anchored position places, in canvas units from the anchors' reference point on the parent (the
// anchors blended by the pivot).
//
// The element's object carries the result: its local position is the pivot in the parent's space
// (relative to the parent's pivot), so scale, rotation and SetPosition work on UI elements as on any
// object, and world positions under a canvas are screen pixels. Moving the object directly moves its
// anchored position with it.
#include <array>

#include "core/Component.h"
#include "core/Math.h"

namespace wr {

class RectTransform : public Component {
public:
    Vector2 AnchorMin() const { return anchorMin; }
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return pivot; }
    void SetPivot(Vector2 value);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    Vector2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vector2 value);
    /// The lower-left corner measured from the lower-left anchor's point.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 value);
    /// The upper-right corner measured from the upper-right anchor's point.
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 value);

    /// Width and height in canvas units.
    Vector2 Size() const;
    /// The rectangle in the object's local space, the pivot at the origin.
    Rect LocalRect() const;
    /// The corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> WorldCorners() const;
    /// Whether the screen point lies on the element as it is drawn (scale and rotation included).
    bool ContainsScreenPoint(Vector2 point) const;

    /// Places this element and every element below it against their parents' current rectangles.
    void Layout();

protected:
    void OnCreate() override;

private:
    Rect ParentRect() const;
    Rect LocalRect(const Rect& parentRect) const;
    void Layout(const Rect& parentRect);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    // Before the first layout the anchored position waits here; from then on the object's local
    // position holds it, measured from anchorPoint (the parent-space point the anchors gave last time).
    Vector2 pendingAnchoredPosition;
    Vector2 anchorPoint;
    bool placed = false;
};

}  // namespace wr

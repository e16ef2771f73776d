#pragma once
// ScrollRect: lets a tall content rect slide up and down inside the rect of its object (the viewport),
// by drag or by ScrollBy (a mouse wheel), never past either end, and settles it gently on a multiple of
// snapStep when the finger lets go. A press that starts on a button inside it becomes the scroll's drag
// once the pointer has moved DragThreshold canvas units (PointerRouter): the button then hears a
// cancelled release and makes no click. The viewport catches presses between the buttons through a
// graphic of its own.
#include "core/Component.h"
#include "core/WeakRef.h"
#include "tween/Tween.h"
#include "ui/RectTransform.h"

namespace wr {

class ScrollRect : public Component {
public:
    static constexpr float DragThreshold = 24;  // canvas units

    WeakRef<RectTransform> content;  // anchored and pivoted at the viewport's top centre
    float snapStep = 0;              // canvas units between resting places; 0 rests anywhere
    float settleSeconds = 0.3f;

    /// How far the content is scrolled up from its top, 0 to MaxScroll.
    float Scroll() const;
    /// How much of the content does not fit the viewport.
    float MaxScroll() const;
    /// Scrolls at once, within both ends.
    void ScrollTo(float offset);
    /// Glides by delta (positive shows what lies further down) and settles there.
    void ScrollBy(float delta);
    bool Dragging() const { return dragging; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerHeld(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void Inspect(InspectFields& components) const override;

private:
    void GlideTo(float offset);
    float Snapped(float offset) const;

    Tween glide;  // its own settling only: other motion of the content (a page's pop) plays on
    bool dragging = false;
    float dragStartScroll = 0;
    float dragStartY = 0;  // screen pixels
};

}  // namespace wr

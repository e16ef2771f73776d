/*
 * Slides the content by writing its anchored y, which is also where the scroll offset is read back
 * from. A drag writes it at once through ScrollTo; wheel steps and releases go through Snapped and
 * then a tween in GlideTo. Both routes kill the running glide first, so it can't pull against the
 * new position.
 */
#include "ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/InspectFields.h"
#include "core/SceneObject.h"
#include "ui/Canvas.h"
#include "ui/UiTweens.h"

namespace wr {

float ScrollRect::Scroll() const {
    const RectTransform* rect = content.Get();
    return rect ? rect->AnchoredPosition().y : 0;
}

float ScrollRect::MaxScroll() const {
    const RectTransform* rect = content.Get();
    const auto* viewport = GetComponent<RectTransform>();
    if (!rect || !viewport)
        return 0;
    // Content shorter than the viewport gives 0, not a negative number, which std::clamp could not
    // take as its upper bound.
    return std::max(0.0f, rect->Size().y - viewport->Size().y);
}

void ScrollRect::ScrollTo(float offset) {
    glide.Kill();
    if (RectTransform* rect = content.Get()) {
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, std::clamp(offset, 0.0f, MaxScroll())});
    }
}

void ScrollRect::ScrollBy(float delta) {
    GlideTo(Snapped(Scroll() + delta));
}

// The nearest resting place; the far end is one too, though the content's height need not be a multiple.
float ScrollRect::Snapped(float offset) const {
    offset = std::clamp(offset, 0.0f, MaxScroll());
    if (snapStep <= 0)
        return offset;
    // With snapStep 100 and MaxScroll 250, 240 rounds to 200, while 250 rounds up to 300 and is
    // cut back to 250.
    return std::min(std::round(offset / snapStep) * snapStep, MaxScroll());
}

void ScrollRect::GlideTo(float offset) {
    RectTransform* rect = content.Get();
    if (!rect)
        return;
    glide.Kill();
    glide = UiTweens::AnchoredPosition(*rect, {rect->AnchoredPosition().x, offset}, settleSeconds);
    glide.SetEase(Ease::OutCubic).SetUnscaled();
}

void ScrollRect::OnPointerDown(const PointerEvent& event) {
    dragging = true;
    dragStartScroll = Scroll();
    dragStartY = event.screen.y;
    ScrollTo(dragStartScroll);  // a glide under way stops where the finger caught it
}

void ScrollRect::OnPointerHeld(const PointerEvent& event) {
    const float scale = Canvas::ScaleFactor();
    // Measured from the press, so rounding doesn't add up over frames; 60 pixels at scale 2 move
    // the content 30 units.
    if (dragging && scale > 0)
        ScrollTo(dragStartScroll + (event.screen.y - dragStartY) / scale);
}

void ScrollRect::OnPointerUp(const PointerEvent&) {
    // A release with no drag under way starts no glide.
    if (!std::exchange(dragging, false))
        return;
    GlideTo(Snapped(Scroll()));
}

void ScrollRect::Inspect(InspectFields& components) const {
    components.AddFields("ScrollRect").Add("scroll", Scroll()).Add("maxScroll", MaxScroll());
}

}  // namespace wr

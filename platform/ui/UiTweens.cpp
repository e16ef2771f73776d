/*
 * Builds each tween from a getter and a setter for one value, then sets the component's object as
 * its target. The lambdas capture nothing: the component they read and write is the one handed to
 * them, so it has to outlive the motion or the tween be killed first.
 */
#include "ui/UiTweens.h"

namespace wr {

Tween UiTweens::AnchoredPosition(RectTransform& rect, Vector2 end, float durationSeconds) {
    return Tweens::To<Vector2>(
               rect, [](RectTransform& r) { return r.AnchoredPosition(); },
               [](RectTransform& r, Vector2 value) { r.SetAnchoredPosition(value); }, end, durationSeconds)
        .SetTarget(rect.Object());
}

Tween UiTweens::Fade(AlphaGroup& group, float endAlpha, float durationSeconds) {
    return Tweens::To<float>(
               group, [](AlphaGroup& g) { return g.alpha; },
               [](AlphaGroup& g, float value) { g.alpha = value; }, endAlpha, durationSeconds)
        .SetTarget(group.Object());
}

Tween UiTweens::Fade(UiImage& image, float endAlpha, float durationSeconds) {
    return Tweens::To<float>(
               image, [](UiImage& i) { return i.color.a; },
               [](UiImage& i, float value) { i.color.a = value; }, endAlpha, durationSeconds)
        .SetTarget(image.Object());
}

// Animates the whole colour, alpha included, so it writes the same alpha as a Fade of the same
// image.
Tween UiTweens::Tint(UiImage& image, Color end, float durationSeconds) {
    return Tweens::To<Color>(
               image, [](UiImage& i) { return i.color; }, [](UiImage& i, Color value) { i.color = value; },
               end, durationSeconds)
        .SetTarget(image.Object());
}

}  // namespace wr

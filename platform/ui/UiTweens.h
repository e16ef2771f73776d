#pragma once
// Tweens of UI values. Each is tied to the element's object as well as to the component it animates,
// so Tweens::Kill(element) stops every motion of the element, its transform's and these alike.
#include "tween/Tweens.h"
#include "ui/AlphaGroup.h"
#include "ui/RectTransform.h"
#include "ui/UiImage.h"

namespace wr {

class UiTweens {
public:
    /// The anchored position, in canvas units.
    static Tween AnchoredPosition(RectTransform& rect, Vector2 end, float durationSeconds);
    static Tween Fade(AlphaGroup& group, float endAlpha, float durationSeconds);
    /// The alpha of the image's colour.
    static Tween Fade(UiImage& image, float endAlpha, float durationSeconds);
    static Tween Tint(UiImage& image, Color end, float durationSeconds);
};

}  // namespace wr

/*
 * Derives the easing curves from a few "in" functions, which Out and InOut mirror and halve
 * through a function pointer. ApplyEase settles both ends first, so the formulas only see t
 * between 0 and 1.
 */
#include "tween/Ease.h"

#include <cmath>

#include "core/Math.h"

namespace wr {
namespace {
constexpr float BackOvershoot = 1.70158f;
constexpr float InOutBackOvershoot = BackOvershoot * 1.525f;

// Negative while t is below s / (s + 1), about 0.63 for s = 1.70158: this is the pull backwards
// before the move.
float InBack(float t, float s) {
    return t * t * ((s + 1) * t - s);
}
// Every out curve is its in curve turned about the middle, and every in-out curve the two halves of it.
float Out(float (*in)(float), float t) {
    return 1 - in(1 - t);
}
float InOut(float (*in)(float), float t) {
    // For Quad, t = 0.25 gives 0.5² / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875; the halves
    // meet at 0.5.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float Quad(float t) {
    return t * t;
}
float Cubic(float t) {
    return t * t * t;
}
float Sine(float t) {
    return 1 - std::cos(t * math::Pi / 2);
}
float Back(float t) {
    return InBack(t, BackOvershoot);
}
// InOut takes a function of t alone, so the larger overshoot needs its own wrapper.
float WideBack(float t) {
    return InBack(t, InOutBackOvershoot);
}
}  // namespace

float ApplyEase(Ease ease, float t) {
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return Quad(t);
        case Ease::OutQuad:
            return Out(Quad, t);
        case Ease::InOutQuad:
            return InOut(Quad, t);
        case Ease::InCubic:
            return Cubic(t);
        case Ease::OutCubic:
            return Out(Cubic, t);
        case Ease::InOutCubic:
            return InOut(Cubic, t);
        case Ease::InSine:
            return Sine(t);
        case Ease::OutSine:
            return Out(Sine, t);
        case Ease::InOutSine:
            return InOut(Sine, t);
        case Ease::InBack:
            return Back(t);
        case Ease::OutBack:
            return Out(Back, t);
        case Ease::InOutBack:
            return InOut(WideBack, t);
    }
    return t;
}

}  // namespace wr

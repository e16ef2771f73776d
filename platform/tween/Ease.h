#pragma once
// Easing curves: map a tween's linear progress 0..1 to the progress it shows.
namespace wr {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
};

/// The curve of tweens that set none: out-quad, a quick start that settles gently. Sequences play their
/// timeline linearly unless told otherwise.
inline constexpr Ease DefaultEase = Ease::OutQuad;

/// The eased progress at t; exactly 0 at t <= 0 and 1 at t >= 1. The back curves overshoot by Penner's
/// standard amount (s = 1.70158, about 10 %); in-out-back scales it by 1.525 as Penner does.
float ApplyEase(Ease ease, float t);

}  // namespace wr

#pragma once
// The clocks of the running engine. Game logic reads the scaled clock, which stands still while the
// time scale is 0; interface motion reads the unscaled one.
#include "core/Engine.h"

namespace wr {

class Time {
public:
    /// Scaled game time since the run started, in seconds.
    static float Seconds() { return static_cast<float>(Engine::Current().Clock().gameSeconds); }
    static double PreciseSeconds() { return Engine::Current().Clock().gameSeconds; }
    /// Scaled duration of the current frame.
    static float DeltaSeconds() { return static_cast<float>(Engine::Current().Clock().deltaSeconds); }
    static double PreciseDeltaSeconds() { return Engine::Current().Clock().deltaSeconds; }
    static float UnscaledSeconds() { return static_cast<float>(Engine::Current().Clock().unscaledSeconds); }
    static double PreciseUnscaledSeconds() { return Engine::Current().Clock().unscaledSeconds; }
    static float UnscaledDeltaSeconds() {
        return static_cast<float>(Engine::Current().Clock().unscaledDeltaSeconds);
    }
    static float Scale() { return Engine::Current().Clock().timeScale; }
    /// 0 pauses everything on the game clock; negative values count as 0.
    static void SetScale(float scale) { Engine::Current().Clock().timeScale = scale > 0 ? scale : 0; }
    static long Frame() { return Engine::Current().Clock().frame; }
};

}  // namespace wr

/*
 * Computes one sway formula on the CPU and supplies it again as GLSL text, so the two must change
 * together.
 */
#include "render/Wobble.h"

#include <cmath>
#include <numbers>

namespace wr {

float Wobble::Swing(float phase, float lead) const {
    const float stagger = phase / (2 * std::numbers::pi_v<float>);
    // At 4 steps a second and stagger 0.25, 1 s is held at (4 - 0.25) / 4 = 0.9375.
    const float held = (std::floor(seconds * stepsPerSecond + stagger) - stagger) / stepsPerSecond;
    return std::sin(rate * held + phase + lead);
}

std::string_view Wobble::SwingSource() {
    return R"(uniform vec3 u_Wobble;
float WobbleSwing(vec2 phaseAndLead) {
    float stagger = phaseAndLead.x / 6.2831855;
    float held = (floor(u_Wobble.x * u_Wobble.z + stagger) - stagger) / u_Wobble.z;
    return sin(u_Wobble.y * held + phaseAndLead.x + phaseAndLead.y);
}
)";
}

}  // namespace wr

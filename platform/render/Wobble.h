#pragma once
// Wobble: a small sway in time that the vertex stage applies, so a breathing mesh is built once. A vertex
// moves by its sway times sin(rate * t + phase + lead): t is the clock held in steps of 1 / stepsPerSecond,
// each vertex stepping at its own moments (offset by its phase), so that boards of many breathers never
// step together. Wobble::SwingSource is the same function in GLSL; Swing serves bounds on the CPU.
#include <string_view>

namespace wr {

struct Wobble {
    float seconds = 0;  // the frame's game time
    float rate = 0;     // radians a second
    float stepsPerSecond = 1;

    /// Where along its sway a vertex of this phase and lead is, from -1 to 1.
    float Swing(float phase, float lead) const;
    /// GLSL of `float WobbleSwing(vec2 phaseAndLead)`, reading uniform vec3 u_Wobble (seconds, rate, steps).
    static std::string_view SwingSource();
};

}  // namespace wr

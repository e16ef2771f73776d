#pragma once
// What a particle emitter does: when and how many particles it emits, how each one starts, and how
// it changes over its life (life runs from 0 at birth to 1 at death).
#include <vector>

#include "core/Math.h"
#include "core/Random.h"
#include "render/Curve.h"
#include "render/Gradient.h"

namespace wr {

/// A value drawn uniformly between min and max for each particle.
struct FloatRange {
    float min = 0;
    float max = 0;

    float Sample() const { return Random::Range(min, max); }
};

enum class SimulationSpace {
    World,  // particles stay where they were emitted when the emitter moves
    Local,  // particles move, turn and travel with the emitter
};

struct ParticleBurst {
    float timeSeconds = 0;  // into each cycle of the emitter's duration
    int count = 0;
};

struct ParticleSettings {
    // The emitter
    float durationSeconds = 5;  // one cycle; a looping emitter repeats it
    bool looping = true;
    float startDelaySeconds = 0;
    int maxParticles = 1000;  // no emission while this many are alive
    SimulationSpace simulationSpace = SimulationSpace::World;
    bool scaleWithHierarchy = false;   // the object's world scale multiplies shape, speeds and sizes
    bool destroyWhenFinished = false;  // destroy the object once stopped with no particle left

    // Each particle at birth
    FloatRange lifetimeSeconds{1, 1};
    FloatRange speed{1, 1};  // world units per second, outward from the shape's centre
    FloatRange size{1, 1};   // world units across
    FloatRange rotationRadians{0, 0};
    Gradient startColor;        // sampled at a uniform random position for each particle
    float gravityModifier = 0;  // share of the standard downward gravity; negative floats up

    // Emission
    float ratePerSecond = 0;
    float ratePerDistance = 0;  // particles per world unit the emitter travels
    std::vector<ParticleBurst> bursts;

    // Shape: a disc in the view plane; particles start anywhere on it and leave away from its centre
    float circleRadius = 1;

    // Over each particle's life
    Vector2 velocityOverLifetime;           // world units per second, added in world space
    FloatRange rotationSpeedRadians{0, 0};  // per second, drawn for each particle
    Gradient colorOverLifetime;             // multiplies the start colour
    Curve sizeOverLifetime;                 // multiplies the start size
};

}  // namespace wr

/*
 * Simulates particles on the CPU and draws them as one item of textured quads. Each frame OnFrame
 * ages and moves the living particles, then lets Emit turn elapsed time, distance travelled and
 * bursts into Spawn calls. Positions and velocities are stored in simulation space: world
 * particles are placed in the world at birth, while local ones stay relative to the object and
 * Draw turns and shifts them. Play must run before anything is emitted.
 */
#include "render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "core/InspectFields.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "render/LineMesh.h"

namespace wr {
namespace {

// Cycle length is a divisor and a loop step in EmitBursts, so a zero duration must not get
// through.
constexpr double MinDurationSeconds = 0.01;

// The whole particles of a running count, at most limit; the fraction stays for later frames.
int TakeWhole(double& pending, int limit) {
    // A bad rate or distance would otherwise stay in the running count for good, and casting NaN
    // to int is undefined.
    if (!std::isfinite(pending) || pending < 0)
        pending = 0;
    double whole = std::floor(pending + 1e-6);  // 1e-6: sums of frame times fall just short of whole
    // The full whole part is removed even when limit cuts the result, so the excess is dropped,
    // not queued: 5.4 with limit 3 returns 3 and leaves 0.4. The max absorbs the small negative
    // left when the 1e-6 rounded up.
    pending = std::max(pending - whole, 0.0);
    return static_cast<int>(std::min(whole, static_cast<double>(std::max(limit, 0))));
}

}  // namespace

// Does nothing while already playing. A restart resets the clock and the fractions but keeps
// living particles, and takes the current position so that earlier movement does not count as
// distance travelled.
void ParticleEmitter::Play() {
    if (playing)
        return;
    playing = hasPlayed = true;
    secondsSincePlay = pendingByTime = pendingByDistance = 0;
    lastPosition = Object().Position();
}

void ParticleEmitter::OnFrame() {
    float deltaSeconds = Time::DeltaSeconds();
    // Ageing comes before emission, so new particles are first drawn at age 0 and at their spawn
    // place.
    Age(deltaSeconds);
    if (playing)
        Emit(deltaSeconds);
    // Updated after Emit, which still needs the previous frame's position, and also while stopped.
    lastPosition = Object().Position();
    // hasPlayed keeps an emitter that has not started yet from destroying its object.
    if (settings.destroyWhenFinished && hasPlayed && !playing && particles.empty())
        Object().Destroy();
}

void ParticleEmitter::Age(float deltaSeconds) {
    Vector3 gravity = IntoSimulation({0, -StandardGravity * settings.gravityModifier, 0});
    // Drift is added to the movement but not to the velocity, so it stays constant while gravity
    // builds up.
    Vector3 drift = IntoSimulation(Vector3(settings.velocityOverLifetime));
    for (Particle& p : particles) {
        p.ageSeconds += deltaSeconds;
        p.velocity += gravity * deltaSeconds;
        p.position += (p.velocity + drift) * deltaSeconds;
        p.rotationRadians += p.rotationSpeedRadians * deltaSeconds;
    }
    // The negated test also removes particles whose age or lifetime is NaN.
    std::erase_if(particles, [](const Particle& p) { return !(p.ageSeconds < p.lifetimeSeconds); });
}

void ParticleEmitter::Emit(float deltaSeconds) {
    double before = secondsSincePlay - settings.startDelaySeconds;
    secondsSincePlay += deltaSeconds;
    double now = secondsSincePlay - settings.startDelaySeconds;
    if (now <= 0)
        return;
    double duration = std::max(static_cast<double>(settings.durationSeconds), MinDurationSeconds);
    // Only the part of the frame after the delay counts: with a delay of 1 s, a frame from 0.9 to
    // 1.1 s emits for 0.1 s. A run without looping is likewise cut at its duration.
    double from = std::max(before, 0.0);
    double to = settings.looping ? now : std::min(now, duration);

    // Bursts go first, so they get the remaining room under maxParticles before the steady rates
    // do.
    EmitBursts(from, to);
    pendingByTime += std::max(settings.ratePerSecond, 0.0f) * (to - from);
    Spawn(TakeWhole(pendingByTime, settings.maxParticles), false);
    float travelled = Vector3::Distance(lastPosition, Object().Position());
    pendingByDistance += std::max(settings.ratePerDistance, 0.0f) * travelled;
    Spawn(TakeWhole(pendingByDistance, settings.maxParticles), true);

    if (!settings.looping && now >= duration)
        playing = false;
}

// Bursts whose time falls in [from, to) of the emission clock, cycle by cycle.
void ParticleEmitter::EmitBursts(double from, double to) {
    double duration = std::max(static_cast<double>(settings.durationSeconds), MinDurationSeconds);
    // With a 1 s cycle, a frame from 0.2 to 3.5 is cut to 2.5 to 3.5, so a burst at time 0 fires
    // once, at 3.0.
    from = std::max(from, to - duration);  // a frame longer than a cycle fires one cycle's bursts
    for (double cycle = std::floor(from / duration) * duration; cycle < to; cycle += duration)
        for (const ParticleBurst& burst : settings.bursts) {
            double at = cycle + burst.timeSeconds;
            // The half-open window makes a burst on the border of two frames fire in the later one
            // alone.
            if (at >= from && at < to)
                Spawn(burst.count, false);
        }
}

void ParticleEmitter::Spawn(int count, bool alongMove) {
    const SceneObject& object = Object();
    Vector3 here = object.Position();
    float scale = HierarchyScale();
    bool world = settings.simulationSpace == SimulationSpace::World;
    for (int i = 0; i < count && static_cast<int>(particles.size()) < settings.maxParticles; ++i) {
        float angle = Random::Range(0.0f, 2 * math::Pi);
        float radius = settings.circleRadius * scale * std::sqrt(Random::Value());  // even over the disc
        Vector3 outward(std::cos(angle), std::sin(angle), 0);
        Particle p;
        p.lifetimeSeconds = settings.lifetimeSeconds.Sample();
        float speed = settings.speed.Sample() * scale;
        p.startSize = settings.size.Sample() * scale;
        p.rotationRadians = settings.rotationRadians.Sample();
        p.rotationSpeedRadians = settings.rotationSpeedRadians.Sample();
        p.startColor = settings.startColor.Evaluate(Random::Value());
        if (!(p.lifetimeSeconds > 0))
            continue;  // would die unseen, and has no life fraction
        if (world) {
            // Spreads distance-based particles over the frame's path: four land at 0.25, 0.5, 0.75
            // and 1 of the way. None lands on the start, which the previous frame already reached.
            Vector3 centre = alongMove
                                 ? Vector3::Lerp(lastPosition, here,
                                                 (static_cast<float>(i) + 1.0f) / static_cast<float>(count))
                                 : here;
            p.position = centre + object.TransformDirection(outward * radius);
            p.velocity = object.TransformDirection(outward * speed);
        } else {
            p.position = outward * radius;
            p.velocity = outward * speed;
        }
        particles.push_back(p);
    }
}

float ParticleEmitter::HierarchyScale() const {
    // The absolute value keeps sizes and radii positive on a mirrored object. Spawn bakes the
    // scale in, so later scaling leaves living particles as they are.
    return settings.scaleWithHierarchy ? std::abs(Object().WorldScale().x) : 1.0f;
}

Vector3 ParticleEmitter::IntoSimulation(Vector3 worldDirection) const {
    if (settings.simulationSpace == SimulationSpace::World)
        return worldDirection;
    // Undoes the object's rotation, which Draw applies again, so gravity still points down in the
    // world: at 90 degrees, world (0, -1) is stored as (-1, 0).
    return {worldDirection.XY().Rotated(-Object().Rotation() * math::DegToRad), worldDirection.z};
}

void ParticleEmitter::Draw(DrawList& list) const {
    if (particles.empty())
        return;
    bool local = settings.simulationSpace == SimulationSpace::Local;
    const SceneObject& object = Object();
    // The emitter's placement is the same for every particle: worked out once, with one turn each.
    const float frameTurn = local ? object.Rotation() * math::DegToRad : 0;
    const Vector3 origin = local ? object.Position() : Vector3{};
    const float frameCos = std::cos(frameTurn), frameSin = std::sin(frameTurn);
    DrawItem& item = list.Add(RenderSpace::World, sortingLayer, sortingOrder);
    item.material = material.get();
    item.texture = sprite ? sprite->GetTexture().get() : material ? material->mainTexture.get() : nullptr;
    Rect uv = sprite ? sprite->UvRect() : Rect{0, 0, 1, 1};
    for (const Particle& p : particles) {
        float life = p.ageSeconds / p.lifetimeSeconds;  // alive particles have a positive lifetime
        float half = 0.5f * p.startSize * settings.sizeOverLifetime.Evaluate(life);
        Color color = p.startColor * settings.colorOverLifetime.Evaluate(life);
        Vector3 centre =
            local ? origin + Vector3(p.position.XY().Rotated(frameCos, frameSin), p.position.z) : p.position;
        // Local particles turn with the object on top of their own spin; for world particles
        // frameTurn is 0.
        const float turn = p.rotationRadians + frameTurn;
        const float c = std::cos(turn), s = std::sin(turn);
        // Read before the corners are added, so the indices below start at this quad's first
        // vertex.
        std::uint32_t first = item.vertexCount;
        for (Vector2 corner : {Vector2{-1, -1}, Vector2{1, -1}, Vector2{1, 1}, Vector2{-1, 1}}) {
            Vector2 offset = (corner * half).Rotated(c, s);
            // Maps a corner from -1..1 to 0..1 of the texture rectangle: (-1, 1) becomes (0, 1).
            Vector2 share = (corner + Vector2{1, 1}) * 0.5f;
            list.AddVertex(
                item,
                {centre + Vector3(offset), {uv.x + share.x * uv.width, uv.y + share.y * uv.height}, color});
        }
        list.AddIndices(item, {first, first + 1, first + 2, first, first + 2, first + 3});
    }
}

void ParticleEmitter::Inspect(InspectFields& components) const {
    components.AddFields("Particles")
        .Add("alive", static_cast<int>(particles.size()))
        .Add("max", settings.maxParticles)
        .Add("playing", playing);
}

}  // namespace wr

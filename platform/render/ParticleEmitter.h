#pragma once
// ParticleEmitter: emits and simulates particles on the game clock (each frame, in OnFrame) and draws
// them as rotated squares with its material, showing its sprite when it has one. It starts stopped: configure
// `settings`, then Play. Given the same Random seed the same settings give the same particles.
#include <memory>
#include <vector>

#include "core/Component.h"
#include "render/DrawList.h"
#include "render/Material.h"
#include "render/ParticleSettings.h"
#include "render/Sprite.h"

namespace wr {

struct Particle {
    Vector3 position;  // world, or the emitter's frame (unscaled) in local simulation
    Vector3 velocity;
    float ageSeconds = 0;
    float lifetimeSeconds = 1;
    float startSize = 1;
    float rotationRadians = 0;
    float rotationSpeedRadians = 0;
    Color startColor;
};

class ParticleEmitter : public Component, public IRenderer {
public:
    static constexpr float StandardGravity = 9.81f;  // world units per second squared

    ParticleSettings settings;
    std::shared_ptr<Material> material;  // null: the default sprite material
    std::shared_ptr<Sprite> sprite;      // the picture, from an atlas page; null: the material's texture
    int sortingLayer = 0;
    int sortingOrder = 0;

    /// Starts emitting from the start of a cycle; nothing when already playing.
    void Play();
    /// Ends emission; living particles play out.
    void Stop() { playing = false; }
    /// Removes every living particle.
    void Clear() { particles.clear(); }
    bool IsPlaying() const { return playing; }
    const std::vector<Particle>& Particles() const { return particles; }

    void Draw(DrawList& list) const override;

    const IRenderer* AsRenderer() const override { return this; }
    void Inspect(InspectFields& components) const override;

protected:
    void OnFrame() override;

private:
    void Age(float deltaSeconds);
    void Emit(float deltaSeconds);
    void EmitBursts(double from, double to);
    /// Emits up to count particles (never past the limit); alongMove centres their shapes evenly along
    /// the way the emitter travelled this frame, so that a moving emitter leaves no gaps.
    void Spawn(int count, bool alongMove);
    float HierarchyScale() const;
    /// A world direction in the simulation space.
    Vector3 IntoSimulation(Vector3 worldDirection) const;

    std::vector<Particle> particles;
    bool playing = false;
    bool hasPlayed = false;
    double secondsSincePlay = 0;
    double pendingByTime = 0;  // fractional particles carried to the next frame
    double pendingByDistance = 0;
    Vector3 lastPosition;  // world, at the previous frame
};

}  // namespace wr

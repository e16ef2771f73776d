#pragma once
// FX: the game's particle effects, each built fresh from code: the trail behind a gliding snake's head
// (soft specks shed with the distance travelled, a glow streak and twinkling stars), and one-shot bursts
// at a point (a block breaking, ice shattering, the poof of a removed snake, the fireworks of a cleared
// board). A burst emits everything at once and its object destroys itself when the last particle dies.
// The four particle pictures are painted into the atlas on first use. Light (glow, specks, sparkles,
// stars and puffs) draws with one additive material, so it brightens the board where it gathers; chunks
// of matter draw as the board's art does.
#include <array>
#include <memory>
#include <span>
#include <string_view>

#include "core/Image.h"
#include "core/Math.h"
#include "render/Gradient.h"
#include "render/ParticleSettings.h"
#include "render/Sprite.h"

namespace wr {

class Material;
class ParticleEmitter;
class SceneObject;
class Texture;

class FX {
public:
    /// The particle textures.
    enum class Shape { Soft = 0, Star = 1, Chunk = 2, Plain = 3 };
    static constexpr std::array<std::string_view, 4> ShapeNames = {"Soft", "Star", "Chunk", "Plain"};

    static constexpr std::array<Color, 8> Rainbow = {
        Color::FromBytes(255, 214, 10),  Color::FromBytes(255, 90, 95),  Color::FromBytes(255, 140, 40),
        Color::FromBytes(70, 220, 110),  Color::FromBytes(60, 175, 255), Color::FromBytes(175, 95, 245),
        Color::FromBytes(255, 105, 180), Color::FromBytes(255, 255, 255)};

    /// The snake trail, an object "Trail" under parent; emits only while it travels. Sizes in world units.
    static ParticleEmitter& Trail(SceneObject& parent, Vector3 localPosition, Color snakeColor, float size);
    /// Chunks in the block's colours and golden stars.
    static void BlockBreak(Vector3 position, Color blockColor, float size);
    /// Icy chunks and pale stars.
    static void IceShatter(Vector3 position, float size);
    /// A soft purple-pink puff and rainbow stars.
    static void Poof(Vector3 position, float size);
    /// Five staggered volleys of rainbow stars and glow around centre, leaning upwards.
    static void Fireworks(Vector3 centre, float spread, float size);

    /// How a burst looks: exactly count particles at once after delay seconds, in colours drawn from
    /// the first eight of colors, with speeds and sizes drawn from their ranges and lifetimes from 0.6
    /// to 1 of lifetime; gravity is a share of the world's.
    struct BurstStyle {
        std::span<const Color> colors{};
        Shape shape = Shape::Soft;
        int count = 0;
        FloatRange speed{};  // world units per second, outwards
        FloatRange size{};   // world units across
        float lifetime = 1;  // seconds
        float gravity = 0;
        float delay = 0;  // seconds
    };

    /// One burst, an unparented object "FX" at position that destroys itself once its particles have
    /// all died.
    static ParticleEmitter& Burst(Vector3 position, const BurstStyle& style);

    /// The shape's picture, painted into the run's atlas on first use and kept: particles of every
    /// shape draw with the board's art.
    static const std::shared_ptr<Sprite>& SpriteFor(Shape shape);
    /// The additive material of every glowing particle and the trail's streak, made once a run.
    static const std::shared_ptr<Material>& GlowMaterial();
    /// A 64 x 64 white picture whose alpha is the shape.
    static Image PaintShape(Shape shape);
    /// The shape's alpha at (x, y), both from -1 to 1 across the texture.
    static float ShapeAlpha(Shape shape, float x, float y);

private:
    struct Shared;
    static void AddGlowStreak(SceneObject& object, Color snakeColor, float size);
    static void AddSparkles(SceneObject& parent, Color snakeColor, float size);
    /// Each particle takes one of the first eight colours, all equally likely.
    static Gradient RandomFrom(std::span<const Color> colors);
};

}  // namespace wr

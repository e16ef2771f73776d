/*
 * Builds particle objects in code and starts them playing. Trail sets up a looping emitter under a
 * parent, then hangs a streak and star sparkles on it; Burst turns a BurstStyle into a one-shot
 * emitter, and BlockBreak, IceShatter, Poof and Fireworks are combinations of Burst calls with
 * their own numbers. Both paths take pictures from SpriteFor and additive light from GlowMaterial,
 * which fill a cache held as an engine service. The named effects scale speeds and particle sizes
 * by their size argument, while counts and lifetimes stay fixed.
 */
#include "FX.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "GameLook.h"
#include "core/Engine.h"
#include "core/Random.h"
#include "core/SceneObject.h"
#include "render/Material.h"
#include "render/ParticleEmitter.h"
#include "render/SpriteAtlas.h"
#include "render/Texture.h"
#include "render/TrailRenderer.h"

namespace wr {
namespace {

constexpr float Tau = 2 * std::numbers::pi_v<float>;
constexpr int TextureSize = 64;

Color TowardsWhite(Color c, float share) {
    return Color::Lerp(c, Color::White(), share);
}

// Keeps the start colour and fades: alpha keys only.
Gradient Fade(std::vector<AlphaKey> alphas) {
    return Gradient({}, std::move(alphas));
}

}  // namespace

// The pictures belong to the run, like every other painted cache.
struct FX::Shared : IService {
    // Map entries stay put when other shapes are added, so a reference handed out by SpriteFor
    // survives later insertions.
    std::map<Shape, std::shared_ptr<Sprite>> sprites;
    std::shared_ptr<Material> glow;
};

const std::shared_ptr<Material>& FX::GlowMaterial() {
    // A reference to the cached slot, so the assignment below fills the cache itself and later
    // calls return the same material.
    std::shared_ptr<Material>& glow = Engine::Current().Service<Shared>().glow;
    if (!glow) {
        glow = Material::Create(nullptr, "FX Glow");
        glow->blend = BlendMode::Additive;
    }
    return glow;
}

Gradient FX::RandomFrom(std::span<const Color> colors) {
    // A shorter span is taken whole, so three colours give three steps. Rainbow's eight just fit;
    // a ninth colour would be dropped silently.
    return Gradient::Steps(
        {colors.begin(), colors.begin() + std::min<std::ptrdiff_t>(std::ssize(colors), 8)});
}

// Works from the distance r to the centre, or to an inner square for Chunk. Star and Chunk turn
// the distance from their edge into alpha with a factor of 32: the 64 texels span 2 units, so one
// texel is 1/32, and the added 0.5 centres a ramp one texel wide on the edge. The factor therefore
// goes with TextureSize.
float FX::ShapeAlpha(Shape shape, float x, float y) {
    const float r = std::sqrt(x * x + y * y);
    switch (shape) {
        case Shape::Soft: {
            // Squared falloff: 1 at the centre, 0.25 at r = 0.5, and 0 from r = 1 on, so the
            // corners of the picture stay empty.
            float a = math::Clamp01(1 - r);
            return a * a;
        }
        case Shape::Star: {
            // The angle counted in fifths of a turn, shifted so that one tip lies where x is 0 and
            // y is negative. The floor below also wraps negative angles, which keeps f from 0 up
            // to 1 within each arm.
            float turns = (std::atan2(y, x) + std::numbers::pi_v<float> / 2) * 5 / Tau;
            float f = turns - std::floor(turns);
            // g is 1 at a tip (f = 0) and 0 in a notch (f = 0.5), giving radii of 0.95 and 0.45.
            // Squaring pulls the sides inwards: at f = 0.25, g is 0.25 and the radius 0.575
            // instead of 0.7.
            float g = std::min((2 * std::abs(f - 0.5f)) * (2 * std::abs(f - 0.5f)), 1.0f);
            float radius = 0.45f + 0.5f * g;
            return math::Clamp01((radius - r) * 32 + 0.5f);
        }
        case Shape::Chunk: {
            // How far the point lies outside a square of half-width 0.55. Allowing 0.35 beyond it
            // makes a square with rounded corners whose flat sides end at 0.9.
            float dx = std::max(std::abs(x) - 0.55f, 0.0f);
            float dy = std::max(std::abs(y) - 0.55f, 0.0f);
            return math::Clamp01((0.35f - std::sqrt(dx * dx + dy * dy)) * 32 + 0.5f);
        }
        case Shape::Plain:
            return 1;
    }
    // Every named shape has returned by now; this covers a value outside the enum.
    return 1;
}

Image FX::PaintShape(Shape shape) {
    Image image(TextureSize, TextureSize);
    for (int row = 0; row < TextureSize; ++row)
        for (int column = 0; column < TextureSize; ++column) {
            // Maps the picture onto -1 to 1: a centre at 0.5 becomes about -0.984 and one at 63.5
            // about 0.984, so the shapes sit symmetrically.
            const auto [x, y] = Image::PixelCentre(column, row) / TextureSize * 2 - Vector2(1, 1);
            image.At(column, row) = Color32::From(Color::White().WithAlpha(ShapeAlpha(shape, x, y)));
        }
    return image;
}

const std::shared_ptr<Sprite>& FX::SpriteFor(Shape shape) {
    // Indexing adds an empty entry for a new shape, and the reference lets the assignment below
    // fill it. The shape's value also indexes ShapeNames, so the enum and that array must keep the
    // same order.
    std::shared_ptr<Sprite>& sprite = Engine::Current().Service<Shared>().sprites[shape];
    if (!sprite)
        sprite = SpriteAtlas::Current().Add(PaintShape(shape), {0.5f, 0.5f}, TextureSize, {},
                                            "FX " + std::string(ShapeNames[static_cast<std::size_t>(shape)]));
    return sprite;
}

ParticleEmitter& FX::Trail(SceneObject& parent, Vector3 localPosition, Color snakeColor, float size) {
    const float s = size;
    SceneObject& object = SceneObject::Create("Trail", &parent);
    object.SetLocalPosition(localPosition);
    auto& emitter = object.AddComponent<ParticleEmitter>();
    ParticleSettings& p = emitter.settings;
    p.looping = true;
    p.lifetimeSeconds = {0.25f, 0.45f};
    p.speed = {0, 0.3f * s};
    p.size = {0.08f * s, 0.16f * s};
    const Color specks[] = {TowardsWhite(snakeColor, 0.4f), TowardsWhite(snakeColor, 0.75f), Color::White()};
    p.startColor = RandomFrom(specks);
    // Shed specks stay where they were dropped. In the parent's space they would travel along with
    // the snake and leave no trail.
    p.simulationSpace = SimulationSpace::World;
    // At size 1 the cap cannot bind below about 19 units per second: 7 specks per unit x 19 x the
    // longest life of 0.45 s is about 60.
    p.maxParticles = 60;
    p.ratePerSecond = 0;
    // Larger trails shed fewer, bigger specks: 7 per unit of distance at size 1, 3.5 at size 2.
    // The floor of 0.01 keeps a size of zero from dividing by zero.
    p.ratePerDistance = 7 / std::max(s, 0.01f);
    p.circleRadius = 0.12f * s;
    p.sizeOverLifetime = Curve::Flat({{0, 1}, {1, 0}});
    p.colorOverLifetime = Fade({{0, 0.8f}, {1, 0}});
    emitter.sprite = SpriteFor(Shape::Soft);
    emitter.material = GlowMaterial();
    emitter.sortingOrder = GameLook::TrailOrder;
    AddGlowStreak(object, snakeColor, s);
    AddSparkles(object, snakeColor, s);
    emitter.Play();
    return emitter;
}

void FX::AddGlowStreak(SceneObject& object, Color snakeColor, float size) {
    auto& streak = object.AddComponent<TrailRenderer>();
    streak.picture = SpriteAtlas::Current().Plain();
    streak.material = GlowMaterial();
    // This lifetime sets the streak's length: at 5 units per second it reaches back about 1.1
    // units.
    streak.pointLifetimeSeconds = 0.22f;
    streak.minVertexDistance = 0.05f * size;
    streak.style.widthMultiplier = 0.32f * size;
    // Key 0 has full width and key 1 none; the gradient below likewise runs from white at 0.75
    // alpha to the snake's colour at zero alpha, so the streak narrows and fades together.
    streak.style.widthCurve = Curve::Flat({{0, 1}, {1, 0}});
    streak.style.capVertices = 4;
    streak.style.colorGradient =
        Gradient({{0, Color::White()}, {0.4f, TowardsWhite(snakeColor, 0.4f)}, {1, snakeColor}},
                 {{0, 0.75f}, {0.5f, 0.4f}, {1, 0}});
    streak.sortingOrder = GameLook::TrailOrder;
}

void FX::AddSparkles(SceneObject& parent, Color snakeColor, float size) {
    const float s = size;
    // A child object carries this second emitter, beside the specks' emitter on the parent.
    auto& emitter = SceneObject::Create("Sparkles", &parent).AddComponent<ParticleEmitter>();
    ParticleSettings& p = emitter.settings;
    p.looping = true;
    p.lifetimeSeconds = {0.4f, 0.7f};
    p.speed = {0.2f * s, 0.8f * s};
    p.size = {0.12f * s, 0.28f * s};
    p.rotationRadians = {0, Tau};
    const Color stars[] = {Color::White(), Color::FromBytes(255, 230, 120), TowardsWhite(snakeColor, 0.6f)};
    p.startColor = RandomFrom(stars);
    p.simulationSpace = SimulationSpace::World;
    p.maxParticles = 40;
    p.ratePerSecond = 0;
    // Sparser than the specks, 3 per unit of distance at size 1, with the same guard against a
    // size of zero.
    p.ratePerDistance = 3 / std::max(s, 0.01f);
    p.circleRadius = 0.25f * s;
    p.sizeOverLifetime =
        Curve::Flat({{0, 0.2f}, {0.25f, 1}, {0.55f, 0.6f}, {0.75f, 0.9f}, {1, 0}});  // a twinkle
    p.rotationSpeedRadians = {-4, 4};
    p.colorOverLifetime = Fade({{0, 1}, {0.6f, 1}, {1, 0}});
    emitter.sprite = SpriteFor(Shape::Star);
    emitter.material = GlowMaterial();
    emitter.sortingOrder = GameLook::SparkleOrder;
    emitter.Play();
}

// The returned emitter is gone once its object destroys itself, so callers must not hold on to the
// reference. The style's colours are a span, so the array behind them has to live through the
// call.
ParticleEmitter& FX::Burst(Vector3 position, const BurstStyle& style) {
    SceneObject& object = SceneObject::Create("FX");
    object.SetPosition(position);
    auto& emitter = object.AddComponent<ParticleEmitter>();
    ParticleSettings& p = emitter.settings;
    // Outlasts the longest-lived particle by 0.2 seconds: a lifetime of 0.8 gives a duration of 1.
    p.durationSeconds = style.lifetime + 0.2f;
    p.startDelaySeconds = style.delay;
    p.looping = false;
    p.lifetimeSeconds = {0.6f * style.lifetime, style.lifetime};
    p.speed = style.speed;
    p.size = style.size;
    p.rotationRadians = {0, Tau};
    p.startColor = RandomFrom(style.colors);
    p.gravityModifier = style.gravity;
    p.simulationSpace = SimulationSpace::World;
    p.scaleWithHierarchy = true;
    p.destroyWhenFinished = true;
    // The cap equals the single burst at time 0, so the whole count fits.
    p.maxParticles = style.count;
    p.ratePerSecond = 0;
    p.bursts = {{0, style.count}};
    p.circleRadius = style.size.min;
    // Soft looks the same at every angle, so spinning it would not show.
    if (style.shape != Shape::Soft)
        p.rotationSpeedRadians = {-6, 6};
    p.sizeOverLifetime = Curve::Flat({{0, 1}, {0.7f, 0.8f}, {1, 0}});
    p.colorOverLifetime = Fade({{0, 1}, {0.6f, 1}, {1, 0}});
    emitter.sprite = SpriteFor(style.shape);
    if (style.shape != Shape::Chunk)  // chunks are matter and cover; stars and puffs are light
        emitter.material = GlowMaterial();
    emitter.sortingOrder = GameLook::BurstOrder;
    emitter.Play();
    return emitter;
}

void FX::BlockBreak(Vector3 position, Color blockColor, float size) {
    const float s = size;
    // The block's own colour, a darker and a lighter tint, each taken by about a third of the
    // chunks.
    const Color chunks[] = {blockColor, Color::Lerp(blockColor, Color::Black(), 0.35f),
                            TowardsWhite(blockColor, 0.35f)};
    Burst(position, BurstStyle{.colors = chunks,
                               .shape = Shape::Chunk,
                               .count = 18,
                               .speed = {2.5f * s, 5.5f * s},
                               .size = {0.12f * s, 0.3f * s},
                               .lifetime = 0.8f,
                               .gravity = 2.2f});
    const Color stars[] = {Color::White(), Color::FromBytes(255, 214, 10)};
    Burst(position, BurstStyle{.colors = stars,
                               .shape = Shape::Star,
                               .count = 10,
                               .speed = {3 * s, 6 * s},
                               .size = {0.1f * s, 0.22f * s},
                               .lifetime = 0.45f,
                               .gravity = 0.5f});
}

// Chunks fall more gently than a block's (1.6 against 2.2) and live slightly longer. The stars set
// no gravity, so BurstStyle's zero applies and they are not pulled down.
void FX::IceShatter(Vector3 position, float size) {
    const float s = size;
    const Color chunks[] = {Color::FromBytes(160, 235, 255), Color::FromBytes(110, 205, 255), Color::White()};
    Burst(position, BurstStyle{.colors = chunks,
                               .shape = Shape::Chunk,
                               .count = 22,
                               .speed = {2 * s, 5 * s},
                               .size = {0.1f * s, 0.26f * s},
                               .lifetime = 0.9f,
                               .gravity = 1.6f});
    const Color stars[] = {Color::White(), Color::FromBytes(200, 245, 255)};
    Burst(position, BurstStyle{.colors = stars,
                               .shape = Shape::Star,
                               .count = 12,
                               .speed = {1.5f * s, 4 * s},
                               .size = {0.12f * s, 0.28f * s},
                               .lifetime = 0.6f});
}

// Negative gravity lets the puff drift upwards while the stars sink slightly.
void FX::Poof(Vector3 position, float size) {
    const float s = size;
    const Color puff[] = {Color::FromBytes(175, 95, 245), Color::FromBytes(255, 105, 180), Color::White()};
    Burst(position, BurstStyle{.colors = puff,
                               .shape = Shape::Soft,
                               .count = 20,
                               .speed = {1 * s, 3.5f * s},
                               .size = {0.25f * s, 0.5f * s},
                               .lifetime = 0.55f,
                               .gravity = -0.2f});
    Burst(position, BurstStyle{.colors = Rainbow,
                               .shape = Shape::Star,
                               .count = 12,
                               .speed = {2 * s, 4.5f * s},
                               .size = {0.14f * s, 0.3f * s},
                               .lifetime = 0.6f,
                               .gravity = 0.2f});
}

void FX::Fireworks(Vector3 centre, float spread, float size) {
    const float s = size;
    for (int volley = 0; volley < 5; ++volley) {
        float x = Random::Range(-spread, spread);
        // With a spread of 3, heights run from -1.8 to 2.4 about the centre.
        float y = Random::Range(-0.6f * spread, 0.8f * spread);
        Vector3 site = centre + Vector3(x, y, 0);
        float delay = 0.22f * static_cast<float>(volley);
        Burst(site, BurstStyle{.colors = Rainbow,
                               .shape = Shape::Star,
                               .count = 26,
                               .speed = {3 * s, 6 * s},
                               .size = {0.14f * s, 0.32f * s},
                               .lifetime = 1.0f,
                               .gravity = 0.8f,
                               .delay = delay});
        // Shares the stars' site and delay, but without gravity and with a shorter life, so the
        // glow fades in place while the stars fall.
        Burst(site, BurstStyle{.colors = Rainbow,
                               .shape = Shape::Soft,
                               .count = 10,
                               .speed = {1 * s, 2.5f * s},
                               .size = {0.2f * s, 0.4f * s},
                               .lifetime = 0.6f,
                               .delay = delay});
    }
}

}  // namespace wr

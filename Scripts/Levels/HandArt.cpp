/*
 * Paints a pointing gloved hand in code and keeps it as one sprite. Paint asks GloveParts and
 * CuffDistance how far each pixel lies from the shapes, turns the distances into coverage with
 * Cover and stacks the colours with Over. PaintAhead starts that work early, and Hand takes its
 * result or paints on the spot, then adds the picture to the atlas. Both go through one
 * HandService held by the engine, so they share the pending picture and the sprite.
 */
#include "HandArt.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "BoardArt.h"
#include "core/Engine.h"
#include "core/Workers.h"
#include "render/SpriteAtlas.h"

namespace wr {

namespace {

constexpr Color Outline = Color::FromBytes(40, 30, 60);
constexpr Color Glove = Color::FromBytes(255, 255, 255);
constexpr Color GloveShade = Color::FromBytes(206, 214, 236);
constexpr Color Cuff = Color::FromBytes(70, 150, 235);
constexpr Color CuffShade = Color::FromBytes(40, 100, 190);
constexpr float OuterLine = 5;  // frame units outside the shapes
constexpr float InnerLine = 2.2f;

// Distance to the segment from a to b, less the radius: negative inside. The clamp on t holds the
// nearest point between the ends, which makes them round. The ends must differ, or the division is
// by zero.
float Capsule(Vector2 p, Vector2 a, Vector2 b, float radius) {
    const Vector2 ab = b - a;
    const float t = math::Clamp01(Vector2::Dot(p - a, ab) / ab.LengthSquared());
    return Vector2::Distance(p, a + ab * t) - radius;
}

// The box is shrunk by corner on each side and the distance is then reduced by it: the palm's 62
// units with corner 18 leave a core of 26. A side shorter than twice corner would give a core of
// negative size.
float RoundBox(Vector2 p, Rect box, float corner) {
    const Rect core{box.x + corner, box.y + corner, box.width - 2 * corner, box.height - 2 * corner};
    return BoardArt::DistanceToRect(core, p) - corner;
}

// The glove's parts from back to front; each one's thin outline shows where it lies over the others.
std::array<float, 6> GloveParts(Vector2 p) {
    return {RoundBox(p, {40, 32, 62, 62}, 18),                          // palm
            Vector2::Distance(p, {104, 78}) - 11,                       // little finger, curled
            Vector2::Distance(p, {89, 88}) - 12,                        // ring finger
            Vector2::Distance(p, {70, 92}) - 13,                        // middle finger
            Capsule(p, {44, 60}, {22, 84}, 11),                         // thumb
            Capsule(p, {46, 92}, {46, HandArt::Fingertip.y - 9}, 14)};  // index finger
}

float CuffDistance(Vector2 p) {
    return RoundBox(p, {38, 6, 68, 28}, 7);
}

// Straight-alpha "over" of a colour with coverage.
Color Over(Color below, Color above, float coverage) {
    const float a = above.a * coverage;
    const float outA = a + below.a * (1 - a);
    // With nothing painted yet and nothing added, the division below would be by zero.
    if (outA <= 0)
        return Color::Clear();
    const Color mixed = (above * a + below * (below.a * (1 - a))) * (1 / outA);
    return mixed.WithAlpha(outA);
}

// Distances are in frame units; each edge fades over one texture pixel.
float Cover(float distance) {
    // At Density 2, distance 0 gives 0.5, 0.25 inside gives 1 and 0.25 outside gives 0.
    return math::Clamp01(0.5f - distance * HandArt::Density);
}

struct HandService : IService {
    std::shared_ptr<Sprite> hand;
    PendingImage painting;
};

}  // namespace

Image HandArt::Paint() {
    Image image(Width * Density, Height * Density);
    // Rows side by side on the engine's workers: each writes only its own pixels.
    Workers::ParallelFor(static_cast<std::size_t>(image.height), [&](std::size_t row) {
        const int y = static_cast<int>(row);
        for (int x = 0; x < image.width; ++x) {
            const Vector2 p = Image::PixelCentre(x, y) / static_cast<float>(Density);
            const std::array<float, 6> parts = GloveParts(p);
            const float glove = *std::min_element(parts.begin(), parts.end());
            const float cuff = CuffDistance(p);
            // The wide outline goes down first, round all the shapes as one, so that the parts
            // cover it where they meet.
            Color c = Over(Color::Clear(), Outline, Cover(std::min(glove, cuff) - OuterLine));
            // Lit from the upper left.
            const float shade = math::Clamp01((p.x - 30) / 110 * 0.6f + (100 - p.y) / 140 * 0.5f);
            const Color fill = Color::Lerp(Glove, GloveShade, shade);
            for (float part : parts) {
                c = Over(c, Outline, Cover(part - InnerLine));
                c = Over(c, fill, Cover(part));
            }
            c = Over(c, Outline, Cover(cuff - InnerLine));
            c = Over(c, Color::Lerp(Cuff, CuffShade, math::Clamp01((24 - p.y) / 20)), Cover(cuff));
            image.At(x, y) = Color32::From(c);
        }
    });
    return image;
}

void HandArt::PaintAhead() {
    auto& cache = Engine::Current().Service<HandService>();
    // A second call, or one after Hand has built the sprite, starts nothing.
    if (!cache.hand && !cache.painting.Valid())
        cache.painting = Workers::Current().Paint(Paint);
}

std::shared_ptr<Sprite> HandArt::Hand() {
    auto& cache = Engine::Current().Service<HandService>();
    if (!cache.hand) {
        Image pixels = cache.painting.Valid() ? cache.painting.Take() : Paint();
        // 320 pixels over 1.4 units is about 229 pixels to a world unit.
        cache.hand =
            SpriteAtlas::Current().Add(pixels, FingertipPivot(), Height * Density / WorldHeight, {}, "Hand");
    }
    return cache.hand;
}

}  // namespace wr

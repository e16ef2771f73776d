/*
 * Paints the interface's white pictures by evaluating a signed distance at each pixel centre and
 * turning it into coverage. Small shape functions are joined with min, intersected with max and
 * pierced with Cut, Cover turns the result into an anti-aliased alpha, and Layered puts the shape
 * over its shadow. The getters look a sprite up by key in the engine's cache; their maker takes
 * the picture of the same key from that cache and adds it to the atlas. PaintAhead queues pictures
 * under those same keys, so a key and the painter behind it have to agree in both places.
 */
#include "UiArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "SpriteCache.h"
#include "core/Workers.h"
#include "render/SpriteAtlas.h"

namespace wr {

namespace {

using math::Pi;

// --- Distance fields in icon space (-1..1, y up); negative inside -------------------------------------

float Length(Vector2 v) {
    return v.Length();
}

float Circle(Vector2 p, Vector2 c, float r) {
    return Length(p - c) - r;
}

float Box(Vector2 p, Vector2 c, Vector2 half, float corner = 0) {
    Vector2 d{std::abs(p.x - c.x) - half.x + corner, std::abs(p.y - c.y) - half.y + corner};
    Vector2 outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
    return Length(outside) + std::min(std::max(d.x, d.y), 0.0f) - corner;
}

// Distance to the nearest point of a-b, less r, which gives a line with round ends. The points a
// and b must differ, or the division is 0 by 0. Triangle and StarDistance pass r = 0 to get the
// bare distance to an edge.
float Segment(Vector2 p, Vector2 a, Vector2 b, float r) {
    Vector2 pa = p - a, ba = b - a;
    float t = math::Clamp01((pa.x * ba.x + pa.y * ba.y) / (ba.x * ba.x + ba.y * ba.y));
    return Length(pa - ba * t) - r;
}

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// The three edges give an unsigned distance; the sign comes from p lying on the same side of all
// of them. Accepting either all positive or all negative lets callers list the corners in either
// direction.
float Triangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    float d = std::min({Segment(p, a, b, 0), Segment(p, b, c, 0), Segment(p, c, a, 0)});
    float s = Cross(b - a, p - a), t = Cross(c - b, p - b), u = Cross(a - c, p - c);
    bool inside = (s >= 0 && t >= 0 && u >= 0) || (s <= 0 && t <= 0 && u <= 0);
    return inside ? -d : d;
}

/// A ring of radius r and half-thickness w, kept only between the angles (radians, counterclockwise).
float Arc(Vector2 p, Vector2 c, float r, float w, float from, float to) {
    Vector2 q = p - c;
    float angle = std::atan2(q.y, q.x);
    // atan2 answers within -Pi..Pi, so the angle is raised by whole turns until it reaches the
    // start. For the Retry ring, from -1.32 to 3.77, a point at -2.8 becomes 3.48 and lies on the
    // ring. Angles are never lowered, so from should be -Pi or more.
    while (angle < from)
        angle += 2 * Pi;
    if (angle <= to)
        return std::abs(Length(q) - r) - w;
    // In the gap the nearest part is one of the two ends, and measuring to those points gives the
    // ring round caps of radius w.
    Vector2 a = c + Vector2{std::cos(from), std::sin(from)} * r;
    Vector2 b = c + Vector2{std::cos(to), std::sin(to)} * r;
    return std::min(Length(p - a), Length(p - b)) - w;
}

// Turns the point counterclockwise. A shape sampled at the turned point therefore appears turned
// clockwise by the same angle.
Vector2 Rotated(Vector2 p, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// A point is inside only when it is inside the shape and outside the hole, as negating a distance
// swaps its inside and outside.
float Cut(float shape, float hole) {
    return std::max(shape, -hole);
}

float Speaker(Vector2 p) {
    float body = Box(p, {-0.52f, 0}, {0.16f, 0.2f}, 0.04f);
    // The triangle's tip points left. Intersecting it with a box from x = -0.45 to -0.05 trims
    // that tip, which the body covers anyway, and the 0.02 taken off afterwards swells the cone
    // slightly.
    float cone = Triangle(p, {-0.5f, 0}, {-0.05f, 0.52f}, {-0.05f, -0.52f});
    return std::min(body, std::max(cone, Box(p, {-0.25f, 0}, {0.2f, 0.52f})) - 0.02f);
}

float Phone(Vector2 p) {
    return Cut(Box(p, {0, 0}, {0.3f, 0.55f}, 0.1f), Box(p, {0, 0.04f}, {0.2f, 0.38f}, 0.03f));
}

// Three bends stacked downwards from y = 0.36 to -0.36, each starting where the last one ended.
// The sign chooses the side the bends point to, so one function serves both sides of the phone.
float Zigzag(Vector2 p, float x, float sign) {
    float d = 1e9f;
    for (int i = 0; i < 3; ++i) {
        float y0 = 0.36f - 0.24f * static_cast<float>(i);
        d = std::min(d, Segment(p, {x, y0}, {x + 0.1f * sign, y0 - 0.12f}, 0.05f));
        d = std::min(d, Segment(p, {x + 0.1f * sign, y0 - 0.12f}, {x, y0 - 0.24f}, 0.05f));
    }
    return d;
}

float Slash(Vector2 p) {
    return Segment(p, {-0.62f, 0.62f}, {0.62f, -0.62f}, 0.08f);
}

// --- Painting -----------------------------------------------------------------------------------------

float Cover(float distance, float pixel) {
    // A ramp one pixel wide centred on the edge: 0.5 on the edge itself, 1 from half a pixel
    // inside and 0 from half a pixel outside. Passing a multiple of the pixel widens the ramp into
    // a blur.
    return math::Clamp01(0.5f - distance / pixel);
}

/// The edge width of a shadow: the same share of the picture at every size, never sharper than a pixel.
float Soft(float pixel) {
    // At 128 pixels a pixel is 0.0156, so 0.045 wins; at 32 it is 0.0625 and the pixel wins.
    return std::max(pixel, 0.045f);
}

/// Paints a size x size picture whose pixel (c, r) gets colour(p) at p = its centre in -1..1.
Image Paint(int width, int height, const std::function<Color(Vector2 p, float pixel)>& colour) {
    Image image(width, height);
    // The shorter side spans -1..1 and the longer one runs past it at the same scale, so shapes
    // are not stretched. A 32 x 64 picture has a pixel of 0.0625 and a p.y from -2 to 2.
    float pixel = 2.0f / static_cast<float>(std::min(width, height));
    // Rows side by side on the engine's workers: each writes only its own pixels.
    Workers::ParallelFor(static_cast<std::size_t>(height), [&](std::size_t row) {
        const int r = static_cast<int>(row);
        for (int c = 0; c < width; ++c) {
            Vector2 p = Image::PixelCentre(c, r) * pixel -
                        Vector2(static_cast<float>(width), static_cast<float>(height)) * pixel / 2;
            image.At(c, r) = Color32::From(colour(p, pixel));
        }
    });
    return image;
}

/// White over a dark layer: the shade (0..1) darkens the white, the shadow lies under it.
Color Layered(float cover, float shade, float shadow) {
    // The usual "over" blend with a black shadow, divided by alpha because the colour is stored
    // unmultiplied. Cover 0.5, shade 1 and shadow 0.4 give alpha 0.7 and light 0.71. The early
    // return keeps empty pixels from dividing by zero.
    float alpha = cover + shadow * (1 - cover);
    if (alpha <= 0)
        return {0, 0, 0, 0};
    float light = cover * shade / alpha;
    return {light, light, light, alpha};
}

struct Cache : SpriteCache {};

Cache& TheCache() {
    return Engine::Current().Service<Cache>();
}

std::shared_ptr<Sprite> Cached(const std::string& key, const std::function<std::shared_ptr<Sprite>()>& make) {
    return TheCache().Get(key, make);
}

std::shared_ptr<Sprite> Whole(const std::string& name, Image pixels, SpriteBorder border = {}) {
    return SpriteAtlas::Current().Add(pixels, {0.5f, 0.5f}, 100, border, name);
}

float StarDistance(Vector2 p, float outer, float inner) {
    // Distance to a five-pointed star, one point straight up, by folding into one tenth of the turn.
    float angle = std::atan2(p.x, p.y);
    // A tenth of a turn, 36 degrees, is the angle from a point of the star to the next valley. The
    // remainder over 72 degrees, mirrored past 36, brings every direction into that one wedge: 50
    // degrees becomes 22, and 100 becomes 28.
    float sector = 2 * Pi / 10;
    float a = std::fmod(std::abs(angle), 2 * sector);
    if (a > sector)
        a = 2 * sector - a;
    Vector2 q = Vector2{std::sin(a), std::cos(a)} * Length(p);
    Vector2 tip{0, outer}, valley{std::sin(sector) * inner, std::cos(sector) * inner};
    float d = Segment(q, tip, valley, 0);
    // Only one tip-to-valley edge is left to measure after the folding. The centre gives a
    // negative cross product, so negative means the inner side.
    return Cross(valley - tip, q - tip) < 0 ? -d : d;
}

}  // namespace

float UiArt::IconDistance(UiIcon icon, Vector2 p) {
    switch (icon) {
        case UiIcon::Hammer: {
            // The hammer is described upright and sampled at a point turned by 45 degrees, which
            // leans its head to the upper right.
            Vector2 q = Rotated(p - Vector2{0.05f, -0.05f}, Pi / 4);
            float head = Box(q, {0, 0.38f}, {0.48f, 0.2f}, 0.06f);
            float handle = Box(q, {0, -0.2f}, {0.1f, 0.5f}, 0.08f);
            return std::min(head, handle);
        }
        case UiIcon::Remove: {
            // An arrow flying out of a square slot: the snake taken off the board.
            float shaft = Segment(p, {-0.55f, -0.55f}, {0.3f, 0.3f}, 0.1f);
            float head = Triangle(p, {0.62f, 0.62f}, {0.05f, 0.5f}, {0.5f, 0.05f}) - 0.03f;
            float slot = Cut(Box(p, {-0.3f, -0.3f}, {0.42f, 0.42f}, 0.1f),
                             Box(p, {-0.3f, -0.3f}, {0.3f, 0.3f}, 0.04f));
            // The circle bites the upper right corner out of the slot alone, so the arrow leaves
            // through an opening. The shaft and head are joined afterwards and stay whole.
            return std::min({shaft, head, Cut(slot, Circle(p, {0.25f, 0.25f}, 0.32f))});
        }
        case UiIcon::Freeze: {
            float d = 1e9f;
            for (int i = 0; i < 6; ++i) {
                // Six arms 60 degrees apart, the first straight up. Each carries two twigs that
                // start 0.42 along it and lean 0.8 radians to either side.
                float a = Pi / 2 + static_cast<float>(i) * Pi / 3;
                Vector2 dir{std::cos(a), std::sin(a)};
                d = std::min(d, Segment(p, {0, 0}, dir * 0.72f, 0.07f));
                Vector2 fork = dir * 0.42f;
                d = std::min(d, Segment(p, fork, fork + Rotated(dir, 0.8f) * 0.24f, 0.06f));
                d = std::min(d, Segment(p, fork, fork + Rotated(dir, -0.8f) * 0.24f, 0.06f));
            }
            return d;
        }
        case UiIcon::Pause:
            return std::min(Box(p, {-0.24f, 0}, {0.13f, 0.5f}, 0.06f),
                            Box(p, {0.24f, 0}, {0.13f, 0.5f}, 0.06f));
        case UiIcon::Home: {
            float roof = Triangle(p, {0, 0.66f}, {-0.7f, 0.02f}, {0.7f, 0.02f}) - 0.04f;
            float body = Box(p, {0, -0.26f}, {0.46f, 0.36f}, 0.06f);
            float door = Box(p, {0, -0.4f}, {0.13f, 0.22f}, 0.05f);
            // The door and the body both end at y = -0.62, so the cut opens through the floor
            // instead of leaving a closed window.
            return Cut(std::min(roof, body), door);
        }
        case UiIcon::Retry: {
            float ring = Arc(p, {0, 0}, 0.5f, 0.11f, -Pi / 2 + 0.25f, Pi * 1.2f);
            // The arrowhead sits on the arc's starting end, worked out from the same start angle
            // and radius as the ring above; change them together.
            Vector2 end{std::cos(-Pi / 2 + 0.25f) * 0.5f, std::sin(-Pi / 2 + 0.25f) * 0.5f};
            float head = Triangle(p, end + Vector2{0.3f, 0.02f}, end + Vector2{-0.12f, 0.3f},
                                  end + Vector2{-0.12f, -0.28f});
            return std::min(ring, head - 0.02f);
        }
        case UiIcon::Next: {
            float shaft = Box(p, {-0.2f, 0}, {0.38f, 0.13f}, 0.06f);
            float head = Triangle(p, {0.66f, 0}, {0.05f, 0.55f}, {0.05f, -0.55f}) - 0.04f;
            return std::min(shaft, head);
        }
        case UiIcon::Settings: {
            float angle = std::atan2(p.y, p.x);
            // Tripling the cosine and clamping it flattens the tops and bottoms of the eight teeth
            // and steepens their sides. The radius runs from 0.44 to 0.68.
            float teeth = std::clamp(std::cos(angle * 8) * 3.0f, -1.0f, 1.0f);
            float gear = Length(p) - (0.56f + 0.12f * teeth);
            // With a radius that depends on the angle, this value grows faster than the true
            // distance on the sides of the teeth. Scaling it by 0.8 tempers that without moving
            // the edge, which stays at zero.
            return Cut(gear * 0.8f, Circle(p, {0, 0}, 0.22f));
        }
        case UiIcon::SoundOn:
            return std::min({Speaker(p), Arc(p, {-0.1f, 0}, 0.36f, 0.06f, -0.8f, 0.8f),
                             Arc(p, {-0.1f, 0}, 0.62f, 0.06f, -0.8f, 0.8f)});
        case UiIcon::SoundOff:
            return std::min({Speaker(p), Segment(p, {0.22f, 0.22f}, {0.62f, -0.22f}, 0.07f),
                             Segment(p, {0.22f, -0.22f}, {0.62f, 0.22f}, 0.07f)});
        case UiIcon::VibrationOn:
            return std::min({Phone(p), Zigzag(p, -0.5f, -1), Zigzag(p, 0.5f, 1)});
        case UiIcon::VibrationOff:
            // The phone first loses a band 0.17 to each side of the line, and the slash fills only
            // 0.08 of it. The clear gap keeps the two apart in a single colour. The band repeats
            // the end points used in Slash.
            return std::min(Cut(Phone(p), Segment(p, {-0.62f, 0.62f}, {0.62f, -0.62f}, 0.17f)), Slash(p));
        case UiIcon::Clock: {
            // The absolute value of a circle's distance, less 0.1, leaves a ring from 0.46 to
            // 0.66.
            float rim = std::abs(Circle(p, {0, 0}, 0.56f)) - 0.1f;
            float hands =
                std::min(Segment(p, {0, 0}, {0, 0.34f}, 0.08f), Segment(p, {0, 0}, {0.26f, -0.1f}, 0.08f));
            float bell = Box(p, {0, 0.76f}, {0.16f, 0.07f}, 0.03f);
            return std::min({rim, hands, bell});
        }
        case UiIcon::Lock: {
            float shackle = Arc(p, {0, 0.2f}, 0.3f, 0.09f, 0, Pi);
            // The legs continue the shackle's ends at the same half-width and reach y = -0.02,
            // below the body's top at 0.06, so no gap shows.
            float legs =
                std::min(Box(p, {-0.3f, 0.1f}, {0.09f, 0.12f}), Box(p, {0.3f, 0.1f}, {0.09f, 0.12f}));
            float body = Box(p, {0, -0.3f}, {0.5f, 0.36f}, 0.1f);
            float hole = std::min(Circle(p, {0, -0.24f}, 0.1f), Box(p, {0, -0.38f}, {0.04f, 0.12f}));
            return std::min({shackle, legs, Cut(body, hole)});
        }
        case UiIcon::Levels: {
            float tiles = 1;
            for (float x : {-0.42f, 0.0f, 0.42f})
                for (float y : {-0.42f, 0.0f, 0.42f})
                    tiles = std::min(tiles, Box(p, {x, y}, {0.15f, 0.15f}, 0.05f));
            return tiles;
        }
        case UiIcon::Close:
            return std::min(Segment(p, {-0.45f, 0.45f}, {0.45f, -0.45f}, 0.12f),
                            Segment(p, {-0.45f, -0.45f}, {0.45f, 0.45f}, 0.12f));
    }
    // Reached only by a value outside the enum. It reads as far outside everywhere, so such an
    // icon paints fully transparent.
    return 1;
}

Image UiArt::PaintIcon(UiIcon icon, int pixels) {
    return Paint(pixels, pixels, [icon](Vector2 p, float pixel) {
        float cover = Cover(IconDistance(icon, p), pixel);
        // Sampling higher up moves the shadow down by 0.07, and taking off 0.02 makes it slightly
        // larger than the icon.
        float shadow = Cover(IconDistance(icon, p + Vector2{0, 0.07f}) - 0.02f, Soft(pixel)) * 0.4f;
        return Layered(cover, 1, shadow);
    });
}

Image UiArt::PaintStar(int pixels) {
    return Paint(pixels, pixels, [](Vector2 p, float pixel) {
        // Adding 0.06 pulls the outline inwards. The face below is a separate, smaller star about
        // the same centre, and the band between the two becomes the rim.
        float d = StarDistance(p - Vector2{0, -0.04f}, 0.92f, 0.42f) + 0.06f;
        // The bevel: a rim a little darker than the face, the step between them anti-aliased too.
        float face = Cover(StarDistance(p - Vector2{0, -0.04f}, 0.7f, 0.3f), pixel);
        // A crisp drop shadow just under the lower points, not a smudge round the whole star.
        float shadow = Cover(StarDistance(p - Vector2{0, -0.1f}, 0.92f, 0.42f) + 0.07f, Soft(pixel)) * 0.3f;
        // The shade runs from 0.8 on the rim to 1 on the face.
        return Layered(Cover(d, pixel), math::Lerp(0.8f, 1, face), shadow);
    });
}

int UiArt::PixelsFor(float shownSide) {
    constexpr int Step = 32;
    // Rounds up to whole steps with a floor of one: 0 gives 32, 100 gives 128, and 128 stays 128.
    return std::max(1, static_cast<int>(std::ceil(shownSide / Step))) * Step;
}

namespace {

// The size is part of the key, so one icon painted at two sizes makes two entries.
std::string IconKey(UiIcon icon, int pixels) {
    return "icon" + std::to_string(static_cast<int>(icon)) + "@" + std::to_string(pixels);
}

std::string StarKey(int pixels) {
    return "star@" + std::to_string(pixels);
}

Image PaintFace() {
    constexpr int Size = 128;
    return Paint(Size, Size, [](Vector2 p, float pixel) {
        // The rounded corners end about 38 pixels in from the picture's edge, within the 40 of
        // FaceBorder. Enlarging the corner or the margin needs a wider border, or nine-slicing
        // would stretch the curve.
        float outer = Box(p, {0, 0}, {0.96f, 0.96f}, 0.55f);
        float cover = Cover(outer, pixel);
        // The lower lip, a shine along the top, and an even body between.
        float lip = 1 - Cover(Box(p, {0, 0.12f}, {0.96f, 0.84f}, 0.5f), pixel);
        float shine = Cover(Box(p, {0, 0.5f}, {0.7f, 0.2f}, 0.2f), pixel * 6) * 0.08f;
        // The body's 0.92 plus the shine's 0.08 just reaches 1, the most a shade may be.
        return Layered(cover, math::Lerp(0.92f, 0.62f, lip) + shine, 0);
    });
}

Image PaintCard() {
    constexpr int Size = 160;
    return Paint(Size, Size, [](Vector2 p, float pixel) {
        float card = Box(p, {0, 0.03f}, {0.88f, 0.88f}, 0.5f);
        float cover = Cover(card, pixel);
        float rim = Cover(-card - 0.09f, pixel);  // 1 well inside, 0 on the rim band
        // The blur reaches four pixels, or 0.05, beyond the box. Its lowest point is then -0.94 -
        // 0.05 = -0.99, just inside the picture, so the shadow is not cut off.
        float shadow = Cover(Box(p, {0, -0.04f}, {0.9f, 0.9f}, 0.52f), pixel * 8) * 0.45f;
        return Layered(cover, math::Lerp(0.86f, 1, rim), shadow);
    });
}

Image PaintBadge() {
    const int pixels = UiArt::PixelsFor(UiArt::BadgeSide);
    return Paint(pixels, pixels, [](Vector2 p, float pixel) {
        float angle = std::atan2(p.y, p.x);
        // Twelve lobes, with a radius between 0.79 and 0.93.
        float rosette = Length(p) - (0.86f + 0.07f * std::cos(angle * 12));
        float disc = Circle(p, {0, 0}, 0.66f);
        float star = StarDistance(p, 0.5f, 0.22f) + 0.03f;
        // The star lies within the disc, so it has to be tested first.
        float shade = star < 0 ? 1.0f : disc < 0 ? 0.78f : 0.95f;
        return Layered(Cover(rosette * 0.9f, pixel), shade, 0);
    });
}

Image PaintStrip() {
    // Pieces are up to 24 x 46 canvas units.
    return Paint(32, 64, [](Vector2 p, float pixel) {
        // The picture is twice as high as wide, so y runs to 2 and a half height of 1.85 still
        // fits.
        float strip = Box(p, {0, 0}, {0.85f, 1.85f}, 0.3f);
        return Layered(Cover(strip, pixel), 0.85f + 0.15f * std::cos(p.y * 3), 0);
    });
}

// The run's picture of that key: painted ahead on the workers, or now.
std::shared_ptr<Sprite> Made(const std::string& key, const std::string& name, Image (*paint)(),
                             SpriteBorder border = {}) {
    // The maker captures by reference, so it may run only while this call lasts.
    return Cached(key, [&] { return Whole(name, TheCache().Picture(key, paint), border); });
}

}  // namespace

void UiArt::PaintAhead() {
    Cache& cache = TheCache();
    for (int i = 0; i < UiIconCount; ++i) {
        auto icon = static_cast<UiIcon>(i);
        // The key's size must equal PaintIcon's default, IconPixels. The icon is captured by value
        // because the painting can outlast this turn of the loop. Icons of other sizes and the
        // stars have other keys and are not queued here.
        cache.PaintAhead(IconKey(icon, IconPixels), [icon] { return PaintIcon(icon); });
    }
    cache.PaintAhead("face", PaintFace);
    cache.PaintAhead("card", PaintCard);
    cache.PaintAhead("badge", PaintBadge);
    cache.PaintAhead("strip", PaintStrip);
}

std::shared_ptr<Sprite> UiArt::Icon(UiIcon icon, float shownSide) {
    // Sizes that round to the same step share one sprite: 100 and 128 units both use the 128-pixel
    // icon.
    const int pixels = PixelsFor(shownSide);
    const std::string key = IconKey(icon, pixels);
    return Cached(key, [&] {
        return Whole("Icon", TheCache().Picture(key, [icon, pixels] { return PaintIcon(icon, pixels); }));
    });
}

std::shared_ptr<Sprite> UiArt::ButtonFace() {
    return Made("face", "ButtonFace", PaintFace, {FaceBorder, FaceBorder, FaceBorder, FaceBorder});
}

std::shared_ptr<Sprite> UiArt::Card() {
    return Made("card", "Card", PaintCard, {CardBorder, CardBorder, CardBorder, CardBorder});
}

std::shared_ptr<Sprite> UiArt::Star(float shownSide) {
    const int pixels = PixelsFor(shownSide);
    const std::string key = StarKey(pixels);
    return Cached(
        key, [&] { return Whole("Star", TheCache().Picture(key, [pixels] { return PaintStar(pixels); })); });
}

std::shared_ptr<Sprite> UiArt::Badge() {
    return Made("badge", "Badge", PaintBadge);
}

std::shared_ptr<Sprite> UiArt::ConfettiStrip() {
    return Made("strip", "ConfettiStrip", PaintStrip);
}

}  // namespace wr

/*
 * Dresses a LineRenderer as a living snake. Setup must come first: it stores the line and its
 * thickness, picks a shared body material, builds the shadow and the head, and starts the idle
 * routines. From then on Refresh is given the path, tail first, and lays the line's taper, the
 * shadow, the rim and the head along it; the caller sets the body's own points. Textures, sprites
 * and materials are made on first use and kept in one service for all snakes. Breathing is left to
 * the renderer, which gets a phase and an amount, until HoldBreath turns it into fixed sizes.
 */
#include "SnakeSkin.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <numbers>
#include <tuple>
#include <utility>

#include "FX.h"
#include "GameLook.h"
#include "core/Engine.h"
#include "core/InspectFields.h"
#include "core/Random.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "render/LineRenderer.h"
#include "render/Material.h"
#include "render/RenderService.h"
#include "render/Shader.h"
#include "render/Sprite.h"
#include "render/SpriteAtlas.h"
#include "render/SpriteRenderer.h"
#include "render/Texture.h"
#include "tween/Tweens.h"

namespace wr {
namespace {

constexpr int BodyTextureSize = 64;
constexpr int SpriteSize = 128;  // pixels, and pixels per world unit: the circle is 1 unit across
constexpr int LineVertices = 8;  // on every corner and end cap
// The body's centre line turns on an arc of one thickness, so its inner edge turns on half a thickness:
// the skin sweeps through a bend instead of folding at a mitre.
constexpr float BendRadius = 1;
constexpr float BreathRate = 2.6f;
// The breath moves in steps, too small to see at a few per cent of the width, each snake at its own moments.
constexpr float BreathStepsPerSecond = 15;
constexpr float BodyBreath = 0.035f;  // of the width
constexpr float HeadBreath = 0.03f;   // of the head's size, a little after the body (HeadBreathLead)
constexpr float HeadBreathLead = 0.6f;

float Degrees(float radians) {
    return radians * 180 / std::numbers::pi_v<float>;
}

// Axis 0 is x, any other y. The whole scale is read again at each step and only one part replaced,
// so a change made to the other axis meanwhile is kept.
Tween ScaleAxis(SceneObject& object, int axis, float end, float seconds) {
    return Tweens::To<float>(
        object, [axis](SceneObject& o) { return axis == 0 ? o.LocalScale().x : o.LocalScale().y; },
        [axis](SceneObject& o, float value) {
            Vector3 scale = o.LocalScale();
            (axis == 0 ? scale.x : scale.y) = value;
            o.SetLocalScale(scale);
        },
        end, seconds);
}

// Only the multiplier moves; the width curve, and with it the tapered tail, keeps its shape.
Tween WidthTo(LineRenderer& line, float end, float seconds) {
    return Tweens::To<float>(
        line, [](LineRenderer& l) { return l.style.widthMultiplier; },
        [](LineRenderer& l, float width) { l.style.widthMultiplier = width; }, end, seconds);
}

}  // namespace

// Painted once per run and shared by every snake.
struct SnakeSkin::SharedArt : IService {
    // Keyed by pattern alone: the textures hold masks without colour, so one serves snakes of
    // every colour.
    std::map<SnakePattern, std::shared_ptr<Texture>> bodyTextures;
    std::shared_ptr<Sprite> circle;
    std::shared_ptr<Sprite> dome;
    std::shared_ptr<Sprite> tongue;
    std::shared_ptr<Sprite> shadowEdge;
    // Body materials by look: snakes of one colour draw together.
    std::map<std::tuple<SnakePattern, std::uint32_t, float>, std::shared_ptr<Material>> restingBodies;
};

SnakeSkin::SharedArt& SnakeSkin::Art() {
    return Engine::Current().Service<SharedArt>();
}

// --- Colours -----------------------------------------------------------------------------------------

Color SnakeSkin::PaletteColor(int index) {
    // The remainder first: the absolute value of the lowest int does not exist.
    const auto& colors = GameLook::SkinPalette;
    // With five colours, index 7 gives colour 2, and -7 gives a remainder of -2 and so colour 2 as
    // well.
    return colors[static_cast<std::size_t>(std::abs(index % static_cast<int>(colors.size())))];
}

// An automatic colour follows the object's place among its siblings and is worked out at each
// call, whereas the body and head keep the one Setup read.
Color SnakeSkin::CurrentColor() const {
    return autoColor ? PaletteColor(Object().SiblingIndex()) : bodyColor;
}

// --- Body --------------------------------------------------------------------------------------------

void SnakeSkin::Setup(LineRenderer& lineRenderer, float bodyThickness) {
    // The line and thickness are stored first because the builders below read them from the
    // fields.
    line = &lineRenderer;
    thickness = bodyThickness;
    const Color c = CurrentColor();

    // Chosen before Breathe and BuildHead, which copy it into the renderers; a later change here
    // would not reach them.
    breathPhase = Random::Range(0.0f, 2 * std::numbers::pi_v<float>);
    // The breath is the vertex stage's wobble: a still snake's meshes are built once.
    auto& render = Engine::Current().Service<RenderService>();
    // These two belong to the render service, not to this snake, so each Setup writes the same
    // constants.
    render.wobbleRate = BreathRate;
    render.wobbleStepsPerSecond = BreathStepsPerSecond;
    // Pattern repeats per world unit. A repeat is patternLength thicknesses long: 2 thicknesses of
    // 0.5 make 1 unit, so the scale is 1. The lower bound avoids dividing by zero.
    textureScale = 1 / std::max(patternLength * thickness, 0.0001f);
    const Color32 rgba = Color32::From(c);
    // Four bytes in one number serve as the map key: 80, 200, 110, 255 gives 0x50C86EFF. Colours
    // that differ by less than a byte step can share a material.
    const auto packed = static_cast<std::uint32_t>(rgba.r << 24 | rgba.g << 16 | rgba.b << 8 | rgba.a);
    // A new key yields an empty pointer that is filled in place through this reference. The
    // material is shared, so a later change to it would show on every snake of the same look.
    std::shared_ptr<Material>& resting = Art().restingBodies[{pattern, packed, textureScale}];
    if (!resting) {
        resting = Material::Create(Shader::Find(ShaderPath), "SnakeBody");
        resting->mainTexture = BodyTexture(pattern);
        resting->color = c;
        resting->SetColor("_StripeColor", Color::Lerp(c, Color::White(), 0.25f));
        resting->SetColor("_DotColor", Color::Lerp(c, Color::White(), 0.55f));
        resting->SetColor("_OutlineColor", Color::Lerp(c, Color::Black(), 0.45f));
        resting->SetColor("_HighlightColor", Color(1, 1, 1, 0.85f));
        resting->textureScale = {textureScale, 1};
    }
    material = resting;

    lineRenderer.material = material;
    lineRenderer.style.textureMode = LineTextureMode::Tile;
    lineRenderer.style.colorGradient = Gradient::Solid(Color::White());
    lineRenderer.style.widthMultiplier = thickness;
    Breathe(lineRenderer);
    lineRenderer.style.cornerVertices = LineVertices;
    // Set before BuildShadow, which copies this radius so that both lines take the same bends.
    lineRenderer.style.cornerRadius = BendRadius * thickness;
    lineRenderer.style.capVertices = LineVertices;

    if (castShadow)
        BuildShadow();
    // Fills the lists of eyes and pupils and the tongue that the routines started below work on.
    BuildHead(c);
    if (blink) {
        StartRoutine(BlinkLoop());
        StartRoutine(LookAroundLoop());
    }
    if (flickTongue)
        StartRoutine(TongueLoop());
}

// Needs the line and its style already set, since both are read without a check. The shadow has no
// points yet; Refresh gives it the body's, moved by the offset.
void SnakeSkin::BuildShadow() {
    const LineRenderer* body = line.Get();
    auto& shadow = SceneObject::Create("Shadow", &Object()).AddComponent<LineRenderer>();
    shadow.useWorldSpace = true;
    shadow.picture = ShadowEdgeSprite();  // on the atlas: draws with the heads
    shadow.style.colorGradient = Gradient::Solid(Color::Black().WithAlpha(shadowStrength));
    shadow.style.widthMultiplier = thickness;
    Breathe(shadow);
    shadow.style.cornerVertices = LineVertices;
    shadow.style.cornerRadius = body->style.cornerRadius;
    shadow.style.capVertices = LineVertices;
    shadow.sortingLayer = body->sortingLayer;
    // One below the body, so the shadow of this snake stays under its own body.
    shadow.sortingOrder = body->sortingOrder - 1;
    shadowLine = &shadow;
}

// Called by Refresh once the snake is marked. Before Setup has made a head it does nothing, and
// since markLine stays empty the next Refresh tries again.
void SnakeSkin::BuildMark() {
    const LineRenderer* body = line.Get();
    SceneObject* visual = headVisual.Get();
    if (!body || !visual)
        return;
    // Above the shadows (made after them in their order), below the body and the face.
    auto& rim = SceneObject::Create("Mark", &Object()).AddComponent<LineRenderer>();
    rim.useWorldSpace = true;
    rim.picture = SpriteAtlas::Current().Plain();
    rim.style.colorGradient = Gradient::Solid(GameLook::TargetRimColor);
    rim.style.cornerVertices = LineVertices;
    rim.style.cornerRadius = body->style.cornerRadius;  // round the same bends as the body
    rim.style.capVertices = LineVertices;
    rim.sortingLayer = body->sortingLayer;
    rim.sortingOrder = body->sortingOrder - 1;
    markLine = &rim;
    // The rim shows on both sides, hence twice. With markRim 0.1 and thickness 0.5 it grows by 0.1
    // to a width of 0.6, leaving 0.05 visible on either side.
    const float grown = 2 * markRim * thickness;
    rim.style.widthMultiplier = thickness + grown;
    Breathe(rim);
    // This part hangs under the visual, so it takes part in the head's punches and in ShrinkOut.
    headMark = &Part("Mark", *visual, CircleSprite(), GameLook::TargetRimColor, body->sortingLayer,
                     body->sortingOrder - 1);
    headMark->SetLocalScale({headLength * thickness + grown, headWidth * thickness + grown, 1});
    placedPoints.clear();  // the next redraw lays the rim along the body
}

// Hiding only switches the parts off, so marking again reuses them. The first time there is
// nothing to switch on yet; the flag makes the next Refresh build them.
void SnakeSkin::SetMarked(bool shown) {
    marked = shown;
    if (LineRenderer* rim = markLine.Get())
        rim->Object().SetActive(shown);
    if (SceneObject* head = headMark.Get())
        head->SetActive(shown);
}

void SnakeSkin::Refresh(std::span<const Vector3> points, float distanceMoved, Vector3 headDirection) {
    if (marked && !markLine)
        BuildMark();
    LineRenderer* body = line.Get();
    if (!body || points.size() < 2)
        return;
    body->style.tileOffset = distanceMoved;  // the marks stand still on the board

    // A waiting snake's body stands still: then only its breath changes, in steps.
    const bool bodyMoved = points.size() != placedPoints.size() ||
                           std::memcmp(points.data(), placedPoints.data(), points.size_bytes()) != 0 ||
                           std::memcmp(&headDirection, &placedDirection, sizeof headDirection) != 0;
    LineRenderer* shadow = shadowLine.Get();
    // The offset grows with the snake, so thick and thin ones seem to lie equally high for their
    // size.
    const Vector3 offset(shadowOffset * thickness, 0);
    // The comparison is exact, byte for byte, so even the smallest move counts. The copy made here
    // is what the next call compares with.
    if (bodyMoved) {
        placedPoints.assign(points.begin(), points.end());
        placedDirection = headDirection;
        float length = 0;
        for (std::size_t i = 1; i < points.size(); ++i)
            length += Vector3::Distance(points[i - 1], points[i]);
        // The share of the length over which the tail widens. A tailTaper of 2 at thickness 0.5 on
        // a body 10 long gives 0.1, the first tenth. The limits keep this key strictly between the
        // curve's keys at 0 and 1.
        const float taper = std::clamp(tailTaper * thickness / std::max(length, 0.0001f), 0.01f, 0.9f);
        // Small changes of length leave the curve alone, which spares the body and its shadow a
        // new one on nearly every move.
        if (std::abs(taper - lastTaperTime) > 0.001f) {
            lastTaperTime = taper;
            Curve width = Curve::Flat({{0, tailTipWidth}, {taper, 1}, {1, 1}});
            body->style.widthCurve = width;
            if (shadow)
                shadow->style.widthCurve = std::move(width);
        }
        if (shadow) {
            shadow->points.resize(points.size());
            std::transform(points.begin(), points.end(), shadow->points.begin(),
                           [&](Vector3 p) { return p + offset; });
        }
        // The curve is copied on each move, not just when it changes, because the rim may be built
        // long after the taper last did.
        if (LineRenderer* rim = markLine.Get()) {
            rim->points.assign(points.begin(), points.end());
            rim->style.widthCurve = body->style.widthCurve;
        }
    }

    // Noted even when nothing has moved: HoldBreath freezes the breath at this moment.
    breathSeconds = Time::Seconds();

    SceneObject* root = headRoot.Get();
    if (!root)
        return;
    SceneObject* visual = headVisual.Get();
    // The head's parts are placed again only when the body or the head's visual (a punch) has moved.
    if (!bodyMoved && placedVisual == (visual ? visual : root)->PlacementVersion())
        return;
    // The last point is the head's. A heading of (0, 1) turns the root by 90 degrees from its rest
    // along +x.
    root->SetPosition(points.back());
    root->SetRotation(Degrees(std::atan2(headDirection.y, headDirection.x)));
    // Read only after the root is placed, because the visual hangs below it and sits a little
    // ahead of the path's end.
    const Vector3 at = visual ? visual->Position() : root->Position();
    // The head's shadow is a child of the turning visual, so it gets its world position anew here;
    // otherwise its offset would turn with the heading.
    if (SceneObject* s = headShadow.Get())
        s->SetPosition(at + offset);
    // All parts of the face get one common pivot, so they swell about the head's centre and not
    // each about its own.
    if (SceneObject* group = headBody.Get())
        for (const WeakRef<SpriteRenderer>& ref : breathers)
            if (SpriteRenderer* part = ref.Get())
                part->wobblePivot = group->Position();
    if (SceneObject* shine = headShine.Get()) {
        // Fixed in the world, so the light always falls from the upper left whichever way the head points.
        shine->SetPosition(at + Vector3(-0.17f, 0.2f, 0) * thickness);
        shine->SetRotation(35);
    }
    // Taken last, so that the placing done above is not mistaken for a new move at the next call.
    placedVisual = (visual ? visual : root)->PlacementVersion();
}

// Rises smoothly from 0 at edge0 to 1 at edge1, and is flat beyond both. Smooth(0.10, 0.14, 0.12)
// has t 0.5 and gives 0.5. The edges must differ, or this divides by zero.
float SnakeSkin::Smooth(float edge0, float edge1, float x) {
    float t = math::Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

float SnakeSkin::Blobs(float u, float v, std::span<const Blob> blobs) {
    float strongest = 0;
    for (const Blob& blob : blobs)
        for (float k : {-1.0f, 0.0f, 1.0f}) {  // copies one repeat to either side join across the seam
            // Only u repeats. For a blob at u 0.86 and a point at 0.02, the copy at k = -1 is 0.16
            // away instead of 0.84, so its edge carries on past the seam.
            float du = 1.1f * (u - blob.u - k);
            float d = std::sqrt((v - blob.v) * (v - blob.v) + du * du);
            // Full up to 0.8 of the radius and gone at 1.1. The maximum keeps overlapping blobs
            // from adding up past 1.
            strongest = std::max(strongest, 1 - Smooth(0.8f * blob.r, 1.1f * blob.r, d));
        }
    return strongest;
}

// Returns 0 for plain skin up to 1 for a full mark. Here u runs along one repeat, v across the
// body, and across is 0 on the centre line and 1 at both edges.
float SnakeSkin::PatternMask(SnakePattern kind, float u, float v, float across) {
    const float a = std::abs(u - 0.5f);
    switch (kind) {
        case SnakePattern::Bands:
            // Solid from u 0.4 to 0.6, with soft edges that end at 0.36 and 0.64.
            return 1 - Smooth(0.10f, 0.14f, a);
        case SnakePattern::Chevrons:
            // The stripe's middle lies at u 0.7 on the centre line and falls back to 0.35 at both
            // edges, which makes a V.
            return 1 - Smooth(0.07f, 0.11f, std::abs(u - (0.7f - 0.35f * across)));
        case SnakePattern::Diamonds: {
            // The beads sit at u 0, right on the seam; the copies in Blobs make them whole.
            static constexpr Blob beads[] = {{0, 0.27f, 0.07f}, {0, 0.73f, 0.07f}};
            return std::max(1 - Smooth(0.19f, 0.23f, 1.1f * a + std::abs(v - 0.5f)), Blobs(u, v, beads));
        }
        case SnakePattern::Spots: {
            static constexpr Blob spots[] = {
                {0.15f, 0.35f, 0.10f}, {0.55f, 0.66f, 0.12f}, {0.86f, 0.30f, 0.075f}, {0.40f, 0.20f, 0.06f}};
            return Blobs(u, v, spots);
        }
        // Leaves the switch for the dots below, which a value outside the enum would get too.
        case SnakePattern::Dots:
            break;
    }
    static constexpr Blob dots[] = {{0.25f, 0.28f, 0.09f}, {0.75f, 0.72f, 0.09f}};
    return Blobs(u, v, dots);
}

std::shared_ptr<Texture> SnakeSkin::BodyTexture(SnakePattern kind) {
    std::shared_ptr<Texture>& texture = Art().bodyTextures[kind];
    if (texture)
        return texture;
    texture = Texture::Create(BodyTextureSize, BodyTextureSize, "SnakeBody " + std::string(ToName(kind)));
    // The pattern repeats along the body but must not wrap across it, or one edge would blend into
    // the other.
    texture->SetWrapU(WrapMode::Repeat);
    texture->SetWrapV(WrapMode::Clamp);
    texture->SetFilter(FilterMode::Bilinear);
    for (int row = 0; row < BodyTextureSize; ++row)
        for (int column = 0; column < BodyTextureSize; ++column) {
            const auto [u, v] = Image::PixelCentre(column, row) / BodyTextureSize;
            const float across = std::abs(v - 0.5f) * 2;
            // The height of a round body seen from above: 1 on the centre line, 0.8 at across 0.6
            // and 0 at the edge.
            const float roundness = std::sqrt(std::max(0.0f, 1 - across * across));
            const float q =
                ((v - 0.63f) / 0.05f) * ((v - 0.63f) / 0.05f) + ((u - 0.5f) / 0.2f) * ((u - 0.5f) / 0.2f);
            // An oval highlight, 0.2 of a repeat long and 0.05 of the width high on each side of
            // its centre at v 0.63. At u 0.5 and v 0.68 q is 1 and the gloss has ended.
            const float gloss = 1 - Smooth(0.7f, 1.0f, q);
            const float silhouette = 1 - Smooth(0.95f, 1.0f, across);
            // The channels carry masks, not a colour: roundness in red, gloss in green, the
            // pattern in blue and the outline shape in alpha. The body shader has to read them in
            // this order.
            texture->SetPixel(column, row,
                              Color(roundness, gloss, PatternMask(kind, u, v, across), silhouette));
        }
    texture->Apply(true);
    return texture;
}

// --- Head --------------------------------------------------------------------------------------------

std::shared_ptr<Texture> SnakeSkin::NewSpriteTexture(std::string name, int width, int height) {
    auto texture = Texture::Create(width, height, std::move(name));
    texture->SetWrap(WrapMode::Clamp);
    texture->SetFilter(FilterMode::Bilinear);
    return texture;
}

std::shared_ptr<Sprite> SnakeSkin::FinishSprite(const std::shared_ptr<Texture>& texture, Vector2 pivot) {
    return SpriteAtlas::Current().Add(texture->Pixels(), pivot, SpriteSize, {}, texture->Name());
}

// Drops p onto the line through a and b and holds the foot between the ends. For p (3, 4) and the
// segment (0, 0) to (10, 0), t is 0.3 and the distance 4. A segment of no length counts as the
// point a.
float SnakeSkin::SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float lengthSquared = ab.LengthSquared();
    const float t = lengthSquared > 0 ? math::Clamp01(Vector2::Dot(p - a, ab) / lengthSquared) : 0;
    return Vector2::Distance(p, a + ab * t);
}

std::shared_ptr<Sprite> SnakeSkin::CircleSprite() {
    std::shared_ptr<Sprite>& sprite = Art().circle;
    if (!sprite) {
        auto texture = NewSpriteTexture("SnakeCircle", SpriteSize, SpriteSize);
        for (int row = 0; row < SpriteSize; ++row)
            for (int column = 0; column < SpriteSize; ++column) {
                Vector2 p = Image::PixelCentre(column, row);
                float d = Vector2::Distance(p, {64, 64});
                // Opaque up to 63 pixels from the centre and clear from 64, a soft edge one pixel
                // wide.
                texture->SetPixel(column, row, Color::White().WithAlpha(math::Clamp01(64 - d)));
            }
        sprite = FinishSprite(texture, {0.5f, 0.5f});
    }
    return sprite;
}

std::shared_ptr<Sprite> SnakeSkin::DomeSprite() {
    std::shared_ptr<Sprite>& sprite = Art().dome;
    if (!sprite) {
        auto texture = NewSpriteTexture("SnakeDome", SpriteSize, SpriteSize);
        for (int row = 0; row < SpriteSize; ++row)
            for (int column = 0; column < SpriteSize; ++column) {
                Vector2 p = Image::PixelCentre(column, row);
                float d = Vector2::Distance(p, {64, 64});
                float r = math::Clamp01(d / 64);
                // Brightness falls from 1 in the middle to 0.55 at the rim, with 0.91 at six
                // tenths of the radius. The picture is grey so that the renderer's colour can tint
                // it.
                float grey = 0.55f + 0.45f * std::sqrt(std::max(0.0f, 1 - r * r));
                texture->SetPixel(column, row, Color(grey, grey, grey, math::Clamp01(64 - d)));
            }
        sprite = FinishSprite(texture, {0.5f, 0.5f});
    }
    return sprite;
}

std::shared_ptr<Sprite> SnakeSkin::TongueSprite() {
    std::shared_ptr<Sprite>& sprite = Art().tongue;
    if (!sprite) {
        auto texture = NewSpriteTexture("SnakeTongue", SpriteSize, SpriteSize / 2);
        const Vector2 fork(79.36f, 32);
        for (int row = 0; row < SpriteSize / 2; ++row)
            for (int column = 0; column < SpriteSize; ++column) {
                Vector2 p = Image::PixelCentre(column, row);
                // The nearest of three strokes, the stem and two prongs, decides, which joins them
                // at the fork without a seam.
                float m =
                    std::min({SegmentDistance(p, {0, 32}, fork), SegmentDistance(p, fork, {124, 52.48f}),
                              SegmentDistance(p, fork, {124, 11.52f})});
                // Opaque within 3 pixels of a stroke and clear from 4 on.
                texture->SetPixel(column, row, Color::White().WithAlpha(math::Clamp01(3.5f - m + 0.5f)));
            }
        sprite = FinishSprite(texture, {0, 0.5f});  // anchored at the root, so it grows forward
    }
    return sprite;
}

std::shared_ptr<Sprite> SnakeSkin::ShadowEdgeSprite() {
    std::shared_ptr<Sprite>& sprite = Art().shadowEdge;
    if (!sprite) {
        constexpr int Across = 32;  // rows from the right edge (v 0) to the left (v 1); columns all alike
        auto texture = NewSpriteTexture("SnakeShadowEdge", 4, Across);
        for (int row = 0; row < Across; ++row) {
            const float across = std::abs(Image::PixelCentre(0, row).y / Across - 0.5f) * 2;
            // Solid over the inner 0.55 of the half width, then fading to nothing at the edge,
            // which makes the shadow soft along its sides.
            for (int column = 0; column < 4; ++column)
                texture->SetPixel(column, row, Color::White().WithAlpha(1 - Smooth(0.55f, 1.0f, across)));
        }
        sprite = FinishSprite(texture, {0.5f, 0.5f});
    }
    return sprite;
}

// Position and scale are left as created; the caller sets them.
SceneObject& SnakeSkin::Part(const std::string& name, SceneObject& parent,
                             const std::shared_ptr<Sprite>& sprite, Color color, int sortingLayer,
                             int sortingOrder) {
    SceneObject& object = SceneObject::Create(name, &parent);
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.color = color;
    renderer.sortingLayer = sortingLayer;
    renderer.sortingOrder = sortingOrder;
    return object;
}

// Reads the line without a check, so Setup must have stored it. Drawing orders run from o - 1 for
// the shadow to o + 8 for the glints, and later code relies on the body lying at o.
void SnakeSkin::BuildHead(Color c) {
    const LineRenderer* body = line.Get();
    const int layer = body->sortingLayer;
    const int o = body->sortingOrder;
    const float t = thickness;
    auto circle = CircleSprite();
    auto flat = [](float x, float y) { return Vector3(x, y, 1); };

    // Three levels keep the motions apart: the root follows the path, the visual takes punches and
    // the final shrinking, and the group inside it holds what breathes.
    SceneObject& root = SceneObject::Create("SnakeHead", &Object());
    SceneObject& visual = SceneObject::Create("Visual", &root);
    visual.SetLocalPosition({0.2f * t, 0, 0});
    SceneObject& flick = Part("Tongue", visual, TongueSprite(), Color::FromBytes(235, 60, 90), layer, o + 1);
    flick.SetLocalPosition({0.4f * t * headLength, 0, 0});
    flick.SetLocalScale(flat(0, 0.55f * t));  // hidden until it flicks
    SceneObject& group = SceneObject::Create("Body", &visual);
    Part("Outline", group, circle, Color::Lerp(c, Color::Black(), 0.45f), layer, o + 2)
        .SetLocalScale(flat(headLength * t, headWidth * t));
    if (castShadow) {
        SceneObject& shadow =
            Part("Shadow", visual, circle, Color::Black().WithAlpha(shadowStrength), layer, o - 1);
        shadow.SetLocalScale(flat(headLength * t, headWidth * t));
        headShadow = &shadow;
    }
    // Smaller than the outline by 0.2 thicknesses in all, so a dark border of 0.1 shows all round:
    // 0.05 units at thickness 0.5.
    Part("Face", group, DomeSprite(), c, layer, o + 3)
        .SetLocalScale(flat((headLength - 0.2f) * t, (headWidth - 0.2f) * t));
    SceneObject& shine = Part("Shine", visual, circle, Color::White().WithAlpha(0.55f), layer, o + 4);
    shine.SetLocalScale(flat(0.42f * t, 0.24f * t));

    auto place = [](SceneObject& object, Vector3 position, Vector3 scale) {
        object.SetLocalPosition(position);
        object.SetLocalScale(scale);
    };
    for (float s : {1.0f, -1.0f}) {  // the left side first: the head faces +x, so +y is its left
        place(Part("Blush", group, circle, Color(1, 0.47f, 0.6f, 0.6f), layer, o + 4),
              {-0.2f * t, 0.48f * s * t, 0}, flat(0.3f * t, 0.2f * t));
        SceneObject& eye = SceneObject::Create(s > 0 ? "EyeL" : "EyeR", &group);
        eye.SetLocalPosition({0.14f * t, 0.3f * s * t, 0});
        Part("Ring", eye, circle, Color::FromBytes(40, 30, 50), layer, o + 5)
            .SetLocalScale(Vector3::One() * (0.54f * t));
        Part("White", eye, circle, Color::White(), layer, o + 6).SetLocalScale(Vector3::One() * (0.45f * t));
        SceneObject& pupil = Part("Pupil", eye, circle, Color::FromBytes(25, 20, 35), layer, o + 7);
        // The same 0.06 ahead of the eye's centre that LookAroundLoop uses for looking straight
        // ahead.
        place(pupil, {0.06f * t, 0, 0}, Vector3::One() * (0.27f * t));
        // The glints are in the pupil's own units.
        place(Part("Glint", pupil, circle, Color::White(), layer, o + 8), {0.18f, 0.2f, 0},
              Vector3::One() * 0.42f);
        place(Part("Glint2", pupil, circle, Color::White(), layer, o + 8), {-0.2f, -0.18f, 0},
              Vector3::One() * 0.2f);
        eyes.emplace_back(&eye);
        pupils.emplace_back(&pupil);
    }
    // Only the group's parts breathe. The tongue, the shine and the head's shadow hang directly
    // under the visual and are not gathered here.
    for (SpriteRenderer* part : group.GetComponentsInChildren<SpriteRenderer>(true)) {
        part->wobbleScale = HeadBreath;
        part->wobble = {breathPhase, HeadBreathLead};
        breathers.emplace_back(part);
    }
    headRoot = &root;
    headVisual = &visual;
    headBody = &group;
    headShine = &shine;
    tongue = &flick;
}

Routine SnakeSkin::BlinkLoop() {
    while (true) {
        // The wait comes first, and its random length keeps snakes built together from blinking
        // together.
        co_await WaitSeconds{Random::Range(2.0f, 5.0f)};
        for (const WeakRef<SceneObject>& ref : eyes)
            if (SceneObject* eye = ref.Get()) {
                Tweens::Kill(*eye, true);  // a blink still running ends first, eye open
                // Two passes of 0.07 seconds, shut to a tenth and back. The way back ends at the
                // height it started from, so it has to start with the eye fully open.
                ScaleAxis(*eye, 1, 0.1f, 0.07f).SetLoops(2, LoopType::Yoyo);
            }
    }
}

Routine SnakeSkin::LookAroundLoop() {
    const float t = thickness;
    while (true) {
        co_await WaitSeconds{Random::Range(1.5f, 4.0f)};
        Vector3 gaze(0.06f * t, 0, 0);  // straight ahead
        // About four times in ten the gaze returns to the front; otherwise it goes to a random
        // spot near the eye's centre.
        if (Random::Value() >= 0.4f) {
            gaze.x = Random::Range(-0.02f, 0.07f) * t;
            gaze.y = Random::Range(-0.06f, 0.06f) * t;
        }
        for (const WeakRef<SceneObject>& ref : pupils)
            if (SceneObject* pupil = ref.Get()) {
                Tweens::Kill(*pupil);  // a new gaze starts from where the pupil stands
                Tweens::MoveLocal(*pupil, gaze, 0.15f).SetEase(Ease::OutQuad);
            }
    }
}

Routine SnakeSkin::TongueLoop() {
    // The tongue's sprite is one unit long, so its x scale is its length in the parent's units.
    const float length = 0.75f * thickness;
    while (true) {
        co_await WaitSeconds{Random::Range(1.5f, 4.0f)};
        SceneObject* flick = tongue.Get();
        if (!flick)
            continue;
        Tweens::Kill(*flick, true);
        // Out, a short dip, out again, a brief hold and back in, 0.4 seconds altogether. Ending at
        // x scale 0 hides the tongue until the next flick.
        Tweens::NewSequence(*flick)
            .Append(ScaleAxis(*flick, 0, length, 0.08f))
            .Append(ScaleAxis(*flick, 0, 0.7f * length, 0.06f))
            .Append(ScaleAxis(*flick, 0, length, 0.06f))
            .AppendInterval(0.1f)
            .Append(ScaleAxis(*flick, 0, 0, 0.1f));
    }
}

// A punch still running is brought to its end first, so the new one starts from the resting scale
// and quick repeats do not leave the head misshapen.
void SnakeSkin::PunchHead(Vector3 punch, float seconds) {
    if (SceneObject* visual = headVisual.Get()) {
        Tweens::Kill(*visual, true);
        Tweens::PunchScale(*visual, punch, seconds, 6, 0.6f);
    }
}

void SnakeSkin::PlayLaunch() {
    PunchHead({0.25f, -0.15f, 0}, 0.3f);  // stretches along the heading and narrows
}

void SnakeSkin::PlayBump() {
    PunchHead({-0.2f, 0.15f, 0}, 0.25f);  // squashes and widens
}

// The swing is a share of the plain thickness for body, shadow and rim alike. With a common phase
// they swell by the same amount, so the rim's margin stays even.
void SnakeSkin::Breathe(LineRenderer& part) const {
    part.wobbleWidth = BodyBreath * thickness;
    part.wobble = {breathPhase, 0};
}

// Replaces the renderer's breath with the size it had at the last Refresh, so that nothing jumps
// when the breathing stops.
void SnakeSkin::HoldBreath() {
    Wobble then = Engine::Current().Service<RenderService>().WobbleNow();
    then.seconds = breathSeconds;
    const float body = then.Swing(breathPhase, 0);
    for (const WeakRef<LineRenderer>* ref : {&line, &shadowLine, &markLine})
        if (LineRenderer* part = ref->Get()) {
            // The swing is added to the width before the wobble is set to zero, or it would be
            // lost. At thickness 0.5 a full swing of 1 adds 0.0175. A second call adds nothing to
            // the lines, as their wobble is zero by then.
            part->style.widthMultiplier += part->wobbleWidth * body;
            part->wobbleWidth = 0;
        }
    for (const WeakRef<SpriteRenderer>& ref : breathers)
        if (SpriteRenderer* part = ref.Get())
            part->wobbleScale = 0;
    // The head's parts are frozen through their common parent, with the lead that BuildHead gave
    // them.
    if (SceneObject* group = headBody.Get())
        group->SetLocalScale(Vector3::One() * (1 + HeadBreath * then.Swing(breathPhase, HeadBreathLead)));
}

// Shrinks the head and thins the shadow; the body line itself is not shortened or thinned here.
void SnakeSkin::ShrinkOut(float duration) {
    HoldBreath();  // as it was last drawn
    SceneObject* visual = headVisual.Get();
    if (!visual)
        return;
    // Stopped without jumping to its end, so the shrinking starts from the size a punch has just
    // reached.
    Tweens::Kill(*visual);
    Tweens::Scale(*visual, {}, duration).SetEase(Ease::InBack);
    if (LineRenderer* shadow = shadowLine.Get())
        WidthTo(*shadow, 0, duration).SetEase(Ease::InBack).SetTarget(*visual);
}

void SnakeSkin::StartTrail() {
    SceneObject* root = headRoot.Get();
    // Without a head there is nothing to follow, and a child named "Trail" means that one is
    // already there.
    if (!root || root->Find("Trail"))
        return;
    // Under the root, not the visual, so the head's punches do not scale it.
    FX::Trail(*root, {-0.3f * thickness, 0, 0}, CurrentColor(), 2.4f * thickness);
}

void SnakeSkin::Inspect(InspectFields& components) const {
    components.AddFields("SnakeSkin")
        .Add("pattern", ToName(pattern))
        .Add("color", CurrentColor())
        .Add("taper", lastTaperTime)
        .Add("marked", marked);
}

void SnakeSkin::OnDestroy() {
    // Routines stop first, so none can start a new tween after the old ones are killed.
    StopAllRoutines();
    auto kill = [](const WeakRef<SceneObject>& ref) {
        if (SceneObject* object = ref.Get())
            Tweens::Kill(*object);
    };
    kill(headVisual);
    std::for_each(eyes.begin(), eyes.end(), kill);
    std::for_each(pupils.begin(), pupils.end(), kill);
    kill(tongue);
    // Gives up this snake's hold only; the shared entry in restingBodies keeps the material for
    // others of the same look.
    material.reset();
}

}  // namespace wr

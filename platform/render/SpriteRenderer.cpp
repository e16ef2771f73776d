/*
 * Turns a sprite into world-space quads and keeps them between frames. Drawing and measuring both
 * go through WorldQuads, which compares the present looks and placement with those of the last
 * build and, on a difference, builds local quads, moves them into the world and measures them. The
 * wobble is not baked into the positions: each vertex carries its own sway, so a swinging sprite
 * keeps its mesh while the clock runs.
 */
#include "render/SpriteRenderer.h"

#include <array>

#include "core/InspectFields.h"
#include "core/SceneObject.h"
#include "render/RenderService.h"

namespace wr {

namespace {

// Corner positions and texture coordinates along one axis: 2 stops for a plain quad, 4 for nine slices.
struct Stops {
    std::array<float, 4> position{};
    std::array<float, 4> uv{};
    std::uint32_t count = 2;  // stops used: 2, or 4 when sliced
};

// Positions are in local units, borders in pixels. For 100 pixels at 100 per unit with borders of
// 20, drawn 3 units long from -1.5, the positions are -1.5, -1.3, 1.3, 1.5 and the texture stops
// 0, 0.2, 0.8, 1 of the uv range, so only the middle stretches.
Stops SliceAxis(float start, float length, float uvStart, float uvLength, float borderLow, float borderHigh,
                float pixels, float pixelsPerUnit) {
    Stops stops;
    float sliceLow = borderLow / pixelsPerUnit, sliceHigh = borderHigh / pixelsPerUnit;
    if (sliceLow + sliceHigh > std::abs(length) && sliceLow + sliceHigh > 0) {
        // Too small for both borders: shrink them together, as corners cannot overlap.
        float shrink = std::abs(length) / (sliceLow + sliceHigh);
        // Borders of 0.2 and 0.2 on a length of 0.3 shrink by 0.75 to 0.15 each and meet. The
        // texture stops below stay as they are, so the whole corner is squeezed, not cropped.
        sliceLow *= shrink;
        sliceHigh *= shrink;
    }
    float uvPerPixel = pixels > 0 ? uvLength / pixels : 0;
    stops.position = {start, start + sliceLow, start + length - sliceHigh, start + length};
    stops.uv = {uvStart, uvStart + borderLow * uvPerPixel, uvStart + uvLength - borderHigh * uvPerPixel,
                uvStart + uvLength};
    stops.count = 4;
    return stops;
}

// count keeps its default of 2, so the two unused stops are not read.
Stops PlainAxis(float start, float length, float uvStart, float uvLength) {
    Stops stops;
    stops.position = {start, start + length};
    stops.uv = {uvStart, uvStart + uvLength};
    return stops;
}

}  // namespace

void SpriteRenderer::AppendLocalQuads(Mesh& mesh) const {
    Rect uv = sprite->UvRect();
    Vector2 pivot = sprite->Pivot();
    Stops xs, ys;
    if (drawMode == SpriteDrawMode::Sliced) {
        SpriteBorder border = sprite->Border();
        Rect pixels = sprite->TextureRect();
        float ppu = sprite->PixelsPerUnit();
        // Starting at minus pivot times size puts the pivot at the local origin: pivot 0.5 and
        // size 3 start at -1.5.
        xs = SliceAxis(-pivot.x * size.x, size.x, uv.x, uv.width, border.left, border.right, pixels.width,
                       ppu);
        ys = SliceAxis(-pivot.y * size.y, size.y, uv.y, uv.height, border.bottom, border.top, pixels.height,
                       ppu);
    } else {
        Rect bounds = sprite->Bounds();
        xs = PlainAxis(bounds.x, bounds.width, uv.x, uv.width);
        ys = PlainAxis(bounds.y, bounds.height, uv.y, uv.height);
    }
    // Flipping mirrors the picture about the pivot.
    float signX = flipX ? -1.0f : 1.0f, signY = flipY ? -1.0f : 1.0f;
    // Indices count from the vertices already in the mesh, so the quads can be appended to others.
    auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (std::uint32_t row = 0; row < ys.count; ++row)
        for (std::uint32_t column = 0; column < xs.count; ++column)
            mesh.vertices.push_back({{signX * xs.position[column], signY * ys.position[row], 0},
                                     {xs.uv[column], ys.uv[row]},
                                     color});
    for (std::uint32_t row = 0; row + 1 < ys.count; ++row)
        for (std::uint32_t column = 0; column + 1 < xs.count; ++column) {
            // a and b are neighbours in one row, c and d the same columns in the next. With four
            // stops, first 0, row 1 and column 2, they are 6, 7, 10 and 11.
            std::uint32_t a = first + row * xs.count + column, b = a + 1;
            std::uint32_t c = a + xs.count, d = c + 1;
            mesh.indices.insert(mesh.indices.end(), {a, b, d, a, d, c});
        }
}

const KeptMesh& SpriteRenderer::WorldQuads() const {
    // Whatever the build below reads from this renderer must be listed here, or a change to it
    // would leave old quads on screen. Material and sorting are left out because Draw reads them
    // afresh.
    Looks looks{sprite.get(), color, drawMode, size, flipX, flipY, wobbleScale, wobblePivot, wobble};
    if (looks == builtLooks && builtPlacement == Object().PlacementVersion())
        return quads;
    quads.mesh.Clear();
    AppendLocalQuads(quads.mesh);
    for (Vertex& vertex : quads.mesh.vertices) {
        vertex.position = Object().TransformPoint(vertex.position);
        if (wobbleScale != 0) {
            // The offset at full swing: a vertex 2 units right of the pivot with a scale of 0.03
            // moves by 0.06. It is taken from the world position, as the pivot is in world space.
            vertex.sway = (vertex.position - wobblePivot).XY() * wobbleScale;
            vertex.wobble = wobble;
        }
    }
    quads.Measure();
    const Vector3 scale = Object().WorldScale();
    flat = scale.x == 0 || scale.y == 0;
    builtLooks = looks;
    builtSprite = sprite;
    builtPlacement = Object().PlacementVersion();
    return quads;
}

void SpriteRenderer::Draw(DrawList& list) const {
    if (!sprite)
        return;
    // This call also refreshes flat, so it must come before the test of flat below.
    const KeptMesh& world = WorldQuads();
    DrawItem& item = list.Add(RenderSpace::World, sortingLayer, sortingOrder);
    item.material = material.get();
    item.texture = sprite->GetTexture().get();
    // Scaled to nothing, as a part waiting to pop up is, it covers no pixel; its empty item keeps the
    // frame's items the same while it waits, so the kept drawing order holds.
    if (!flat)
        list.AddKept(item, world);
}

std::optional<Rect> SpriteRenderer::WorldBounds() const {
    if (!sprite)
        return std::nullopt;
    // Asks for the wobble anew instead of using the one stored in the last collected list.
    return WorldQuads().BoundsAt(Engine::Current().Service<RenderService>().WobbleNow());
}

void SpriteRenderer::Inspect(InspectFields& components) const {
    components.AddFields("Sprite")
        .Add("sprite", sprite ? InspectFields::Value(sprite->NameOrTextureName()) : nullptr)
        .Add("color", color)
        .Add("layer", sortingLayer)
        .Add("order", sortingOrder)
        .Add("enabled", IsEnabled());
}

}  // namespace wr

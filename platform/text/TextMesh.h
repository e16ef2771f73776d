#pragma once
// Text as draw items: glyph quads of a layout, textured from the font's atlas pages and drawn with the
// distance-field text shader. World labels and UI text both draw through here.

#include "render/DrawList.h"
#include "text/TextLayout.h"

namespace wr {

/// Maps layout coordinates into the draw item's space: origin + x * right + y * up.
struct TextPlacement {
    Vector3 origin;
    Vector2 right{1, 0};
    Vector2 up{0, 1};

    Vector3 Apply(Vector2 point) const {
        return {origin.x + point.x * right.x + point.y * up.x, origin.y + point.x * right.y + point.y * up.y,
                origin.z};
    }
};

/// Where and how one text is drawn.
struct TextDrawSettings {
    RenderSpace space = RenderSpace::World;
    int sortingLayer = 0;
    int sortingOrder = 0;
    const Material* material = nullptr;  // from TextMaterial::Create
    TextPlacement placement;
    Color color = Color::White();
};

/// Appends the quads of the layout's glyphs on one atlas page to the item, in its space.
void AppendGlyphQuads(DrawList& list, DrawItem& item, const TextLayout& layout, int page,
                      const TextPlacement& placement, Color color);

/// Adds one draw item for each atlas page the layout uses (usually one).
void DrawText(DrawList& list, const TextLayout& layout, const GlyphAtlas& atlas,
              const TextDrawSettings& settings);

}  // namespace wr

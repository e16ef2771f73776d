/*
 * Turns a finished layout into textured quads. DrawText splits the text by atlas page, because a
 * draw item carries a single texture, and AppendGlyphQuads then fills each item with the glyphs of
 * its page. The atlas must be that of the font the layout was made with, since the slots index its
 * pages.
 */
#include "text/TextMesh.h"

#include <algorithm>

namespace wr {

void AppendGlyphQuads(DrawList& list, DrawItem& item, const TextLayout& layout, int page,
                      const TextPlacement& placement, Color color) {
    const float texel = 1.0f / GlyphAtlas::PageSize;
    for (const PlacedGlyph& glyph : layout.glyphs) {
        if (glyph.slot.page != page)
            continue;
        const Rect& q = glyph.quad;
        const AtlasSlot& s = glyph.slot;
        // Pixels become texture coordinates from 0 to 1, so x = 512 maps to 0.5. Slots and quads
        // both count y upwards, so low corners pair with low corners and no flip is needed.
        const Vector2 uvLow{static_cast<float>(s.x) * texel, static_cast<float>(s.y) * texel};
        const Vector2 uvHigh{static_cast<float>(s.x + s.width) * texel,
                             static_cast<float>(s.y + s.height) * texel};
        // Read before the vertices are added, since each one moves the count. The item's second
        // quad starts at 4 and gets the triangles 4, 5, 6 and 4, 6, 7.
        const std::uint32_t first = item.vertexCount;
        list.AddVertex(item, {placement.Apply(q.Min()), uvLow, color});
        list.AddVertex(item, {placement.Apply({q.x + q.width, q.y}), {uvHigh.x, uvLow.y}, color});
        list.AddVertex(item, {placement.Apply(q.Max()), uvHigh, color});
        list.AddVertex(item, {placement.Apply({q.x, q.y + q.height}), {uvLow.x, uvHigh.y}, color});
        list.AddIndices(item, {first, first + 1, first + 2, first, first + 2, first + 3});
    }
}

void DrawText(DrawList& list, const TextLayout& layout, const GlyphAtlas& atlas,
              const TextDrawSettings& settings) {
    for (int page = 0; page < atlas.PageCount(); ++page) {
        const bool used = std::any_of(layout.glyphs.begin(), layout.glyphs.end(),
                                      [page](const PlacedGlyph& glyph) { return glyph.slot.page == page; });
        if (!used)
            continue;
        DrawItem& item = list.Add(settings.space, settings.sortingLayer, settings.sortingOrder);
        item.material = settings.material;
        item.texture = atlas.Page(page);
        AppendGlyphQuads(list, item, layout, page, settings.placement, settings.color);
    }
}

}  // namespace wr

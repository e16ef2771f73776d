/*
 * Renders glyphs on demand and remembers them. Load and Default hand out fonts from the engine's
 * FontCache. Find looks a code point up and on a miss calls Render, which takes a FreeType bitmap,
 * turns it into a distance field and places that in the atlas.
 */
#include "text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

#include "core/Log.h"
#include "text/FontCache.h"

namespace wr {

Font& Font::Load(std::string_view path) {
    return Engine::Current().Service<FontCache>().Load(path);
}

Font& Font::Default() {
    return Engine::Current().Service<FontCache>().Default();
}

Font::Font(FT_FaceRec_* fontFace, std::string fontName)
    : face(fontFace), name(std::move(fontName)), atlas(name) {
    if (!face)
        return;
    FT_Set_Pixel_Sizes(face, 0, BasePixelSize);
    // Unscaled design units keep the metrics exact; the pixel metrics of the size are rounded.
    const float unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 1.0f;
    metrics = {face->ascender / unitsPerEm, face->descender / unitsPerEm, face->height / unitsPerEm};
    hasKerning = FT_HAS_KERNING(face);
}

Font::~Font() {
    if (face)
        FT_Done_Face(face);
}

const Glyph* Font::Find(char32_t codepoint) {
    if (!face)
        return nullptr;
    if (auto found = glyphs.find(codepoint); found != glyphs.end())
        return &found->second;
    // Blank glyphs and ones that failed to load are stored too, so they are not tried again.
    return &glyphs.emplace(codepoint, Render(codepoint)).first->second;
}

void Font::Prepare(std::u32string_view codepoints) {
    for (char32_t codepoint : codepoints)
        Find(codepoint);
}

float Font::Kerning(const Glyph& left, const Glyph& right) const {
    if (!hasKerning)
        return 0;
    FT_Vector kerning{};
    if (FT_Get_Kerning(face, left.index, right.index, FT_KERNING_UNSCALED, &kerning) != 0)
        return 0;
    // Unscaled kerning is in design units: -128 in a face of 2048 units gives -0.0625 em.
    return static_cast<float>(kerning.x) / face->units_per_EM;
}

Glyph Font::Render(char32_t codepoint) {
    Glyph glyph;
    glyph.index = FT_Get_Char_Index(face, codepoint);
    // Unhinted, so advances scale linearly to every drawn size.
    if (FT_Load_Glyph(face, glyph.index, FT_LOAD_NO_HINTING) != 0)
        return glyph;
    FT_GlyphSlot slot = face->glyph;
    // linearHoriAdvance is in 16.16 fixed-point pixels: 2621440 is 40 pixels, or 0.625 em at the
    // base size of 64. It is set before the blank check below so that a space still moves the pen.
    glyph.advance = static_cast<float>(slot->linearHoriAdvance) / 65536.0f / BasePixelSize;

    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 || slot->bitmap.width == 0 ||
        slot->bitmap.rows == 0)
        return glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int inkWidth = static_cast<int>(bitmap.width), inkHeight = static_cast<int>(bitmap.rows);
    coverage.resize(static_cast<std::size_t>(inkWidth) * static_cast<std::size_t>(inkHeight));
    // Copied row by row because pitch, the step between rows, can exceed the ink width.
    for (int row = 0; row < inkHeight; ++row)
        std::copy_n(bitmap.buffer + row * bitmap.pitch, inkWidth,
                    coverage.begin() + static_cast<std::ptrdiff_t>(row) * inkWidth);
    // The field is derived from the anti-aliased bitmap, which copes with tiny features and overlapping
    // contours that distances to the outline get wrong.
    field.Render(coverage, inkWidth, inkHeight, SpreadPixels, distances);
    const int width = inkWidth + 2 * SpreadPixels, height = inkHeight + 2 * SpreadPixels;
    const int left = slot->bitmap_left - SpreadPixels, top = slot->bitmap_top + SpreadPixels;

    glyph.slot = atlas.Insert(width, height, distances);
    // A glyph without a slot is still returned with its advance, so the text around it keeps its
    // layout.
    if (!glyph.slot && !warnedAtlasFull) {
        warnedAtlasFull = true;
        Log::Warning("Font '" + name + "': glyph atlas is full; further glyphs are not drawn");
    }
    const float base = BasePixelSize;
    // Ink of 30 by 40 with bitmap_left 2 and bitmap_top 40 gives a box of 46 by 56, left -6 and
    // top 48, so the quad starts at (-0.09375, -0.125) and measures 0.71875 by 0.875.
    glyph.quad = {static_cast<float>(left) / base, static_cast<float>(top - height) / base,
                  static_cast<float>(width) / base, static_cast<float>(height) / base};
    return glyph;
}

}  // namespace wr

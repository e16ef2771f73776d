/*
 * Turns the characters of a font file into distance fields with boxes and advances in em. Open
 * fixes the pixel size, Render has FreeType rasterise at that size and passes the coverage to
 * DistanceField, and pixel lengths are then divided by the base size. Metrics and Kerning work
 * from design units instead, divided by the units per em, so all the lengths agree. Render reuses
 * member buffers and FreeType's single glyph slot, so calls on one face must not overlap.
 */
#include "text/FreeTypeFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "text/Font.h"

namespace wr {

std::unique_ptr<FreeTypeFace> FreeTypeFace::Open(const std::string& file) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &face) != 0) {
        // No object owns the library yet, so it has to be released here.
        FT_Done_FreeType(library);
        return nullptr;
    }
    // A width of 0 tells FreeType to use the height for both.
    FT_Set_Pixel_Sizes(face, 0, Font::BasePixelSize);
    return std::unique_ptr<FreeTypeFace>(new FreeTypeFace(library, face));
}

FreeTypeFace::FreeTypeFace(FT_LibraryRec_* freeType, FT_FaceRec_* fontFace)
    : library(freeType), face(fontFace) {}

FreeTypeFace::~FreeTypeFace() {
    // The face goes first: FT_Done_FreeType also destroys the faces of its library, so the other
    // order would release it twice.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

FontMetrics FreeTypeFace::Metrics() const {
    // Unscaled design units keep the metrics exact; the pixel metrics of the size are rounded.
    const float unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 1.0f;
    return {face->ascender / unitsPerEm, face->descender / unitsPerEm, face->height / unitsPerEm};
}

std::optional<RenderedGlyph> FreeTypeFace::Render(char32_t codepoint) {
    RenderedGlyph glyph;
    // A character the font lacks gives index 0, so the font's missing-glyph shape is rendered
    // instead of nothing.
    glyph.index = FT_Get_Char_Index(face, codepoint);
    // Unhinted, so advances scale linearly to every drawn size.
    if (FT_Load_Glyph(face, glyph.index, FT_LOAD_NO_HINTING) != 0)
        return std::nullopt;
    FT_GlyphSlot slot = face->glyph;
    constexpr int Base = Font::BasePixelSize, Spread = Font::SpreadPixels;
    // The linear advance is 16.16 fixed point in pixels: 2097152 / 65536 is 32 pixels, and 32 / 64
    // is 0.5 em.
    glyph.advance = static_cast<float>(slot->linearHoriAdvance) / 65536.0f / Base;

    // A blank glyph such as a space leaves with its advance and an empty field, which Font::Render
    // takes to mean that no atlas slot is needed.
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 || slot->bitmap.width == 0 ||
        slot->bitmap.rows == 0)
        return glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int inkWidth = static_cast<int>(bitmap.width), inkHeight = static_cast<int>(bitmap.rows);
    coverage.resize(static_cast<std::size_t>(inkWidth) * static_cast<std::size_t>(inkHeight));
    // Rows are copied one at a time because the pitch can be larger than the width, while
    // DistanceField expects them packed.
    for (int row = 0; row < inkHeight; ++row)
        std::copy_n(bitmap.buffer + row * bitmap.pitch, inkWidth,
                    coverage.begin() + static_cast<std::ptrdiff_t>(row) * inkWidth);
    // The field is derived from the anti-aliased bitmap, which copes with tiny features and overlapping
    // contours that distances to the outline get wrong.
    distanceField.Render(coverage, inkWidth, inkHeight, Spread, glyph.field);
    glyph.width = inkWidth + 2 * Spread;
    glyph.height = inkHeight + 2 * Spread;
    // The margin widens the box on all sides. Ink 30 x 45 with left 2 and top 45 gives left -6,
    // top 53 and height 61, so the quad starts at (-6/64, -8/64) em.
    const int left = slot->bitmap_left - Spread, top = slot->bitmap_top + Spread;
    glyph.quad = {static_cast<float>(left) / Base, static_cast<float>(top - glyph.height) / Base,
                  static_cast<float>(glyph.width) / Base, static_cast<float>(glyph.height) / Base};
    return glyph;
}

float FreeTypeFace::Kerning(std::uint32_t left, std::uint32_t right) const {
    if (!FT_HAS_KERNING(face))
        return 0;
    FT_Vector kerning{};
    if (FT_Get_Kerning(face, left, right, FT_KERNING_UNSCALED, &kerning) != 0)
        return 0;
    // Unscaled kerning is in design units: -128 at 2048 units per em is -0.0625 em.
    return static_cast<float>(kerning.x) / face->units_per_EM;
}

}  // namespace wr

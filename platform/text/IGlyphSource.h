#pragma once
// IGlyphSource: where a font's glyphs come from when they are not baked: a typeface that renders
// them on demand. The baked atlas needs none, so a build without a rasteriser still draws its text.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/Math.h"

namespace wr {

struct FontMetrics {
    float ascender = 0;    // top of the tallest glyphs above the baseline
    float descender = 0;   // bottom of the lowest glyphs, below the baseline (negative)
    float lineHeight = 0;  // baseline to baseline

    bool operator==(const FontMetrics&) const = default;
};

/// One glyph as the source renders it; all lengths in em.
struct RenderedGlyph {
    std::uint32_t index = 0;          // the face's glyph index, for kerning
    float advance = 0;                // pen movement after the glyph
    Rect quad;                        // the distance field's box, relative to the pen on the baseline
    int width = 0, height = 0;        // the field's pixels; none for a blank glyph (space)
    std::vector<std::uint8_t> field;  // width x height, rows from the top
};

class IGlyphSource {
public:
    virtual ~IGlyphSource() = default;
    virtual FontMetrics Metrics() const = 0;
    /// The glyph's distance field; nothing when the source cannot load it.
    virtual std::optional<RenderedGlyph> Render(char32_t codepoint) = 0;
    /// Extra advance between two neighbouring glyphs, by glyph index (negative pulls them together).
    virtual float Kerning(std::uint32_t left, std::uint32_t right) const = 0;
};

}  // namespace wr

#pragma once
// Glyph: one character of a font as text layout uses it. All lengths are in em.
#include <cstdint>
#include <optional>

#include "core/Math.h"
#include "text/GlyphAtlas.h"

namespace wr {

struct Glyph {
    std::uint32_t index = 0;        // the face's glyph index, for kerning
    float advance = 0;              // pen movement after the glyph
    Rect quad;                      // the distance field's box, relative to the pen on the baseline
    std::optional<AtlasSlot> slot;  // none for blank glyphs (space) or when the atlas is full

    bool operator==(const Glyph&) const = default;
};

}  // namespace wr

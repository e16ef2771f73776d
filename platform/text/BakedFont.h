#pragma once
// BakedFont: a font's glyphs rendered ahead, at build time, into its first atlas page, with the
// metrics and kerning that lay them out. Read back at start it takes no rasteriser and no time to
// render: the build bakes the game's characters (tools/BakeFont.cpp).
//
// On disk, beside each other: NAME.png (the page up to its top shelf, grey: the field's value) and NAME.json:
//   {"baseSize": 64, "spread": 8, "metrics": [ascender, descender, lineHeight], "shelf": [x, y, height],
//    "glyphs": [[codepoint, index, advance, quadX, quadY, quadWidth, quadHeight, slotX, slotY,
//                slotWidth, slotHeight], ...],   (a blank glyph stops after the quad)
//    "kerning": [[leftIndex, rightIndex, value], ...]}
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Image.h"
#include "text/Glyph.h"
#include "text/IGlyphSource.h"

namespace wr {

struct KerningPair {
    std::uint32_t left = 0, right = 0;  // glyph indices
    float value = 0;

    bool operator==(const KerningPair&) const = default;
};

struct BakedFont {
    FontMetrics metrics;
    std::vector<std::pair<char32_t, Glyph>> glyphs;  // slots on page 0
    std::vector<KerningPair> kerning;                // the pairs of baked glyphs that kern
    Image page;                                      // rows from the bottom, GlyphAtlas::PageSize wide
    GlyphShelf shelf;

    /// The baked font at a resource path without its extensions. Nothing, without a word, when it has
    /// no NAME.json; with a warning naming the file (and the member) when it cannot be used whole. A
    /// glyph or pair that is malformed warns and is left out.
    static std::optional<BakedFont> Read(std::string_view path);
    /// The text of NAME.json.
    std::string MetricsText() const;
    /// The page as NAME.png holds it: one byte a pixel, rows from the top.
    std::vector<std::uint8_t> GreyPage() const;
};

}  // namespace wr

#pragma once
// Text layout: turns a string and its settings into positioned glyph quads. It knows no units: sizes,
// the box and the result share whatever unit the caller draws in (world units, canvas pixels).
#include <string_view>
#include <vector>

#include "core/Math.h"
#include "text/Font.h"

namespace wr {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

struct TextLayoutSettings {
    float size = 1;  // the em: text of size 1 has glyphs about 0.7 tall
    /// Chooses the largest size from minSize to maxSize at which the text fits the box.
    bool autoSize = false;
    float minSize = 0;
    float maxSize = 0;
    HorizontalAlignment horizontal = HorizontalAlignment::Center;
    VerticalAlignment vertical = VerticalAlignment::Middle;
    /// Centred on the origin. With a width, lines wrap at spaces to fit it; a zero width or height
    /// aligns to the origin on that axis instead and never limits the text.
    Vector2 boxSize;
    float lineSpacing = 1;  // times the font's line height

    bool operator==(const TextLayoutSettings&) const = default;
};

struct PlacedGlyph {
    Rect quad;       // where the glyph's distance field goes
    AtlasSlot slot;  // where it is in the atlas
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    float size = 0;  // the size used (the chosen one when auto-sizing); 0 when there was nothing to lay out
    int lineCount = 0;
    /// The widest line's width, and the height from the first line's ascender to the last one's descender.
    Vector2 extent;
    bool fits = true;
};

/// Lays out UTF-8 text; rendering any glyphs not yet in the font's atlas. '\n' starts a new line.
TextLayout LayOutText(Font& font, std::string_view utf8, const TextLayoutSettings& settings);

}  // namespace wr

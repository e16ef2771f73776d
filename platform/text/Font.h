#pragma once
// Font: one typeface whose glyphs are rendered as signed distance fields into a glyph atlas, at one
// base size, so text stays sharp at any size it is drawn at. Glyphs render on first use, or ahead in
// one pass with Prepare so that no frame of play pays for them.
//
// All metrics are in em: multiply by the size the text is drawn at.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/Math.h"
#include "text/DistanceField.h"
#include "text/GlyphAtlas.h"

struct FT_FaceRec_;

namespace wr {

struct Glyph {
    std::uint32_t index = 0;        // the face's glyph index, for kerning
    float advance = 0;              // pen movement after the glyph
    Rect quad;                      // the distance field's box, relative to the pen on the baseline
    std::optional<AtlasSlot> slot;  // none for blank glyphs (space) or when the atlas is full
};

struct FontMetrics {
    float ascender = 0;    // top of the tallest glyphs above the baseline
    float descender = 0;   // bottom of the lowest glyphs, below the baseline (negative)
    float lineHeight = 0;  // baseline to baseline
};

class Font {
public:
    static constexpr int BasePixelSize = 64;
    /// How far, in base pixels, the distance field reaches either side of an edge: the widest outline.
    static constexpr int SpreadPixels = 8;
    static constexpr const char* DefaultFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    /// The font at a resource path ("GameAssets/Fonts/Title" finds Title.ttf or Title.otf under the
    /// content root; an absolute file path is read as is), loaded once per run. A missing or unreadable
    /// font warns, naming the path, and gives the default font.
    static Font& Load(std::string_view path);
    /// The default font; without it, a font without a face that draws nothing.
    static Font& Default();

    /// Takes ownership of the face; a null face makes a font that draws nothing.
    Font(FT_FaceRec_* face, std::string name);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return name; }
    bool HasFace() const { return face != nullptr; }
    const FontMetrics& Metrics() const { return metrics; }

    /// The glyph for a code point, rendered into the atlas on first use; null without a face.
    const Glyph* Find(char32_t codepoint);
    /// Renders every glyph of the code points that is not rendered yet.
    void Prepare(std::u32string_view codepoints);
    /// How many glyphs this font has rendered.
    int RenderedCount() const { return static_cast<int>(glyphs.size()); }
    /// Extra advance between two neighbouring glyphs (negative pulls them together).
    float Kerning(const Glyph& left, const Glyph& right) const;

    const GlyphAtlas& Atlas() const { return atlas; }

private:
    Glyph Render(char32_t codepoint);

    FT_FaceRec_* face;
    std::string name;
    FontMetrics metrics;
    bool hasKerning = false;
    std::unordered_map<char32_t, Glyph> glyphs;  // element addresses stay put as it grows
    GlyphAtlas atlas;
    bool warnedAtlasFull = false;
    DistanceField field;  // buffers kept from glyph to glyph
    std::vector<std::uint8_t> coverage, distances;
};

}  // namespace wr

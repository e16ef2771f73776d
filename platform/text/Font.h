#pragma once
// Font: one typeface whose glyphs are signed distance fields in a glyph atlas, at one base size, so
// text stays sharp at any size it is drawn at. A font baked at build time starts with its atlas
// filled; other glyphs render from its face on first use, or ahead in one pass with Prepare so that
// no frame of play pays for them.
//
// All metrics are in em: multiply by the size the text is drawn at.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "text/BakedFont.h"
#include "text/Glyph.h"
#include "text/GlyphAtlas.h"
#include "text/IGlyphSource.h"

namespace wr {

class Font {
public:
    static constexpr int BasePixelSize = 64;
    /// How far, in base pixels, the distance field reaches either side of an edge: the widest outline.
    static constexpr int SpreadPixels = 8;
    static constexpr const char* DefaultFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    /// Opens a font's face when a glyph outside its baked atlas is first asked for; null when none can be.
    using FaceOpener = std::function<std::unique_ptr<IGlyphSource>()>;

    /// The font at a resource path ("GameAssets/Fonts/Title" finds the baked Title.json and Title.png,
    /// else Title.ttf or Title.otf, under the content root; an absolute file path is read as is),
    /// loaded once per run. A missing or unreadable font warns, naming the path, and gives the default.
    static Font& Load(std::string_view path);
    /// The default font; without it, a font without a face that draws nothing.
    static Font& Default();

    /// Every glyph from the face; a null face makes a font that draws nothing.
    Font(std::unique_ptr<IGlyphSource> face, std::string name);
    /// The baked glyphs, and the face openFace gives (if any) for the rest.
    Font(BakedFont baked, FaceOpener openFace, std::string name);
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return name; }
    /// Whether it can draw anything: it has a face or baked glyphs.
    bool HasFace() const { return face || openFace || !glyphs.empty(); }
    const FontMetrics& Metrics() const { return metrics; }

    /// The glyph for a code point, rendered into the atlas on first use; null when the font has no
    /// face to render one it has not baked (which warns once per code point).
    const Glyph* Find(char32_t codepoint);
    /// Renders every glyph of the code points that is not rendered yet.
    void Prepare(std::u32string_view codepoints);
    /// How many glyphs this font holds, baked or rendered.
    int RenderedCount() const { return static_cast<int>(glyphs.size()); }
    /// Extra advance between two neighbouring glyphs (negative pulls them together).
    float Kerning(const Glyph& left, const Glyph& right) const;

    const GlyphAtlas& Atlas() const { return atlas; }
    /// The glyphs of the code points (rendered first where needed) and their atlas as they are baked;
    /// nothing when they do not fit the atlas's first page.
    std::optional<BakedFont> Bake(std::u32string_view codepoints);

private:
    Glyph Render(char32_t codepoint);

    std::unique_ptr<IGlyphSource> face;
    FaceOpener openFace;  // until the face is opened
    std::string name;
    FontMetrics metrics;
    std::unordered_map<char32_t, Glyph> glyphs;             // element addresses stay put as it grows
    std::unordered_map<std::uint64_t, float> bakedKerning;  // by left << 32 | right glyph index
    GlyphAtlas atlas;
    bool warnedAtlasFull = false;
    std::set<char32_t> warnedMissing;
};

}  // namespace wr

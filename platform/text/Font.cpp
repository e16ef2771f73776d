/*
 * Serves glyphs by code point from one map and fills the gaps on demand. Find looks in the map
 * first, then opens a pending face, then has Render draw the distance field and place it in the
 * atlas. Prepare and Bake both go through Find, so they share its map and its warnings. A font
 * built from baked data begins with the map, the kerning table and the first atlas page filled,
 * and may never open its face.
 */
#include "text/Font.h"

#include <cstdio>

#include "core/Engine.h"
#include "core/Log.h"
#include "text/FontCache.h"

namespace wr {
namespace {

// The order of the pair counts: (1, 2) gives 0x100000002 and (2, 1) gives 0x200000001. The cast
// must come before the shift, since shifting a 32-bit value by 32 is undefined.
std::uint64_t PairKey(std::uint32_t left, std::uint32_t right) {
    return static_cast<std::uint64_t>(left) << 32 | right;
}

std::string CodepointName(char32_t codepoint) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codepoint));
    return text;
}

}  // namespace

Font& Font::Load(std::string_view path) {
    return Engine::Current().Service<FontCache>().Load(path);
}

Font& Font::Default() {
    return Engine::Current().Service<FontCache>().Default();
}

Font::Font(std::unique_ptr<IGlyphSource> fontFace, std::string fontName)
    : face(std::move(fontFace)), name(std::move(fontName)), atlas(name) {
    if (face)
        metrics = face->Metrics();
}

// The atlas takes the member name, which is already set because it is declared before atlas; the
// parameter has been moved from.
Font::Font(BakedFont baked, FaceOpener opener, std::string fontName)
    : openFace(std::move(opener)), name(std::move(fontName)), metrics(baked.metrics), atlas(name) {
    // Baked glyphs are not kept after a failed restore, since their slots would point at a page
    // the atlas does not have.
    if (!atlas.Restore(baked.page, baked.shelf)) {
        Log::Warning("Font '" + name + "': its baked atlas does not fit a page; its glyphs are rendered");
        return;
    }
    for (const auto& [codepoint, glyph] : baked.glyphs)
        glyphs.emplace(codepoint, glyph);
    for (const KerningPair& pair : baked.kerning)
        bakedKerning.emplace(PairKey(pair.left, pair.right), pair.value);
}

const Glyph* Font::Find(char32_t codepoint) {
    if (auto found = glyphs.find(codepoint); found != glyphs.end())
        return &found->second;
    // The opener is dropped even when it returns null, so a face that cannot be opened is tried
    // once, not for each glyph.
    if (!face && openFace) {
        face = openFace();
        openFace = nullptr;
    }
    if (!face) {
        if (HasFace() && warnedMissing.insert(codepoint).second)
            Log::Warning("Font '" + name + "': " + CodepointName(codepoint) +
                         " is not baked and there is no face to render it; it is left out");
        return nullptr;
    }
    // A blank result is stored too, so a code point the face fails on is not rendered again.
    return &glyphs.emplace(codepoint, Render(codepoint)).first->second;
}

void Font::Prepare(std::u32string_view codepoints) {
    for (char32_t codepoint : codepoints)
        Find(codepoint);
}

float Font::Kerning(const Glyph& left, const Glyph& right) const {
    // The face, once open, answers for every pair; the baked pairs are its answers for the baked glyphs.
    if (face)
        return face->Kerning(left.index, right.index);
    auto found = bakedKerning.find(PairKey(left.index, right.index));
    return found != bakedKerning.end() ? found->second : 0;
}

std::optional<BakedFont> Font::Bake(std::u32string_view codepoints) {
    BakedFont baked{metrics, {}, {}, {}, {}};
    for (char32_t codepoint : codepoints)
        if (const Glyph* glyph = Find(codepoint)) {
            if (glyph->slot && glyph->slot->page != 0)
                return std::nullopt;
            baked.glyphs.emplace_back(codepoint, *glyph);
        }
    for (const auto& [leftCodepoint, left] : baked.glyphs)
        for (const auto& [rightCodepoint, right] : baked.glyphs)
            if (float value = Kerning(left, right); value != 0)
                baked.kerning.push_back({left.index, right.index, value});
    // Glyphs rendered before this call can have opened a second page although every glyph asked
    // for is on page 0. The shelf would then describe that later page, not the one being baked.
    if (atlas.PageCount() > 1)
        return std::nullopt;
    baked.page = atlas.UsedFirstPage();
    baked.shelf = atlas.Shelf();
    return baked;
}

Glyph Font::Render(char32_t codepoint) {
    auto rendered = face->Render(codepoint);
    if (!rendered)
        return {};
    Glyph glyph{rendered->index, rendered->advance, rendered->quad, std::nullopt};
    if (rendered->field.empty())
        return glyph;
    glyph.slot = atlas.Insert(rendered->width, rendered->height, rendered->field);
    // With no slot the glyph still keeps its advance and quad, so layout is unchanged.
    if (!glyph.slot && !warnedAtlasFull) {
        warnedAtlasFull = true;
        Log::Warning("Font '" + name + "': glyph atlas is full; further glyphs are not drawn");
    }
    return glyph;
}

}  // namespace wr

#pragma once
// Glyph distance fields packed in shelves onto fixed-size texture pages. A full page gets a successor
// instead of growing, so a texture that a draw item already points at is never replaced.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "render/Texture.h"

namespace wr {

/// Where a glyph sits: a page and a rectangle of its pixels (y counts rows from the bottom).
struct AtlasSlot {
    int page = 0;
    int x = 0, y = 0, width = 0, height = 0;

    bool operator==(const AtlasSlot&) const = default;
};

/// Where the next glyph goes on the newest page: the current shelf's left end, bottom and height.
struct GlyphShelf {
    int x = 0, y = 0, height = 0;

    bool operator==(const GlyphShelf&) const = default;
};

class GlyphAtlas {
public:
    static constexpr int PageSize = 1024;
    static constexpr int MaxPages = 8;
    static constexpr int Padding = 1;  // empty pixels around each glyph, so bilinear samples never bleed

    explicit GlyphAtlas(std::string name);

    /// Copies a single-channel bitmap (rows from the top, as FreeType writes them) into free space as
    /// white pixels whose alpha is the bitmap. Nothing when it is empty, too big or every page is full.
    std::optional<AtlasSlot> Insert(int width, int height, std::span<const std::uint8_t> topDownRows);

    /// Starts an empty atlas from a baked first page (PageSize wide, at most as tall, rows from the
    /// bottom) and its shelf, so new glyphs pack on after the baked ones. False, changing nothing, when
    /// the atlas holds pages already or the page or shelf does not fit one.
    bool Restore(const Image& firstPage, GlyphShelf shelf);
    /// The first page up to the top of its shelf (empty without pages): what Restore takes back.
    Image UsedFirstPage() const;
    GlyphShelf Shelf() const { return {shelfX, shelfY, shelfHeight}; }

    int PageCount() const { return static_cast<int>(pages.size()); }
    /// The page's texture, or null for an index out of range.
    const Texture* Page(int index) const;

private:
    bool OpenPage();

    std::string name;
    std::vector<std::shared_ptr<Texture>> pages;
    int shelfX = 0;       // where the next glyph goes on the current shelf
    int shelfY = 0;       // bottom of the current shelf
    int shelfHeight = 0;  // tallest glyph on the current shelf
};

}  // namespace wr

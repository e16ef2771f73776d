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

/*
 * Packs glyph bitmaps from left to right on shelves that stack upwards, and opens a new page when
 * the newest has no room. The three shelf fields describe the newest page alone, so space left on
 * earlier pages is not used again. UsedFirstPage and Shelf give the state that Restore needs to
 * carry on packing from a baked page.
 */
#include "text/GlyphAtlas.h"

#include <algorithm>

namespace wr {

GlyphAtlas::GlyphAtlas(std::string fontName) : name(std::move(fontName)) {}

std::optional<AtlasSlot> GlyphAtlas::Insert(int width, int height,
                                            std::span<const std::uint8_t> topDownRows) {
    const int limit = PageSize - 2 * Padding;
    if (width <= 0 || height <= 0 || width > limit || height > limit ||
        topDownRows.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return std::nullopt;
    if (pages.empty() && !OpenPage())
        return std::nullopt;
    // A glyph 80 wide fits at x 943, where 943 + 80 + 1 is exactly 1024, but at 944 it starts a
    // new shelf above the tallest glyph of this one.
    if (shelfX + width + Padding > PageSize) {
        shelfY += shelfHeight + Padding;
        shelfX = Padding;
        shelfHeight = 0;
    }
    // OpenPage resets the shelf, so the slot may only be worked out after this check.
    if (shelfY + height + Padding > PageSize && !OpenPage())
        return std::nullopt;

    AtlasSlot slot{PageCount() - 1, shelfX, shelfY, width, height};
    Texture& page = *pages.back();
    std::size_t next = 0;  // the rows come top row first, as they are read here
    // The input starts at the top and the page at the bottom, so row 0 lands on slot.y + height -
    // 1.
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            page.SetPixel(slot.x + column, slot.y + height - 1 - row,
                          Color32{255, 255, 255, topDownRows[next++]});
    page.ApplyRegion({slot.x, slot.y, width, height});
    shelfX += width + Padding;
    shelfHeight = std::max(shelfHeight, height);
    return slot;
}

bool GlyphAtlas::Restore(const Image& firstPage, GlyphShelf shelf) {
    const int height = firstPage.height;
    // OpenPage stands last so that it runs only once every other check has passed. A shelf.x equal
    // to PageSize is valid: it means a full shelf, and the next Insert moves on to a new one.
    if (!pages.empty() || firstPage.width != PageSize || height > PageSize || shelf.x < Padding ||
        shelf.x > PageSize || shelf.y < Padding || shelf.height < 0 || shelf.y + shelf.height > height ||
        !OpenPage())
        return false;
    Texture& page = *pages.back();
    for (int row = 0; row < height; ++row)
        page.SetPixelRun(0, row, {&firstPage.At(0, row), static_cast<std::size_t>(PageSize)});
    page.ApplyRegion({0, 0, PageSize, height});
    // These must follow OpenPage, which sets the shelf back to the page's corner.
    shelfX = shelf.x;
    shelfY = shelf.y;
    shelfHeight = shelf.height;
    return true;
}

Image GlyphAtlas::UsedFirstPage() const {
    if (pages.empty())
        return {};
    const Image& pixels = pages.front()->Pixels();
    // With one page, a shelf at 100 that is 60 high needs 161 rows including padding. With more,
    // the shelf belongs to a later page, so the whole first page is taken.
    const int height = PageCount() == 1 ? std::min(shelfY + shelfHeight + Padding, PageSize) : PageSize;
    Image used(PageSize, height);
    // Rows run from the bottom, so the used part is simply the front of the pixel array.
    std::copy_n(pixels.pixels.begin(), used.pixels.size(), used.pixels.begin());
    return used;
}

const Texture* GlyphAtlas::Page(int index) const {
    return index >= 0 && index < PageCount() ? pages[static_cast<std::size_t>(index)].get() : nullptr;
}

bool GlyphAtlas::OpenPage() {
    if (PageCount() >= MaxPages)
        return false;
    // Alpha 0 makes unused space read as far outside any glyph.
    pages.push_back(Texture::FromImage(Image(PageSize, PageSize, Color32{255, 255, 255, 0}),
                                       name + " glyphs " + std::to_string(PageCount())));
    shelfX = shelfY = Padding;
    shelfHeight = 0;
    return true;
}

}  // namespace wr

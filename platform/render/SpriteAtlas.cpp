/*
 * Packs pictures into large shared textures, row by row, and hands out sprites that point at their
 * patch. Only the last page takes new pictures: once one does not fit there, a new page opens and
 * the earlier ones are not filled further. Pages watch their sprites through weak pointers, which
 * is how a page is found to be unused.
 */
#include "render/SpriteAtlas.h"

#include <algorithm>

namespace wr {

// A block that would cross the right edge closes the row: at cursorX 2000 a block 100 wide would
// end at 2100, past 2048, so the next row starts above the tallest block of this one.
bool SpriteAtlas::Place(Page& page, int w, int h, int& x, int& y) {
    if (page.cursorX + w > PageSize) {
        page.shelfY += page.shelfHeight;
        page.cursorX = 0;
        page.shelfHeight = 0;
    }
    if (page.shelfY + h > PageSize)
        return false;
    x = page.cursorX;
    y = page.shelfY;
    page.cursorX += w;
    page.shelfHeight = std::max(page.shelfHeight, h);
    return true;
}

std::shared_ptr<Sprite> SpriteAtlas::Add(const Image& picture, Vector2 pivot, float pixelsPerUnit,
                                         SpriteBorder border, std::string name) {
    int w = std::max(picture.width, 1), h = std::max(picture.height, 1);
    int paddedW = w + 2 * Padding, paddedH = h + 2 * Padding;
    if (paddedW > PageSize || paddedH > PageSize || picture.Empty()) {
        auto own = Texture::FromImage(picture, name);
        // Nothing is added to this texture later, so its CPU copy can go after the upload, unlike
        // a page's.
        own->Apply(true);
        return Sprite::Create(own, Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}, pivot,
                              pixelsPerUnit, border, std::move(name));
    }
    int x = 0, y = 0;
    if (pages.empty() || !Place(pages.back(), paddedW, paddedH, x, y)) {
        pages.emplace_back().texture = Texture::Create(PageSize, PageSize, "Atlas");
        // The size check above guarantees that the block fits an empty page, so the result needs
        // no test.
        Place(pages.back(), paddedW, paddedH, x, y);
    }
    Page& page = pages.back();
    for (int row = 0; row < paddedH; ++row) {
        // Padding rows repeat the nearest picture row: for h = 4, rows 0 to 5 read 0, 0, 1, 2, 3,
        // 3.
        const int from = std::clamp(row - Padding, 0, h - 1);
        const std::span<const Color32> source(&picture.At(0, from), static_cast<std::size_t>(w));
        page.texture->SetPixelRun(x + Padding, y + row, source);
        for (int pad = 0; pad < Padding; ++pad) {
            page.texture->SetPixel(x + pad, y + row, source.front());
            page.texture->SetPixel(x + Padding + w + pad, y + row, source.back());
        }
    }
    page.texture->ApplyRegion({x, y, paddedW, paddedH});  // a new picture re-uploads only its own patch
    Rect rect{static_cast<float>(x + Padding), static_cast<float>(y + Padding), static_cast<float>(w),
              static_cast<float>(h)};
    auto sprite = Sprite::Create(page.texture, rect, pivot, pixelsPerUnit, border, std::move(name));
    page.sprites.push_back(sprite);
    return sprite;
}

const std::shared_ptr<Sprite>& SpriteAtlas::Plain() {
    // The atlas holds this sprite itself, so the page it lies on never counts as unused.
    if (!plain)
        plain = Add(Image(4, 4, Color32{255, 255, 255, 255}), {0.5f, 0.5f}, 100, {}, "Plain");
    return plain;
}

void SpriteAtlas::DropUnusedPages() {
    // The page being filled stays: dropping it would only make a new one for the next picture.
    if (pages.size() < 2)
        return;
    auto unused = [](const Page& page) {
        return std::all_of(page.sprites.begin(), page.sprites.end(),
                           [](const auto& sprite) { return sprite.expired(); });
    };
    pages.erase(std::remove_if(pages.begin(), pages.end() - 1, unused), pages.end() - 1);
}

}  // namespace wr

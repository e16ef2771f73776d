#pragma once
// SpriteAtlas: the running engine's shared pages of painted art. Pictures of one page draw in one call
// however many sprites cut them, so the board, its blocks and the interface's art batch together.
//
// Each picture is packed with its edge pixels repeated around it, so bilinear sampling at its border
// reads what a clamped texture of its own would. A page keeps its CPU pixels to take later pictures;
// adding one marks the page for upload again. Pictures too large for a page get a texture of their own.
#include <memory>
#include <string>
#include <vector>

#include "core/Engine.h"
#include "core/Image.h"
#include "render/Sprite.h"

namespace wr {

class SpriteAtlas : public IService {
public:
    static constexpr int PageSize = 2048;
    static constexpr int Padding = 1;  // repeated edge pixels around each picture

    /// The running engine's atlas.
    static SpriteAtlas& Current() { return Engine::Current().Service<SpriteAtlas>(); }

    /// A sprite of the picture packed into a page: pivot normalised over the picture, borders in its
    /// pixels. The name is the sprite's; pages are named "Atlas".
    std::shared_ptr<Sprite> Add(const Image& picture, Vector2 pivot, float pixelsPerUnit,
                                SpriteBorder border = {}, std::string name = {});
    /// A small white patch: plain shapes (lines, covers) drawn with it batch with the pictures of its page.
    const std::shared_ptr<Sprite>& Plain();
    /// Drops the pages none of whose sprites is still held; their pictures are gone with them.
    void DropUnusedPages();
    std::size_t PageCount() const { return pages.size(); }

private:
    struct Page {
        std::shared_ptr<Texture> texture;
        int shelfY = 0, shelfHeight = 0, cursorX = 0;  // pictures fill rows (shelves) left to right
        std::vector<std::weak_ptr<Sprite>> sprites;
    };
    /// Where a padded w x h block fits in the page, or false when it is full.
    static bool Place(Page& page, int w, int h, int& x, int& y);

    std::vector<Page> pages;
    std::shared_ptr<Sprite> plain;
};

}  // namespace wr
